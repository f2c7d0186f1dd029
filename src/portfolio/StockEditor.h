#pragma once
// The stock editor; its fields are the buffer of the current stock.
//
// control             | "caption"                 | role
// --------------------|---------------------------|---------------------------------------------
// nameBox             | "Stock Name"              | the stock's name, also its file's name
// symbolBox           | "Symbol"                  | the ticker symbol the quotes are asked for
// pricePaidBox        | "Price Paid"              | the price the alarms measure from
// trailingStopBox     | "% Decrease"              | trailing stop below the HIGH; trailingStopOnBox arms it
// gainBox             | "% Increase"              | gain above the price paid; gainOnBox arms it
// floorBox            | "$ Decrease"              | floor below the price paid; floorOnBox arms it
// ceilingBox          | "$ Increase"              | ceiling above the price paid; ceilingOnBox arms it
// noteBox             | "Note"                    | the user's note
// highLabel           | "HIGH is:"                | the HIGH (strip highStrip, shown on request)
// clearHighBox        | "Clear HIGH  when saving" | the user's Save writes the HIGH as 0
// clearAllHighsButton | "Clear All"               | sets every stock's HIGH to 0
// stockList           | (list)                    | the stock files; a click loads one
// loadStockButton     | (hidden)                  | loads the stock named in nameBox
// listButton          | "List"                    | lists the stocks and loads the first
// newButton           | "New"                     | empties the fields for a new stock
// saveButton          | "Save"                    | writes the stock
// deleteButton        | "Delete"                  | moves the stock's file to the trash
// deleteAllButton     | "Delete All Stocks"       | moves every stock file to the trash
// mainMenuButton      | "Main Menu"               | back to the main menu; unloads the editor
// detailsButton       | "Details"                 | main menu, then its "Details"
// setupAlarmButton    | "Setup Alarm"             | main menu, then its "Setup Alarm"
// eAlarmSetupButton   | "Setup EAlarm"            | hides the editor, presses "Setup E-Alarm"
// alarmSwitchButton   | "Alarm is off"            | presses the main menu's alarm switch
// hideButton          | "Hide"                    | minimises the editor
// exitButton          | "Exit"                    | "Exit Valquor?", then ends the program
// helpIcon            | (help icon)               | opens the editor's help page
// hoverLine           | (green line)              | the hover text of the control under the pointer
#include "ui/FormBase.h"
#include "ui/StatusPanels.h"
#include "portfolio/StockFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

class QFrame;
class HelpIcon;

class StockEditor : public FormBase
{
    Q_OBJECT
public:
    explicit StockEditor(QWidget *parent = nullptr);
    void load() override;
    void activated() override;
    void unloading() override;

    // loadStockButton: fills the buffer from the file of the stock named in
    // nameBox.
    void loadStock();
    // saveButton "Save": writes the buffer to its stock's file; while the
    // window is shown (minimised included) the fields are checked first.
    void saveStock();
    // The refresh's save of a stock's HIGH: presses "Save", but keeps the
    // HIGH in the buffer whatever "Clear HIGH when saving" says; that box
    // is for the user's own saves.
    void saveKeepingHigh();
    // clearAllHighsButton "Clear All": sets every stock's HIGH to "0", asking first
    // only while the window is shown.
    void clearAllHighs();

    // What the user has in the shown window, saved or not: a refresh walks
    // its stocks through the same boxes and puts this back afterwards.
    struct UserEdits
    {
        StockRecord buffer;
        bool clearHigh = false;
        bool listShown = false;
        QString selected;
        QPointer<QWidget> focus;
        int cursor = -1;
        Qt::WindowStates state;
        StockRecord loaded;
    };
    UserEdits setAsideEdits() const;
    // Puts the edits back in the boxes and the window back as it was; the
    // HIGH is taken from the stock's file, where the walk may have raised it.
    void putBackEdits(const UserEdits &edits);

    // The buffer as a record, and back. The note is held with CR LF line
    // ends, as it is stored.
    StockRecord buffer() const;
    void setBuffer(const StockRecord &r);
    // Whether the boxes differ from what the last load, save or "New" put
    // in them. The HIGH is not the user's to type, so it does not count.
    bool hasUnsavedEdits() const;
    // Takes the boxes as they are for the saved state.
    void markUnedited();

    void listStocks();
    void startNewStock();
    void loadSelectedStock();
    void showStockDetails();
    void deleteStock();     // Delete
    void deleteAllStocks(); // Delete All Stocks
    void showMainMenu();    // Main Menu
    void openSoundWindow(); // Setup Alarm
    void showDetails();     // Details
    void openEAlarmSetup(); // Setup EAlarm
    void minimise();        // Hide
    void askExit();         // Exit
    void showHelp();        // help

    // The buffer of the current stock.
    QLineEdit *nameBox = nullptr;
    QLineEdit *symbolBox = nullptr;
    QLineEdit *pricePaidBox = nullptr;
    QLineEdit *floorBox = nullptr;  // $ Decrease
    QCheckBox *floorOnBox = nullptr;
    QLineEdit *ceilingBox = nullptr; // $ Increase
    QCheckBox *ceilingOnBox = nullptr;
    QLineEdit *trailingStopBox = nullptr; // % Decrease
    QCheckBox *trailingStopOnBox = nullptr;
    QLineEdit *gainBox = nullptr; // % Increase
    QCheckBox *gainOnBox = nullptr;
    QLabel *highLabel = nullptr;   // the HIGH
    QPlainTextEdit *noteBox = nullptr;
    QCheckBox *clearHighBox = nullptr;          // clear HIGH when saving
    QListWidget *stockList = nullptr;           // stock names
    QPushButton *loadStockButton = nullptr;     // hidden: loads the stock named in nameBox
    QPushButton *saveButton = nullptr;          // "Save"
    QPushButton *clearAllHighsButton = nullptr; // "Clear All"
    QPushButton *newButton = nullptr;           // "New"
    QPushButton *mainMenuButton = nullptr;      // "Main Menu"
    QPushButton *alarmSwitchButton = nullptr;   // mirror of the main menu's alarm switch
    QPushButton *listButton = nullptr;          // "List"
    QPushButton *deleteButton = nullptr;        // "Delete"
    QPushButton *deleteAllButton = nullptr;     // "Delete All Stocks"
    QPushButton *detailsButton = nullptr;       // "Details"
    QPushButton *setupAlarmButton = nullptr;    // "Setup Alarm"
    QPushButton *eAlarmSetupButton = nullptr;   // "Setup EAlarm"
    QPushButton *hideButton = nullptr;          // "Hide"
    QPushButton *exitButton = nullptr;          // "Exit"
    QFrame *highStrip = nullptr;                // the HIGH strip
    QLabel *hoverLine = nullptr;                // hover texts
    QLabel *hintIcon = nullptr;                 // hint picture
    HelpIcon *helpIcon = nullptr;               // help icon
    StatusPanels *statusPanels = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Builds the controls (StockEditorLayout.cpp).
    void setupUi();
    QLineEdit *valueBoxOf(QCheckBox *box) const;
    QCheckBox *checkOf(QLineEdit *valueBox) const;
    QString hoverText(QWidget *w) const;
    void leaveNumberBox(QLineEdit *box);
    void clearFields();
    void selectFirstEntry();
    void switchAlarmOffWhenNoStockLeft();
    void placeAtMainWindow();

    bool m_keepHigh = false; // a save of the refresh is running
    StockRecord m_loaded;    // the boxes as the last load, save or "New" left them
};
