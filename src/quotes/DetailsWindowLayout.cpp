// The details window's controls as designed: names, captions, tooltips,
// places in design units, menus, and the handler each one is wired to.
#include "DetailsWindow.h"

#include "menu/MainMenuWindow.h"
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

// Sets both the Window and Button colours and turns on auto-fill, so the widget paints its own
// background in that colour instead of letting its parent's show through. The notice label and its
// checkbox use it to share one colour.
void paintBack(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// Builds every control of the window in one pass. The central background comes first because the
// controls below are created as its children. The spreadsheet is placed only after the menus and
// status bar exist, and the notice panel is raised last so it is drawn over the list.
void DetailsWindow::setupUi()
{
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Valquor Details"));
    setWindowIcon(Art::programIcon());
    auto *background = new PictureBackground(this);
    background->setObjectName(QStringLiteral("background"));
    QPalette pal = background->palette();
    // The background's own colour goes on its Window role before it becomes the central widget.
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    background->setPalette(pal);
    setCentralWidget(background);
    m_central = background;

    spreadsheet = new QTreeWidget(m_central);
    spreadsheet->setObjectName(QStringLiteral("spreadsheet"));
    spreadsheet->setAccessibleName(QStringLiteral("Stock details"));
    {
        // The alarm colours are chosen to read on white, whatever the desktop's theme.
        QPalette p = spreadsheet->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        spreadsheet->setPalette(p);
    }
    // The Cols calls and the handlers number columns 1 to Cols::kCount, but header sections and
    // m_width count from 0. That is why the loops use n - 1 and the click handler uses logical +
    // 1.
    spreadsheet->setColumnCount(Cols::kCount);
    spreadsheet->setRootIsDecorated(false);
    spreadsheet->setUniformRowHeights(true);
    spreadsheet->setAllColumnsShowFocus(true);
    spreadsheet->setSelectionMode(QAbstractItemView::SingleSelection);
    spreadsheet->setSortingEnabled(false); // sorted by hand: only three titles sort
    QHeaderView *header = spreadsheet->header();
    header->setAccessibleName(QStringLiteral("Column titles"));
    header->setSectionsMovable(true);
    header->setFirstSectionMovable(true); // "Stock Name" moves like any other
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    // A minimum section size of 0 lets a column be dragged or set down to no width at all.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    QStringList titles;
    for (int n = 1; n <= Cols::kCount; ++n)
        titles << Cols::defaultTitle(n);
    spreadsheet->setHeaderLabels(titles);
    for (int n = 1; n <= Cols::kCount; ++n) {
        // Each column starts at the default width that AppSettingsData gives as text, converted by
        // Cols::widthFromText. m_width keeps it in design units, and the header section is resized
        // to tw of that value.
        m_width[n - 1] = *Cols::widthFromText(AppSettingsData::defaultColumnWidth(n));
        header->resizeSection(n - 1, tw(m_width[n - 1]));
    }
    // A width the user drags is kept in design units, as the list reports widths.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Resizes made while m_settingWidth is set are not stored back, so widths set under that
        // flag are not overwritten from this signal. The range check keeps logical inside m_width.
        if (!m_settingWidth && logical >= 0 && logical < Cols::kCount)
            m_width[logical] = float(designOf(size));
    });
    // The view's own sorting is off, so a title click goes to sortByColumn with the 1-based column
    // number: clicking the first section sorts column 1.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int logical) { sortByColumn(logical + 1); });
    connect(spreadsheet, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showRowNote(item); });
    connect(spreadsheet, &QTreeWidget::itemDoubleClicked, this, [this] { editRowStock(); });

    hintIcon = new QLabel(m_central);
    hideFromScreenReader(hintIcon); // it repeats the picture of the button under the pointer
    hintIcon->setObjectName(QStringLiteral("hintIcon"));
    hintIcon->setAlignment(Qt::AlignCenter);
    // Placed in design units as left, top, width, height. At 5160, 3240 it sits right of the two
    // indicators and above the Exit button.
    place(hintIcon, 5160, 3240, 615, 585);

    // One row of the button table. member is the address of the window's own pointer field, so the
    // loop can store each new button there. click is the member function wired to clicked, and a
    // null hint means the button gets no fixed picture.
    struct ButtonDef
    {
        QPushButton **member;
        const char *name;
        const char *caption;
        const char *tip;
        double left, top, width, height;
        void (DetailsWindow::*click)();
        const char *hint; // the main menu's holder of this button's picture
    };
    // Refresh stands alone in the left column above Main Menu and is shorter. The other seven
    // share top 4000 and size 735 by 615, with lefts 90, 940 and then every 840 up to 5140.
    const ButtonDef buttons[] = {
        {&refreshButton, "refreshButton", "Refresh", "Refresh Stock Data", 90, 3480, 735, 375, &DetailsWindow::refreshQuotes, "refreshIcon"},
        {&mainMenuButton, "mainMenuButton", "Main Menu", "Show Main Menu", 90, 4000, 735, 615, &DetailsWindow::showMainMenu, "mainMenuIcon"},
        {&editStocksButton, "editStocksButton", "Edit Stocks", "Show Stock Edit Menu", 940, 4000, 735, 615,
         &DetailsWindow::editStocks, "editStocksIcon"},
        {&setupAlarmButton, "setupAlarmButton", "Setup Alarm", "Show Alarm Setup Menu", 1780, 4000, 735, 615,
         &DetailsWindow::openSoundWindow, "setupAlarmIcon"},
        {&alarmSwitchButton, "alarmSwitchButton", "Alarm is off", "Turn Alarm ON and OFF", 2620, 4000, 735, 615,
         &DetailsWindow::switchAlarm, nullptr},
        {&eAlarmSetupButton, "eAlarmSetupButton", "Setup E-Alarm", "Setup and save changes on your E- Alarm details", 3460, 4000,
         735, 615, &DetailsWindow::openEAlarmSetup, "setupEAlarmIcon"},
        {&hideButton, "hideButton", "Hide", "Minimize Valquor", 4300, 4000, 735, 615, &DetailsWindow::minimise, "hideIcon"},
        {&exitButton, "exitButton", "Exit", "Exit Valquor Program", 5140, 4000, 735, 615,
         &DetailsWindow::askExit, "exitIcon"},
    };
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
            // The holder name is copied into the lambda, so the hint still finds its picture after
            // the loop's local string is gone. The button's picture and the hover hint come from
            // the same holder.
            button->setPicture(Art::hintIcon(holder));
            showHintOver(button, hintIcon, [holder] { return Art::hintIcon(holder); });
        }
    }
    followAlarmSwitch(alarmSwitchButton);
    // The alarm button's hint asks alarmSwitch() each time it is shown. It therefore shows the on
    // or off picture for the switch as it stands then, not as it stood at setup.
    showHintOver(alarmSwitchButton, hintIcon, [this] {
        return Art::hintIcon(alarmSwitch().isOn() ? QStringLiteral("alarmOnIcon") : QStringLiteral("alarmOffIcon"));
    });
    // Any pointer movement over the bare background clears the hint image, so it does not stay up
    // after the pointer leaves a button.
    connect(background, &PictureBackground::pointerMoved, hintIcon, &QLabel::clear);

    // The refresh puts the indicators' state into their tooltips and, in
    // plain words, into the name a screen reader speaks.
    const auto indicator = [this](const char *name, const char *tip, const QString &spoken, double left,
                                  void (DetailsWindow::*click)()) {
        // Each indicator is a clickable label, 720 square at top 3240, in line with the hint
        // image. The two lefts, 3480 and 4320, are 840 apart like the buttons. The lambda returns
        // the label so the caller can keep it in the window's field.
        auto *label = new ClickLabel(m_central);
        label->setObjectName(QString::fromLatin1(name));
        label->setToolTip(QString::fromLatin1(tip));
        label->setAccessibleName(spoken);
        label->setAlignment(Qt::AlignCenter);
        place(label, left, 3240, 720, 720);
        connect(label, &ClickLabel::clicked, this, click);
        return label;
    };
    connectionIndicator = indicator("connectionIndicator", "Internet connection indicator",
                              QStringLiteral("Internet connection: not checked yet"), 3480,
                              &DetailsWindow::explainConnection);
    completenessIndicator = indicator("completenessIndicator", "Stock connection indicator",
                          QStringLiteral("Stock information: not checked yet"), 4320, &DetailsWindow::explainCompleteness);

    noticePanel = new QFrame(m_central);
    noticePanel->setObjectName(QStringLiteral("noticePanel"));
    noticePanel->setAccessibleName(QStringLiteral("Notice"));
    noticePanel->setFrameShape(QFrame::Box);
    // The notice covers 480 to 5535 across and 600 to 2775 down, above the indicators and buttons.
    place(noticePanel, 480, 600, 5055, 2175);
    const QColor notice(230, 238, 249);
    noticeText = new QLabel(QStringLiteral("It is not required but for the best results the Stock Details Menu and "
                                       "your internet connection should be opened at least once during each "
                                       "business day. See the Help Menu, F1, for further information"),
                        noticePanel);
    noticeText->setObjectName(QStringLiteral("noticeText"));
    noticeText->setWordWrap(true);
    noticeText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noticeText->setMargin(tw(120));
    paintBack(noticeText, notice);
    // The text is placed at 0, 0 within the panel at the panel's full size, so it fills it. OK and
    // the checkbox are created after it, so as later siblings they are drawn above it.
    place(noticeText, 0, 0, 5055, 2175);
    noticeOkButton = new QPushButton(QStringLiteral("OK"), noticePanel);
    noticeOkButton->setObjectName(QStringLiteral("noticeOkButton"));
    place(noticeOkButton, 2160, 1200, 855, 375);
    connect(noticeOkButton, &QPushButton::clicked, this, &DetailsWindow::dismissNotice);
    pressOnReturn(noticeOkButton);
    hideNoticeBox = new QCheckBox(QStringLiteral("Don't show this message again"), noticePanel);
    hideNoticeBox->setObjectName(QStringLiteral("hideNoticeBox"));
    paintBack(hideNoticeBox, notice);
    place(hideNoticeBox, 1320, 1800, 2775, 195);
    // The box is first placed 195 units high. Its minimum height is then dropped and adjustSize
    // gives it the size its text and style ask for. The move puts its top-left back at the
    // designed 1320, 1800.
    hideNoticeBox->setMinimumHeight(0);
    hideNoticeBox->adjustSize();
    hideNoticeBox->move(tw(1320), tw(1800));

    // Hidden helpers, outside the client area.
    titleCutter = new QLineEdit(m_central);
    titleCutter->setObjectName(QStringLiteral("titleCutter"));
    titleCutter->setAccessibleName(QStringLiteral("Column title"));
    titleCutter->setMaxLength(Cols::kTitleMax);
    titleCutter->hide();

    paleFlashTimer = new QTimer(this);
    paleFlashTimer->setObjectName(QStringLiteral("paleFlashTimer"));
    // The pale pass runs every 2.5 seconds and the red one every 100 ms. Neither timer is started
    // here, and each timeout calls its own row-painting handler.
    paleFlashTimer->setInterval(2500);
    connect(paleFlashTimer, &QTimer::timeout, this, &DetailsWindow::paleAlarmRows);
    redFlashTimer = new QTimer(this);
    redFlashTimer->setObjectName(QStringLiteral("redFlashTimer"));
    redFlashTimer->setInterval(100);
    connect(redFlashTimer, &QTimer::timeout, this, &DetailsWindow::redAlarmRows);

    // The menus are built before the lookup below. That lookup names the menu bar's overflow
    // button only if findChild finds one, and otherwise does nothing.
    buildMenus();
    // The menu bar's own button for the menus a narrow window cannot show.
    if (auto *more = menuBar()->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button")))
        more->setAccessibleName(QStringLiteral("More menus"));

    statusPanels = new StatusPanels(this);
    statusPanels->setObjectName(QStringLiteral("statusPanels"));
    statusPanels->setAccessibleName(QStringLiteral("Status"));
    setStatusBar(statusPanels);
    // Panel 1 is the text panel that the refresh later rewrites through setPanelText(1, ...), and
    // its tooltip starts with the same words. The Date and Time panels follow it.
    statusPanels->addPanel(StatusPanels::Text, QStringLiteral("Showing Stock Details"), 1);
    statusPanels->panel(1)->setToolTip(QStringLiteral("Showing Stock Details"));
    statusPanels->addPanel(StatusPanels::Date);
    statusPanels->addPanel(StatusPanels::Time);

    // The list's place comes from the m_list fields rather than fixed numbers. Raising the notice
    // after this keeps it drawn over the list.
    place(spreadsheet, m_listLeft, m_listTop, m_listWidth, m_listHeight);
    noticePanel->raise();
    // Client area 6000 x 4950 as designed; the menu bar sits above it.
    resize(tw(6000), tw(4950) + menuBar()->sizeHint().height());
}

// Builds the Spreadsheet, Sort, Alarm and Help menus, a Quote Source action on the bar itself, and
// the F10 shortcut. Each menu and entry gets an object name, and each entry's triggered signal is
// connected to a window handler.
void DetailsWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Makes a named menu and adds it to parent. That is the bar when parent is a QMenuBar;
    // otherwise parent must be a QMenu. The menu and its menuAction share one object name.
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
    // Adds a named entry and connects triggered with this window as context, so the connection
    // ends with the window. handler is a generic parameter, so lambdas that capture n fit as well
    // as plain ones.
    const auto entry = [this](QMenu *m, const QString &name, const QString &caption, auto handler) {
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    Spreadsheet = menu(bar, "Spreadsheet", QStringLiteral("&Spreadsheet Settings"));
    settodefaultspreadsheet = entry(Spreadsheet, QStringLiteral("settodefaultspreadsheet"),
                                    QStringLiteral(" Default"), [this] { defaultSpreadsheet(); });
    column0 = menu(Spreadsheet, "column0", QStringLiteral("Name ( title )"));
    DefaultTitles = entry(column0, QStringLiteral("DefaultTitles"), QStringLiteral("Default"),
                          [this] { defaultTitles(); });
    // n is captured by value, so each entry renames its own column. The entries start out titled
    // with the default titles.
    for (int n = 1; n <= Cols::kCount; ++n)
        Column[n - 1] = entry(column0, QStringLiteral("Column%1").arg(n), Cols::defaultTitle(n),
                              [this, n] { renameColumn(n); });
    Visiblity = menu(Spreadsheet, "Visiblity", QStringLiteral("Show / Hide"));
    DefaultVisibility = entry(Visiblity, QStringLiteral("DefaultVisibility"), QStringLiteral("Default"),
                              [this] { defaultVisibility(); });
    for (int n = 1; n <= Cols::kCount; ++n) {
        // The handler decides by the tick as it was before the click, so the
        // entry's own toggle is taken back first.
        VColumn[n - 1] = entry(Visiblity, QStringLiteral("VColumn%1").arg(n), Cols::defaultTitle(n), [this, n] {
            VColumn[n - 1]->setChecked(!VColumn[n - 1]->isChecked());
            toggleColumn(n);
        });
        // setChecked emits toggled but not triggered, so ticking every entry here does not run
        // toggleColumn. Every column starts ticked as shown.
        VColumn[n - 1]->setCheckable(true);
        VColumn[n - 1]->setChecked(true);
    }
    position = menu(Spreadsheet, "position", QStringLiteral("Change the Position"));
    defaultposition = entry(position, QStringLiteral("defaultposition"), QStringLiteral("Default"),
                            [this] { defaultPositions(); });
    CCP = entry(position, QStringLiteral("CCP"), QStringLiteral("Change Positions"), [this] { changeColumnPosition(); });
    CW = menu(Spreadsheet, "CW", QStringLiteral("Resize"));
    colwidthdefault = entry(CW, QStringLiteral("colwidthdefault"), QStringLiteral("Default"),
                            [this] { defaultWidths(); });
    Autosize = entry(CW, QStringLiteral("Autosize"), QStringLiteral("Auto Size All"), [this] { autosizeColumns(); });
    ChagecolWidth = entry(CW, QStringLiteral("ChagecolWidth"), QStringLiteral("Change Column Size"),
                          [this] { changeColumnWidth(); });

    Sort = menu(bar, "Sort", QStringLiteral("&Sort"));
    Ascending = entry(Sort, QStringLiteral("Ascending"), QStringLiteral("Ascending"), [this] { sortAscending(); });
    Descending = entry(Sort, QStringLiteral("Descending"), QStringLiteral("Descending"),
                       [this] { sortDescending(); });
    Othersorting = entry(Sort, QStringLiteral("Othersorting"), QStringLiteral("Other Sorting"),
                         [this] { explainOtherSorting(); });

    Alarm = menu(bar, "Alarm", QStringLiteral("&Alarm"));
    redcolor = entry(Alarm, QStringLiteral("redcolor"), QStringLiteral("Red Color"), [this] { useRedColor(); });
    // Red Color starts unticked and Flashing Light ticked. Unlike the Show / Hide entries, their
    // handlers see the tick as Qt has already toggled it.
    redcolor->setCheckable(true);
    flashinglight = entry(Alarm, QStringLiteral("flashinglight"), QStringLiteral("Flashing Light"),
                          [this] { useFlashingLight(); });
    flashinglight->setCheckable(true);
    flashinglight->setChecked(true);

    mnuhelp = menu(bar, "mnuhelp", QStringLiteral("&Help"));
    sdh = entry(mnuhelp, QStringLiteral("sdh"), QStringLiteral("Stock Details Help"), [this] { showDetailsHelp(); });
    mh = entry(mnuhelp, QStringLiteral("mh"), QStringLiteral("Help Contents"), [this] { showMainHelp(); });

    quoteSourceAction = new QAction(QStringLiteral("&Quote Source"), this);
    quoteSourceAction->setObjectName(QStringLiteral("quoteSourceAction"));
    // Quote Source is a plain action on the bar, not a menu. Inserting it before the Help menu's
    // action keeps Help last.
    bar->insertAction(mnuhelp->menuAction(), quoteSourceAction);
    connect(quoteSourceAction, &QAction::triggered, this, [this] { openQuoteSource(); });

    // F10 opens the first menu, as in most desktop programs; Alt alone and
    // the access keys (Alt+S, Alt+Q...) are the menu bar's own.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("menuKey"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        // Making the Spreadsheet menu's action active on the bar opens that menu, as if its title
        // were clicked.
        menuBar()->setActiveAction(Spreadsheet->menuAction());
    });
}
