#include "frmDetails.h"

#include "state/AppSettings.h"
#include "state/SettingsFile.h"
#include "portfolio/StockFile.h"
#include "quotes/frmQuoteSource.h"
#include "state/AlarmSwitch.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/ExitValquor.h"
#include "ui/Art.h"
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"
#include "ui/Forms.h"
#include "ui/PictureBackground.h"
#include "ui/PictureButton.h"
#include "ui/Press.h"
#include "ui/StatusPanels.h"
#include "ui/WindowHelpers.h"
#include "menu/frmMain.h"
#include "portfolio/frmNewStock.h"
#include "sound/frmPlayer.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/ProgramEnd.h"
#include "util/Values.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>

namespace {

namespace Cols = SpreadsheetColumns;

QColor fromColorValue(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void paintBack(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The frame of the window as designed: its outer size is the client area plus
// these twips (borders, caption and menu bar), and the resize rules count
// from the outer size.
constexpr double kFrameWidth = 240;
constexpr double kFrameHeight = 870;

// A picture the main menu window holds for the others; none while it is not loaded.
QPixmap mainPicture(const QString &holder)
{
    const frmMain *main = Forms::mainIfLoaded();
    const QLabel *picture = main ? main->findChild<QLabel *>(holder) : nullptr;
    return picture ? picture->pixmap() : QPixmap();
}

} // namespace

frmDetails::frmDetails(QWidget *parent)
    : FormBase(parent)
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
    ListView1->setColumnCount(Cols::kCount);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSortingEnabled(false); // sorted by hand: only three titles sort
    QHeaderView *header = ListView1->header();
    header->setSectionsMovable(true);
    header->setFirstSectionMovable(true); // "Stock Name" moves like any other
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    QStringList titles;
    for (int n = 1; n <= Cols::kCount; ++n)
        titles << Cols::defaultTitle(n);
    ListView1->setHeaderLabels(titles);
    for (int n = 1; n <= Cols::kCount; ++n) {
        m_width[n - 1] = *Cols::widthFromText(AppSettingsData::defaultColumnWidth(n));
        header->resizeSection(n - 1, tw(m_width[n - 1]));
    }
    // A width the user drags is kept in twips, as the list reports widths.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_settingWidth && logical >= 0 && logical < Cols::kCount)
            m_width[logical] = float(twipsOf(size));
    });
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int logical) { ListView1_ColumnClick(logical + 1); });
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });

    lblActiveItem = new QLabel(m_central);
    lblActiveItem->setObjectName(QStringLiteral("lblActiveItem"));
    lblActiveItem->setAlignment(Qt::AlignCenter);
    place(lblActiveItem, 5160, 3240, 615, 585);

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
            showHintOver(button, lblActiveItem, [holder] { return mainPicture(holder); });
        }
    }
    followAlarmSwitch(Command10);
    showHintOver(Command10, lblActiveItem, [this] {
        return mainPicture(alarmSwitch().isOn() ? QStringLiteral("lblAlarm1") : QStringLiteral("lblAlarm2"));
    });
    connect(background, &PictureBackground::pointerMoved, lblActiveItem, &QLabel::clear);

    auto *dataStatus = new ClickLabel(m_central);
    imgDataStatus = dataStatus;
    imgDataStatus->setObjectName(QStringLiteral("imgDataStatus"));
    imgDataStatus->setToolTip(QStringLiteral("Internet connection indicator"));
    place(imgDataStatus, 3480, 3240, 720, 720);
    auto *status = new ClickLabel(m_central);
    imgstatus = status;
    imgstatus->setObjectName(QStringLiteral("imgstatus"));
    imgstatus->setToolTip(QStringLiteral("Stock connection indicator"));
    place(imgstatus, 4320, 3240, 720, 720);
    imgDataStatus->setAlignment(Qt::AlignCenter);
    imgstatus->setAlignment(Qt::AlignCenter);
    connect(dataStatus, &ClickLabel::clicked, this, &frmDetails::imgDataStatus_Click);
    connect(status, &ClickLabel::clicked, this, &frmDetails::imgstatus_Click);

    Frame1 = new QFrame(m_central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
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
    WarningCheck = new QCheckBox(QStringLiteral("Don't show this message again"), Frame1);
    WarningCheck->setObjectName(QStringLiteral("WarningCheck"));
    paintBack(WarningCheck, notice);
    place(WarningCheck, 1320, 1800, 2775, 195);
    WarningCheck->setMinimumHeight(0);
    WarningCheck->adjustSize();
    WarningCheck->move(tw(1320), tw(1800));

    // Hidden helpers, outside the client area.
    txtinput = new QLineEdit(m_central);
    txtinput->setObjectName(QStringLiteral("txtinput"));
    txtinput->setMaxLength(Cols::kTitleMax);
    txtinput->hide();
    rade = new QLabel(QStringLiteral("0"), m_central);
    rade->setObjectName(QStringLiteral("rade"));
    rade->setToolTip(QStringLiteral("0"));
    rade->hide();
    nerade = new QLabel(QStringLiteral("0"), m_central);
    nerade->setObjectName(QStringLiteral("nerade"));
    nerade->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, &frmDetails::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &frmDetails::Timer2_Timer);

    buildMenus();

    sbStatusBar = new StatusPanels(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Showing Stock Details"), 1);
    sbStatusBar->panel(1)->setToolTip(QStringLiteral("Showing Stock Details"));
    sbStatusBar->addPanel(StatusPanels::Date);
    sbStatusBar->addPanel(StatusPanels::Time);

    place(ListView1, m_listLeft, m_listTop, m_listWidth, m_listHeight);
    Frame1->raise();
    // Client area 6000 x 4950 twips as designed; the menu bar sits above it.
    resize(tw(6000), tw(4950) + menuBar()->sizeHint().height());
}

void frmDetails::buildMenus()
{
    QMenuBar *bar = menuBar();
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
    const auto entry = [this](QMenu *m, const QString &name, const QString &caption, auto handler) {
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    Spreadsheet = menu(bar, "Spreadsheet", QStringLiteral("Spreadsheet Settings"));
    settodefaultspreadsheet = entry(Spreadsheet, QStringLiteral("settodefaultspreadsheet"),
                                    QStringLiteral(" Default"), [this] { settodefaultspreadsheet_Click(); });
    column0 = menu(Spreadsheet, "column0", QStringLiteral("Name ( title )"));
    DefaultTitles = entry(column0, QStringLiteral("DefaultTitles"), QStringLiteral("Default"),
                          [this] { DefaultTitles_Click(); });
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

    Sort = menu(bar, "Sort", QStringLiteral("Sort"));
    Ascending = entry(Sort, QStringLiteral("Ascending"), QStringLiteral("Ascending"), [this] { Ascending_Click(); });
    Descending = entry(Sort, QStringLiteral("Descending"), QStringLiteral("Descending"),
                       [this] { Descending_Click(); });
    Othersorting = entry(Sort, QStringLiteral("Othersorting"), QStringLiteral("Other Sorting"),
                         [this] { Othersorting_Click(); });

    Alarm = menu(bar, "Alarm", QStringLiteral("Alarm"));
    redcolor = entry(Alarm, QStringLiteral("redcolor"), QStringLiteral("Red Color"), [this] { redcolor_Click(); });
    redcolor->setCheckable(true);
    flashinglight = entry(Alarm, QStringLiteral("flashinglight"), QStringLiteral("Flashing Light"),
                          [this] { flashinglight_Click(); });
    flashinglight->setCheckable(true);
    flashinglight->setChecked(true);

    mnuhelp = menu(bar, "mnuhelp", QStringLiteral("Help"));
    sdh = entry(mnuhelp, QStringLiteral("sdh"), QStringLiteral("Stock Details Help"), [this] { sdh_Click(); });
    mh = entry(mnuhelp, QStringLiteral("mh"), QStringLiteral("Help Contents"), [this] { mh_Click(); });

    mnuQuoteSource = new QAction(QStringLiteral("Quote Source"), this);
    mnuQuoteSource->setObjectName(QStringLiteral("mnuQuoteSource"));
    bar->insertAction(mnuhelp->menuAction(), mnuQuoteSource);
    connect(mnuQuoteSource, &QAction::triggered, this, [this] { mnuQuoteSource_Click(); });
}

void frmDetails::mnuQuoteSource_Click()
{
    frmQuoteSource *w = Forms::quoteSource();
    w->show();
    w->raise();
    w->activateWindow();
}

void frmDetails::Form_Load()
{
    // More than 50 stock files end the program here, before anything else.
    if (CheckStockLimit())
        return;

    // Every step below is on its own: one that fails is skipped.
    int warning = 0;
    if (SettingsFile::storedInt(AppSettings().lbl7, 0, 2, &warning))
        frmPlayer::setCheckValue(WarningCheck, warning);
    Frame1->setVisible(WarningCheck->checkState() != Qt::Checked);

    RestoreLayout();

    if (AppSettings().lblTimers == u"OFF") {
        redcolor->setChecked(true);
        flashinglight->setChecked(false);
        Timer1->stop();
        Timer2->stop();
    } else {
        Timer1->start();
    }
}

void frmDetails::Form_Unload()
{
    StoreLayout();
    frmMain *main = Forms::main();
    main->show();
    main->sbStatusBar->setPanelText(1, QStringLiteral("Ready"));
    AppSettings().lbl7 = QString::number(frmPlayer::checkValue(WarningCheck));
}

// ---- Rows --------------------------------------------------------------------

QTreeWidgetItem *frmDetails::addRow(const QStringList &cells)
{
    auto *row = new QTreeWidgetItem(cells.mid(0, Cols::kCount));
    ListView1->addTopLevelItem(row);
    applySort();
    return row;
}

void frmDetails::setCell(QTreeWidgetItem *row, int column, const QString &text)
{
    row->setText(column - 1, text);
    if (m_sort.sorted && column - 1 == m_sort.key)
        applySort();
}

void frmDetails::setCellColor(QTreeWidgetItem *row, int column, quint32 color)
{
    row->setForeground(column - 1, QBrush(fromColorValue(color)));
}

quint32 frmDetails::cellColor(const QTreeWidgetItem *row, int column)
{
    const QBrush brush = row->foreground(column - 1);
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QColor c = brush.color();
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

void frmDetails::setRowToolTip(QTreeWidgetItem *row, const QString &text)
{
    for (int c = 0; c < Cols::kCount; ++c)
        row->setToolTip(c, text);
}

void frmDetails::applySort()
{
    QHeaderView *header = ListView1->header();
    header->setSortIndicatorShown(m_sort.sorted);
    const Qt::SortOrder order = m_sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_sort.sorted)
        ListView1->sortItems(m_sort.key, order); // stable: equal rows keep their order
    else
        header->setSortIndicator(m_sort.key, order);
}

// ---- Column layout ---------------------------------------------------------

float frmDetails::columnWidth(int column) const
{
    return m_width[column - 1];
}

void frmDetails::setColumnWidth(int column, float twips)
{
    m_width[column - 1] = twips;
    m_settingWidth = true;
    ListView1->header()->resizeSection(column - 1, tw(twips));
    m_settingWidth = false;
}

int frmDetails::columnPosition(int column) const
{
    return ListView1->header()->visualIndex(column - 1) + 1;
}

void frmDetails::setColumnPosition(int column, int displayPosition)
{
    QHeaderView *header = ListView1->header();
    header->moveSection(header->visualIndex(column - 1), displayPosition - 1);
}

QString frmDetails::columnTitle(int column) const
{
    return ListView1->headerItem()->text(column - 1);
}

QString frmDetails::cutTitle(const QString &title)
{
    txtinput->setText(title);
    return txtinput->text();
}

void frmDetails::RestoreLayout()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n) {
        const QString title = cutTitle(s.columnName[n - 1]);
        ListView1->headerItem()->setText(n - 1, title);
        VColumn[n - 1]->setText(title);
        Column[n - 1]->setText(title);
    }
    for (int n = 1; n <= Cols::kCount; ++n) {
        if (s.clmw[n - 1].hidden == Cols::kHiddenMark) {
            VColumn[n - 1]->setChecked(false);
            setColumnWidth(n, 0);
        }
    }
    // A column marked hidden but stored with a width shows with that width;
    // one hidden from the menu was stored with width 0 and stays hidden.
    for (int n = 1; n <= Cols::kCount; ++n)
        if (const auto w = Cols::widthFromText(s.clmw[n - 1].width))
            setColumnWidth(n, *w);
    for (int n = 1; n <= Cols::kCount; ++n)
        if (const auto p = Cols::positionFromText(s.clmw[n - 1].position))
            setColumnPosition(n, *p);
}

void frmDetails::StoreLayout()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].width = Cols::widthText(columnWidth(n));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].position = QString::number(columnPosition(n));
    saveSettings();
}

void frmDetails::defaulttitlescode()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n)
        ListView1->headerItem()->setText(n - 1, Cols::defaultTitle(n));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.columnName[n - 1] = Cols::defaultTitle(n);
    for (int n = 1; n <= Cols::kCount; ++n) {
        VColumn[n - 1]->setText(Cols::defaultTitle(n));
        Column[n - 1]->setText(Cols::defaultTitle(n));
    }
}

void frmDetails::DefaultVisibilityCode()
{
    AppSettingsData &s = AppSettings();
    for (QAction *v : VColumn)
        v->setChecked(true);
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].hidden = Cols::kShownMark;
    for (int n = 1; n <= Cols::kCount; ++n)
        setColumnWidth(n, *Cols::widthFromText(Cols::resetWidth(n)));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].width = Cols::widthText(columnWidth(n));
}

void frmDetails::defaultpositioncode()
{
    for (int n = 1; n <= Cols::kCount; ++n) {
        setColumnPosition(n, n);
        AppSettings().clmw[n - 1].position = QString::number(n);
    }
}

void frmDetails::LV_AutoSizeColumn(QTreeWidget *list, int column)
{
    // The widest cell text of the column plus the list's cell padding; the
    // title does not count, and hidden columns are sized too.
    const QFontMetrics fm(list->font());
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 12;
    const auto sizeOne = [&](int n) {
        int widest = 0;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(list->topLevelItem(r)->text(n - 1)));
        if (list == ListView1)
            setColumnWidth(n, float(twipsOf(widest + padding)));
        else
            list->header()->resizeSection(n - 1, widest + padding);
    };
    if (column == 0) {
        for (int n = 1; n <= list->columnCount(); ++n)
            sizeOne(n);
    } else {
        sizeOne(column);
    }
    list->viewport()->update();
}

// ---- Column menus ------------------------------------------------------------

void frmDetails::saveSettings()
{
    Press(Forms::player()->Command1);
}

void frmDetails::settodefaultspreadsheet_Click()
{
    defaulttitlescode();
    DefaultVisibilityCode();
    defaultpositioncode();
    saveSettings();
}

void frmDetails::DefaultTitles_Click()
{
    defaulttitlescode();
    saveSettings();
}

void frmDetails::Column_Click(int column)
{
    const QString prompt = column == 1 ? QStringLiteral("Enter value between 1 and 15 characters")
                                       : QStringLiteral("Enter a value between 1 and 15 characters");
    const QString answer = dialogs().inputBox(prompt, kAppTitle);
    if (answer.isEmpty())
        return;
    VColumn[column - 1]->setText(answer);
    Column[column - 1]->setText(answer);
    const QString title = cutTitle(answer);
    AppSettings().columnName[column - 1] = title;
    ListView1->headerItem()->setText(column - 1, title);
    saveSettings();
}

void frmDetails::DefaultVisibility_Click()
{
    DefaultVisibilityCode();
    saveSettings();
}

void frmDetails::VColumn_Click(int column)
{
    QAction *entry = VColumn[column - 1];
    if (entry->isChecked()) {
        entry->setChecked(false);
        setColumnWidth(column, 0);
        AppSettings().clmw[column - 1].hidden = Cols::kHiddenMark;
    } else {
        entry->setChecked(true);
        setColumnWidth(column, Cols::kShowAgainWidth);
        AppSettings().clmw[column - 1].hidden = Cols::kShownMark;
    }
    saveSettings();
}

void frmDetails::defaultposition_Click()
{
    defaultpositioncode();
    saveSettings();
}

void frmDetails::CCP_Click()
{
    MsgBox(QStringLiteral("To move one column left or right, click and hold on it's title and then drag and "
                          "drop column."),
           MsgIcon::Information);
}

void frmDetails::colwidthdefault_Click()
{
    DefaultVisibilityCode();
    saveSettings();
}

void frmDetails::Autosize_Click()
{
    LV_AutoSizeColumn(ListView1);
    saveSettings();
}

void frmDetails::ChagecolWidth_Click()
{
    MsgBox(QStringLiteral("To change columns width size, left click and hold on it's title's edge."),
           MsgIcon::Information);
}

void frmDetails::Ascending_Click()
{
    m_sort.sortByName(false);
    applySort();
}

void frmDetails::Descending_Click()
{
    m_sort.sortByName(true);
    applySort();
}

void frmDetails::Othersorting_Click()
{
    MsgBox(Cols::otherSortingMessage(Column[0]->text(), Column[2]->text(), Column[3]->text()),
           MsgIcon::Information);
}

void frmDetails::ListView1_ColumnClick(int column)
{
    m_sort.titleClicked(column);
    // Also puts back the sort mark the header moves on any click.
    applySort();
}

// ---- Flashing ----------------------------------------------------------------

// Every row whose own text has colour from turns wholly to colour to: the
// alarm cell and the cells of alarms that did not fire included.
void frmDetails::recolorRows(quint32 from, quint32 to)
{
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = ListView1->topLevelItem(r);
        if (cellColor(row, 1) == from)
            for (int c = 1; c <= Cols::kCount; ++c)
                setCellColor(row, c, to);
    }
}

void frmDetails::Timer1_Timer()
{
    if (redcolor->isChecked()) {
        Timer1->stop();
        Timer2->stop();
        return;
    }
    Command1->setFocus();
    recolorRows(kRed, kPaleYellow);
    Timer2->start();
    Timer1->stop();
    ListView1->viewport()->update();
}

void frmDetails::Timer2_Timer()
{
    recolorRows(kPaleYellow, kRed);
    Timer1->start();
    Timer2->stop();
    ListView1->viewport()->update();
}

void frmDetails::redcolor_Click()
{
    redcolor->setChecked(true);
    flashinglight->setChecked(false);
    Timer1->stop();
    Timer2->stop();
    AppSettings().lblTimers = QStringLiteral("OFF");
    saveSettings();
}

void frmDetails::flashinglight_Click()
{
    flashinglight->setChecked(true);
    redcolor->setChecked(false);
    Timer1->start();
    Timer2->start();
    AppSettings().lblTimers = QStringLiteral("ON");
    saveSettings();
}

// ---- Help --------------------------------------------------------------------

void frmDetails::sdh_Click()
{
    ShellOpen(AppFolder::webUrl(QStringLiteral("/help/valquor/details.htm")));
}

void frmDetails::mh_Click()
{
    ShellOpen(AppFolder::webUrl(QStringLiteral("/help/valquor/")));
}

// ---- Buttons -----------------------------------------------------------------

void frmDetails::Command2_Click()
{
    frmMain *main = Forms::main();
    main->show();
    if (QueryUnload())
        Forms::unload(this);
    Press(main->Command2);
}

void frmDetails::Command3_Click()
{
    Forms::main()->show();
    if (QueryUnload())
        Forms::unload(this);
}

void frmDetails::Command4_Click()
{
    hide();
    Press(Forms::main()->Command7);
}

void frmDetails::Command5_Click()
{
    frmMain *main = Forms::main();
    main->show();
    if (QueryUnload())
        Forms::unload(this);
    Press(main->Command5);
}

void frmDetails::Command6_Click()
{
    showMinimized();
}

void frmDetails::Command7_Click()
{
    Frame1->hide();
    saveSettings();
}

void frmDetails::Command10_Click()
{
    Press(Forms::main()->Command4);
}

void frmDetails::Command11_Click()
{
    // One question is enough: the unload stores the layout without asking
    // again, then the program ends.
    ExitValquor(ExitRecord::Keep, [this] { Forms::unload(this); });
}

bool frmDetails::QueryUnload()
{
    const frmMain *main = Forms::mainIfLoaded();
    if (main && main->isVisible())
        return true;
    // Yes ends the program: the unload steps never run.
    ExitValquor(ExitRecord::Write);
    return false;
}

void frmDetails::closeEvent(QCloseEvent *event)
{
    if (!Forms::isLoaded(this)) {
        event->accept();
        return;
    }
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Forms::unload(this);
}

// ---- Indicators and rows -------------------------------------------------------

void frmDetails::imgDataStatus_Click()
{
    const bool anyQuote = Values::toNumber(rade->toolTip()) > 0;
    MsgBox(imgDataStatus->toolTip(), anyQuote ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok,
           QStringLiteral("Internet connection and stock indicator"));
}

void frmDetails::imgstatus_Click()
{
    const bool anyQuote = Values::toNumber(rade->text()) > 0;
    MsgBox(imgstatus->toolTip(), anyQuote ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok,
           QStringLiteral("Data Status Indicator"));
}

void frmDetails::ListView1_ItemClick(QTreeWidgetItem *row)
{
    if (!row)
        return;
    sbStatusBar->setPanelText(1, row->toolTip(0));
    if (sbStatusBar->panelText(1).isEmpty())
        sbStatusBar->setPanelText(1, row->text(0) + QStringLiteral(" selected"));
}

void frmDetails::ListView1_DblClick()
{
    QTreeWidgetItem *row = ListView1->currentItem();
    if (!row || !row->isSelected())
        return;
    const QString name = row->text(0);
    // Only a plain name can stand for a file of the Stocks folder.
    if (!AppFolder::isPlainFileName(name) || !FileExists(AppFolder::stocksFolder() + u'/' + name)) {
        MsgBox(QStringLiteral(" File for stock ") + name + QStringLiteral(" was not found!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral(" File Missing"));
        return;
    }
    frmNewStock *editor = Forms::newStock();
    editor->show();
    editor->activateWindow();
    MsgBox(name + QStringLiteral(" is selected for editing"), MsgIcon::Information);
    editor->show();
    editor->txtStockName->setText(name);
    Press(editor->cmdopenTT);
    editor->List1->update();
    const QList<QListWidgetItem *> found = editor->List1->findItems(editor->txtStockName->text(), Qt::MatchExactly);
    if (!found.isEmpty())
        editor->List1->setCurrentItem(found.first());
    editor->update();
    hide();
}

// ---- Layout --------------------------------------------------------------------

double frmDetails::twipsOf(int pixels) const
{
    const QScreen *s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return pixels * 1440.0 / dpi;
}

void frmDetails::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    Form_Resize();
}

void frmDetails::Form_Resize()
{
    const double W = twipsOf(width()) + kFrameWidth;
    const double H = twipsOf(height() - menuBar()->height()) + kFrameHeight;
    // A size the list cannot take (negative) is skipped; the others still run.
    if (W - 410 >= 0)
        m_listWidth = W - 410;
    if (H - 2775 >= 0)
        m_listHeight = H - 2775;
    place(ListView1, m_listLeft, m_listTop, m_listWidth, m_listHeight);
    m_command1Top = m_listHeight + m_listTop + 400;
    Command1->move(Command1->x(), tw(m_command1Top));
    m_command2Top = m_command1Top + 440;
    for (QPushButton *b : {Command2, Command3, Command4, Command5, Command6, Command10, Command11})
        b->move(b->x(), tw(m_command2Top));
    m_hintTop = H - 2580;
    lblActiveItem->move(lblActiveItem->x(), tw(m_hintTop));
    imgstatus->move(imgstatus->x(), tw(m_hintTop + 100));
    imgDataStatus->move(imgDataStatus->x(), tw(m_hintTop + 100));
}

void frmDetails::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centerOnScreen(this);
    }
}
