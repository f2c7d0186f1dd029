#pragma once
// The details window: the spreadsheet of all stocks, the buttons that lead to
// the other windows, the connection indicators and the flashing of alarm rows.
//
//   control       | "caption"                         | role
//   --------------+---------------------------------+------------------------------------------
//   refreshButton                | "Refresh"                       | refreshes every quote (DetailsWindowRefresh.cpp)
//   mainMenuButton               | "Main Menu"                     | shows the main menu, unloads this window
//   editStocksButton             | "Edit Stocks"                   | main menu, unload, then opens the stock editor
//   setupAlarmButton             | "Setup Alarm"                   | main menu, unload, then opens the sound window
//   alarmSwitchButton            | "Alarm is off" / "Alarm is ON"  | switches the alarm (mirror of the main menu's)
//   eAlarmSetupButton            | "Setup E-Alarm"                 | hides this window, opens the e-alarm window
//   hideButton                   | "Hide"                          | minimises this window
//   exitButton                   | "Exit"                          | asks "Exit Valquor?", then ends the program
//   spreadsheet                  | the 18 columns                  | one row per stock; columns by identity
//   connectionIndicator          | (picture)                       | connection indicator; a click explains it
//   completenessIndicator        | (picture)                       | complete-information indicator; a click explains it
//   hintIcon                     | (picture)                       | hint: the picture of the button under the pointer
//   noticePanel                  | notice panel                    | the daily-opening notice over the list
//   noticeText                   | the notice's text               |
//   noticeOkButton               | "OK"                            | hides the notice, saves the settings
//   hideNoticeBox                | "Don't show this message again" | kept in the settings (hideDailyNotice)
//   statusPanels                 | "Showing Stock Details"         | status text, date, time
//   paleFlashTimer/redFlashTimer | 2500 ms / 100 ms                | alarm rows flash: red text, then pale yellow rows
//   titleCutter                  | (hidden)                        | cuts column titles to 15 characters
//   menus                        | Spreadsheet Settings, Sort      | column layout and sorting (DetailsWindowColumns.cpp)
//                                              | Alarm, Help                     | highlight style; help pages
//   quoteSourceAction            | "Quote Source"                  | opens the window that chooses the quote source
//
// Controls are made in setupUi() (DetailsWindowLayout.cpp).
#include "ui/FormBase.h"
#include "ui/StatusPanels.h"
#include "quotes/SpreadsheetColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <array>

class DetailsWindow : public FormBase
{
    Q_OBJECT
public:
    explicit DetailsWindow(QWidget *parent = nullptr);
    void load() override;
    void unloading() override;

    // ---- Rows, for the refresh ------------------------------------------
    // spreadsheet has one row per stock: the item's text(0) is column 1 and
    // texts 1..17 are columns 2..18, always by column identity, wherever the
    // user has dragged the columns. The list may be sorted; keep the
    // QTreeWidgetItem pointer addRow() answers and address the row through
    // it, so every cell goes to its own row however the rows move.
    //   QTreeWidgetItem *row = addRow(cells);   // all 18 texts, placed in order
    //   setCellColor(row, 1, kRed);             // colours by 0x00BBGGRR value
    //   setRowToolTip(row, text);
    // Rows added while the list is sorted go to their place at once; a text
    // changed later through setCell() moves the row if it is the sort key.
    // spreadsheet->clear() empties the list; the sort state stays.
    QTreeWidgetItem *addRow(const QStringList &cells);
    void setCell(QTreeWidgetItem *row, int column, const QString &text); // column 1..18
    void setCellColor(QTreeWidgetItem *row, int column, quint32 color);  // column 1..18
    static quint32 cellColor(const QTreeWidgetItem *row, int column);    // 0 when never set
    void setRowToolTip(QTreeWidgetItem *row, const QString &text);       // read by a row click
    // Colour values (0x00BBGGRR) of the alarm highlight: red text, the
    // fired alarm's cell magenta; the flash's short phase turns the row pale
    // yellow with maroon text. Each reads against its background at a
    // contrast of at least 4.5:1 (full red and magenta on white do not).
    static constexpr quint32 kRed = 0x0000C0;
    static constexpr quint32 kMagenta = 0xA000A0;
    static constexpr quint32 kMaroon = 0x000080;
    static constexpr quint32 kPaleYellow = 0xC0FFFF;
    // The background of a cell (column 1..18): its own, else the list's.
    QColor cellBackground(const QTreeWidgetItem *row, int column) const;

    // ---- Controls ---------------------------------------------------------
    QPushButton *refreshButton = nullptr;     // "Refresh"
    QPushButton *editStocksButton = nullptr;  // "Edit Stocks"
    QPushButton *mainMenuButton = nullptr;    // "Main Menu"
    QPushButton *eAlarmSetupButton = nullptr; // "Setup E-Alarm"
    QPushButton *setupAlarmButton = nullptr;  // "Setup Alarm"
    QPushButton *hideButton = nullptr;        // "Hide"
    QPushButton *alarmSwitchButton = nullptr; // mirror of the main menu's alarm switch
    QPushButton *exitButton = nullptr;        // "Exit"
    QTreeWidget *spreadsheet = nullptr;       // the spreadsheet
    // The latest refresh's counts of stocks; the indicators' clicks read them.
    struct QuoteCounts
    {
        int complete = 0;      // HIGH not "N/A"
        int incomplete = 0;    // HIGH "N/A"
        int withLastTrade = 0; // "Last Trade" above "0.00" as text
    };
    QuoteCounts quoteCounts;
    QLabel *completenessIndicator = nullptr; // complete-information indicator
    QLabel *connectionIndicator = nullptr;   // connection indicator
    QLabel *hintIcon = nullptr;              // hint picture of the button under the pointer
    QFrame *noticePanel = nullptr;           // the notice panel over the list
    QLabel *noticeText = nullptr;
    QPushButton *noticeOkButton = nullptr; // "OK" of the notice panel
    QCheckBox *hideNoticeBox = nullptr;    // "Don't show this message again"
    QLineEdit *titleCutter = nullptr;      // hidden; cuts titles to 15 characters
    StatusPanels *statusPanels = nullptr;
    QTimer *paleFlashTimer = nullptr; // 2500 ms: alarm rows turn pale
    QTimer *redFlashTimer = nullptr;  // 100 ms: pale rows turn red again

    // ---- Menus ------------------------------------------------------------
    QMenu *Spreadsheet = nullptr;
    QAction *settodefaultspreadsheet = nullptr;
    QMenu *column0 = nullptr;
    QAction *DefaultTitles = nullptr;
    std::array<QAction *, 18> Column{};  // Column1..Column18 (index 0 is Column1)
    QMenu *Visiblity = nullptr;
    QAction *DefaultVisibility = nullptr;
    std::array<QAction *, 18> VColumn{}; // VColumn1..VColumn18, ticked = shown
    QMenu *position = nullptr;
    QAction *defaultposition = nullptr;
    QAction *CCP = nullptr;
    QMenu *CW = nullptr;
    QAction *colwidthdefault = nullptr;
    QAction *Autosize = nullptr;
    QAction *ChagecolWidth = nullptr;
    QMenu *Sort = nullptr;
    QAction *Ascending = nullptr;
    QAction *Descending = nullptr;
    QAction *Othersorting = nullptr;
    QMenu *Alarm = nullptr;
    QAction *redcolor = nullptr;
    QAction *flashinglight = nullptr;
    QMenu *mnuhelp = nullptr;
    QAction *sdh = nullptr;
    QAction *mh = nullptr;
    QAction *quoteSourceAction = nullptr; // "Quote Source": where the quotes come from

    // ---- Column layout ----------------------------------------------------
    // Width of column 1..18 in design units as the list holds it (0 = hidden).
    float columnWidth(int column) const;
    void setColumnWidth(int column, float width);
    // Display position of column 1..18, from 1 at the left.
    int columnPosition(int column) const;
    void setColumnPosition(int column, int displayPosition);
    QString columnTitle(int column) const;
    const SortState &sortState() const { return m_sort; }
    // A title as this window keeps it: through titleCutter, so at most 15 characters.
    QString cutTitle(const QString &title);

    void restoreLayout(); // at open: titles, hidden columns, widths, positions
    void storeLayout();   // at close: widths and positions, then "Save Settings"
    void applyDefaultTitles();
    void applyDefaultVisibility();
    void applyDefaultPositions();
    // Sizes one column (1..18) or, with 0, every column to its widest cell text.
    void autoSizeColumn(QTreeWidget *list, int column = 0);

    // ---- Handlers -----------------------------------------------------------
    // The refresh of every stock's quote: the click of refreshButton.
    void refreshQuotes();
    void openQuoteSource();
    void editStocks();
    void showMainMenu();
    void openEAlarmSetup();
    void openSoundWindow();
    void minimise();
    void dismissNotice();
    void switchAlarm();
    void askExit();
    void paleAlarmRows();
    void redAlarmRows();
    void relayout();
    // The close request; false when the user chose to stay.
    bool confirmClose();

    void defaultSpreadsheet();
    void defaultTitles();
    void renameColumn(int column);
    void defaultVisibility();
    void toggleColumn(int column);
    void defaultPositions();
    void changeColumnPosition();
    void defaultWidths();
    void autosizeColumns();
    void changeColumnWidth();
    void sortAscending();
    void sortDescending();
    void explainOtherSorting();
    void sortByColumn(int column); // column identity 1..18
    void useRedColor();
    void useFlashingLight();
    void showDetailsHelp();
    void showMainHelp();
    void explainConnection();
    void explainCompleteness();
    void showRowNote(QTreeWidgetItem *row);
    void editRowStock();

    // Stores the window's place in windows.inf when the user changed it
    // (the keeper's timeout, and the unload).
    void rememberPlace();
    // Wide enough for every visible column at its width, as high as it is.
    QSize sizeForAllColumns() const;

    // Whether the latest refresh received quotes: what the connection
    // indicator shows good. False until a refresh has said so.
    bool receivingQuotes() const { return m_receivingQuotes; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool followsItsSize() const override { return true; } // its resize rules place the controls
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_receivingQuotes = false;
    // Makes every control, menu and timer as designed and wires each to its
    // handler.
    void setupUi();
    void buildMenus();
    void saveSettings();
    void applySort();
    void recolorRows(quint32 from, quint32 to, const QBrush &background);

    QWidget *m_central = nullptr;
    std::array<float, 18> m_width{};
    bool m_settingWidth = false;
    SortState m_sort;
    bool m_centred = false; // placed at its first showing
    // The place the user gives the window is kept in windows.inf, a moment
    // after the last move or resize.
    QTimer *m_placeKeeper = nullptr;
    QRect m_placedAt; // the place last chosen by the program or stored
    void placeAtFirstShowing();
    void placeChanged();
    // The list's place in design units; the resize rules build on it.
    double m_listLeft = 75, m_listTop = 120, m_listWidth = 5830, m_listHeight = 3045;
    double m_refreshTop = 3480, m_editStocksTop = 4000, m_hintTop = 3240;
};
