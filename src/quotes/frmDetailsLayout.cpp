// The details window's controls as designed: names, captions, tooltips,
// places in twips, menus, and the handler each one is wired to.
#include "frmDetails.h"

#include "menu/frmMain.h"
#include "state/AlarmSwitch.h"
#include "state/AppSettings.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/Art.h"
#include "ui/ClickLabel.h"
#include "ui/Forms.h"
#include "ui/PictureBackground.h"
#include "ui/PictureButton.h"
#include "ui/ScreenReader.h"
#include "ui/WindowHelpers.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QShortcut>

namespace {

namespace Cols = SpreadsheetColumns;

// Colouring the Window and Button roles with auto-fill makes the widget paint its own background
// over the picture behind it.
void paintBack(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

void frmDetails::setupUi()
{
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Valquor Details"));
    setWindowIcon(Art::programIcon());
    auto *background = new PictureBackground(this);
    background->setObjectName(QStringLiteral("background"));
    QPalette pal = background->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    background->setPalette(pal);
    setCentralWidget(background);
    m_central = background;

    ListView1 = new QTreeWidget(m_central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Stock details"));
    {
        // The alarm colours are chosen to read on white, whatever the desktop's theme.
        QPalette p = ListView1->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        ListView1->setPalette(p);
    }
    // The 18 columns must exist before the titles and widths are set on them.
    ListView1->setColumnCount(Cols::kCount);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list's own sorting stays off, so a title click only reaches ListView1_ColumnClick, which
    // decides whether to sort.
    ListView1->setSortingEnabled(false); // sorted by hand: only three titles sort
    QHeaderView *header = ListView1->header();
    header->setAccessibleName(QStringLiteral("Column titles"));
    // Dragged columns change only their visual index. Each column keeps its logical index, which
    // is its identity minus one.
    header->setSectionsMovable(true);
    header->setFirstSectionMovable(true); // "Stock Name" moves like any other
    header->setSectionsClickable(true);
    // Without stretching, the last column keeps its stored width and the header length is the
    // plain sum that sizeForAllColumns relies on.
    header->setStretchLastSection(false);
    // A zero minimum lets a width of 0 hide a column instead of clamping it to the style's
    // smallest section.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    QStringList titles;
    for (int n = 1; n <= Cols::kCount; ++n)
        titles << Cols::defaultTitle(n);
    ListView1->setHeaderLabels(titles);
    // These widths are the first-run defaults. RestoreLayout replaces them later from the
    // settings.
    for (int n = 1; n <= Cols::kCount; ++n) {
        m_width[n - 1] = *Cols::widthFromText(AppSettingsData::defaultColumnWidth(n));
        header->resizeSection(n - 1, tw(m_width[n - 1]));
    }
    // A width the user drags is kept in twips, as the list reports widths.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Indices outside 0..17 and resizes made by setColumnWidth are ignored.
        if (!m_settingWidth && logical >= 0 && logical < Cols::kCount)
            m_width[logical] = float(twipsOf(size));
    });
    // The header reports the logical index, so the handler gets the column's identity even after
    // it was dragged elsewhere.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int logical) { ListView1_ColumnClick(logical + 1); });
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });

    lblActiveItem = new QLabel(m_central);
    hideFromScreenReader(lblActiveItem); // it repeats the picture of the button under the pointer
    lblActiveItem->setObjectName(QStringLiteral("lblActiveItem"));
    lblActiveItem->setAlignment(Qt::AlignCenter);
    place(lblActiveItem, 5160, 3240, 615, 585);

    // One row per picture button: the member to fill, names and texts, the designed place in
    // twips, the click handler and the name of its hint picture.
    struct ButtonDef
    {
        QPushButton **member;
        const char *name;
        const char *caption;
        const char *tip;
        double left, top, width, height;
        void (frmDetails::*click)();
        const char *hint; // the main menu's holder of this button's picture
    };
    // The buttons are created in table order, which Qt also takes as the default Tab order.
    const ButtonDef buttons[] = {
        {&Command1, "Command1", "Refresh", "Refresh Stock Data", 90, 3480, 735, 375, &frmDetails::Command1_Click, "lblRefresh"},
        {&Command3, "Command3", "Main Menu", "Show Main Menu", 90, 4000, 735, 615, &frmDetails::Command3_Click, "lblMainMenu"},
        {&Command2, "Command2", "Edit Stocks", "Show Stock Edit Menu", 940, 4000, 735, 615,
         &frmDetails::Command2_Click, "lblEditStocks"},
        {&Command5, "Command5", "Setup Alarm", "Show Alarm Setup Menu", 1780, 4000, 735, 615,
         &frmDetails::Command5_Click, "lblSetupAlarm"},
        {&Command10, "Command10", "Alarm is off", "Turn Alarm ON and OFF", 2620, 4000, 735, 615,
         &frmDetails::Command10_Click, nullptr},
        {&Command4, "Command4", "Setup E-Alarm", "Setup and save changes on your E- Alarm details", 3460, 4000,
         735, 615, &frmDetails::Command4_Click, "lblsetupealarm"},
        {&Command6, "Command6", "Hide", "Minimize Valquor", 4300, 4000, 735, 615, &frmDetails::Command6_Click, "lblHide"},
        {&Command11, "Command11", "Exit", "Exit Valquor Program", 5140, 4000, 735, 615,
         &frmDetails::Command11_Click, "lblExit"},
    };
    // Filling each member lets Form_Resize and other windows reach the buttons by name, such as
    // main's Press(Command2).
    for (const ButtonDef &b : buttons) {
        auto *button = new PictureButton(QString::fromLatin1(b.caption), m_central);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.tip));
        place(button, b.left, b.top, b.width, b.height);
        connect(button, &QPushButton::clicked, this, b.click);
        *b.member = button;
        // The alarm button speaks through its caption; the others show
        // their picture, which the hint image repeats under the pointer.
        if (b.hint) {
            const QString holder = QString::fromLatin1(b.hint);
            button->setPicture(Art::hintIcon(holder));
            // The hint label shows the button's picture while the pointer is over it.
            showHintOver(button, lblActiveItem, [holder] { return Art::hintIcon(holder); });
        }
    }
    // Command10 has no fixed picture. Its hint is chosen each time from the alarm switch's state,
    // so it matches the switch when the pointer arrives.
    followAlarmSwitch(Command10);
    showHintOver(Command10, lblActiveItem, [this] {
        return Art::hintIcon(alarmSwitch().isOn() ? QStringLiteral("lblAlarm1") : QStringLiteral("lblAlarm2"));
    });
    // Moving over the bare background clears the hint, so it does not stay up once the pointer
    // leaves a button.
    connect(background, &PictureBackground::pointerMoved, lblActiveItem, &QLabel::clear);

    // The refresh puts the indicators' state into their tooltips and, in
    // plain words, into the name a screen reader speaks.
    const auto indicator = [this](const char *name, const char *tip, const QString &spoken, double left,
                                  void (frmDetails::*click)()) {
        auto *label = new ClickLabel(m_central);
        label->setObjectName(QString::fromLatin1(name));
        label->setToolTip(QString::fromLatin1(tip));
        label->setAccessibleName(spoken);
        label->setAlignment(Qt::AlignCenter);
        place(label, left, 3240, 720, 720);
        connect(label, &ClickLabel::clicked, this, click);
        return label;
    };
    imgDataStatus = indicator("imgDataStatus", "Internet connection indicator",
                              QStringLiteral("Internet connection: not checked yet"), 3480,
                              &frmDetails::imgDataStatus_Click);
    imgstatus = indicator("imgstatus", "Stock connection indicator",
                          QStringLiteral("Stock information: not checked yet"), 4320, &frmDetails::imgstatus_Click);

    // The notice covers part of the list. Label2 fills it, and the OK button and tick sit on top
    // because they are created after the label.
    Frame1 = new QFrame(m_central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Notice"));
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 480, 600, 5055, 2175);
    const QColor notice(230, 238, 249);
    Label2 = new QLabel(QStringLiteral("It is not required but for the best results the Stock Details Menu and "
                                       "your internet connection should be opened at least once during each "
                                       "business day. See the Help Menu, F1, for further information"),
                        Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setMargin(tw(120));
    paintBack(Label2, notice);
    place(Label2, 0, 0, 5055, 2175);
    Command7 = new QPushButton(QStringLiteral("OK"), Frame1);
    Command7->setObjectName(QStringLiteral("Command7"));
    place(Command7, 2160, 1200, 855, 375);
    connect(Command7, &QPushButton::clicked, this, &frmDetails::Command7_Click);
    // Return presses OK while the notice is up.
    pressOnReturn(Command7);
    WarningCheck = new QCheckBox(QStringLiteral("Don't show this message again"), Frame1);
    WarningCheck->setObjectName(QStringLiteral("WarningCheck"));
    paintBack(WarningCheck, notice);
    place(WarningCheck, 1320, 1800, 2775, 195);
    // Dropping the minimum height and calling adjustSize lets the box take the height its text
    // needs rather than the designed 195 twips. The move puts it back at its designed corner.
    WarningCheck->setMinimumHeight(0);
    WarningCheck->adjustSize();
    WarningCheck->move(tw(1320), tw(1800));

    // Hidden helpers, outside the client area.
    txtinput = new QLineEdit(m_central);
    txtinput->setObjectName(QStringLiteral("txtinput"));
    txtinput->setAccessibleName(QStringLiteral("Column title"));
    txtinput->setMaxLength(Cols::kTitleMax);
    txtinput->hide();

    // Timer1 waits 2500 ms before the maroon flash and Timer2 100 ms before red returns. Neither
    // starts here: Form_Load or the Alarm entries start them.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, &frmDetails::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &frmDetails::Timer2_Timer);

    buildMenus();
    // The menu bar's own button for the menus a narrow window cannot show.
    if (auto *more = menuBar()->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button")))
        more->setAccessibleName(QStringLiteral("More menus"));

    sbStatusBar = new StatusPanels(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setAccessibleName(QStringLiteral("Status"));
    setStatusBar(sbStatusBar);
    // Panel 1 holds the status text that ListView1_ItemClick and Form_Unload replace. The date and
    // time panels follow it.
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Showing Stock Details"), 1);
    sbStatusBar->panel(1)->setToolTip(QStringLiteral("Showing Stock Details"));
    sbStatusBar->addPanel(StatusPanels::Date);
    sbStatusBar->addPanel(StatusPanels::Time);

    // These are the list's designed place and size. Form_Resize recomputes them on the first
    // resize.
    place(ListView1, m_listLeft, m_listTop, m_listWidth, m_listHeight);
    Frame1->raise();
    // Client area 6000 x 4950 twips as designed; the menu bar sits above it.
    resize(tw(6000), tw(4950) + menuBar()->sizeHint().height());
}

void frmDetails::buildMenus()
{
    QMenuBar *bar = menuBar();
    // The name goes on both the menu and its action, so either can be found by it. A menu bar
    // parent adds a top-level menu, and any other parent must be a QMenu.
    const auto menu = [](QWidget *parent, const char *name, const QString &caption) {
        auto *m = new QMenu(caption, parent);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        if (auto *owner = qobject_cast<QMenuBar *>(parent))
            owner->addMenu(m);
        else
            static_cast<QMenu *>(parent)->addMenu(m);
        return m;
    };
    // The generic handler lets each entry take its own lambda, which is connected to triggered.
    const auto entry = [this](QMenu *m, const QString &name, const QString &caption, auto handler) {
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    Spreadsheet = menu(bar, "Spreadsheet", QStringLiteral("&Spreadsheet Settings"));
    settodefaultspreadsheet = entry(Spreadsheet, QStringLiteral("settodefaultspreadsheet"),
                                    QStringLiteral(" Default"), [this] { settodefaultspreadsheet_Click(); });
    column0 = menu(Spreadsheet, "column0", QStringLiteral("Name ( title )"));
    DefaultTitles = entry(column0, QStringLiteral("DefaultTitles"), QStringLiteral("Default"),
                          [this] { DefaultTitles_Click(); });
    // Entries are named Column1..Column18, and each captures its 1-based n by value.
    for (int n = 1; n <= Cols::kCount; ++n)
        Column[n - 1] = entry(column0, QStringLiteral("Column%1").arg(n), Cols::defaultTitle(n),
                              [this, n] { Column_Click(n); });
    Visiblity = menu(Spreadsheet, "Visiblity", QStringLiteral("Show / Hide"));
    DefaultVisibility = entry(Visiblity, QStringLiteral("DefaultVisibility"), QStringLiteral("Default"),
                              [this] { DefaultVisibility_Click(); });
    for (int n = 1; n <= Cols::kCount; ++n) {
        // The handler decides by the tick as it was before the click, so the
        // entry's own toggle is taken back first.
        VColumn[n - 1] = entry(Visiblity, QStringLiteral("VColumn%1").arg(n), Cols::defaultTitle(n), [this, n] {
            VColumn[n - 1]->setChecked(!VColumn[n - 1]->isChecked());
            VColumn_Click(n);
        });
        // All entries start ticked, matching the columns shown at first. RestoreLayout unticks the
        // ones stored as hidden.
        VColumn[n - 1]->setCheckable(true);
        VColumn[n - 1]->setChecked(true);
    }
    position = menu(Spreadsheet, "position", QStringLiteral("Change the Position"));
    defaultposition = entry(position, QStringLiteral("defaultposition"), QStringLiteral("Default"),
                            [this] { defaultposition_Click(); });
    CCP = entry(position, QStringLiteral("CCP"), QStringLiteral("Change Positions"), [this] { CCP_Click(); });
    CW = menu(Spreadsheet, "CW", QStringLiteral("Resize"));
    colwidthdefault = entry(CW, QStringLiteral("colwidthdefault"), QStringLiteral("Default"),
                            [this] { colwidthdefault_Click(); });
    Autosize = entry(CW, QStringLiteral("Autosize"), QStringLiteral("Auto Size All"), [this] { Autosize_Click(); });
    ChagecolWidth = entry(CW, QStringLiteral("ChagecolWidth"), QStringLiteral("Change Column Size"),
                          [this] { ChagecolWidth_Click(); });

    Sort = menu(bar, "Sort", QStringLiteral("&Sort"));
    Ascending = entry(Sort, QStringLiteral("Ascending"), QStringLiteral("Ascending"), [this] { Ascending_Click(); });
    Descending = entry(Sort, QStringLiteral("Descending"), QStringLiteral("Descending"),
                       [this] { Descending_Click(); });
    Othersorting = entry(Sort, QStringLiteral("Othersorting"), QStringLiteral("Other Sorting"),
                         [this] { Othersorting_Click(); });

    Alarm = menu(bar, "Alarm", QStringLiteral("&Alarm"));
    redcolor = entry(Alarm, QStringLiteral("redcolor"), QStringLiteral("Red Color"), [this] { redcolor_Click(); });
    redcolor->setCheckable(true);
    flashinglight = entry(Alarm, QStringLiteral("flashinglight"), QStringLiteral("Flashing Light"),
                          [this] { flashinglight_Click(); });
    // Flashing Light starts ticked, matching Form_Load, which starts the cycle unless lblTimers is
    // "OFF".
    flashinglight->setCheckable(true);
    flashinglight->setChecked(true);

    mnuhelp = menu(bar, "mnuhelp", QStringLiteral("&Help"));
    sdh = entry(mnuhelp, QStringLiteral("sdh"), QStringLiteral("Stock Details Help"), [this] { sdh_Click(); });
    mh = entry(mnuhelp, QStringLiteral("mh"), QStringLiteral("Help Contents"), [this] { mh_Click(); });

    // Quote Source is a plain action on the bar, not a menu, and insertAction places it just
    // before Help.
    mnuQuoteSource = new QAction(QStringLiteral("&Quote Source"), this);
    mnuQuoteSource->setObjectName(QStringLiteral("mnuQuoteSource"));
    bar->insertAction(mnuhelp->menuAction(), mnuQuoteSource);
    connect(mnuQuoteSource, &QAction::triggered, this, [this] { mnuQuoteSource_Click(); });

    // F10 opens the first menu, as in most desktop programs; Alt alone and
    // the access keys (Alt+S, Alt+Q...) are the menu bar's own.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("menuKey"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        // Activating the first menu's action on the bar opens Spreadsheet Settings.
        menuBar()->setActiveAction(Spreadsheet->menuAction());
    });
}
