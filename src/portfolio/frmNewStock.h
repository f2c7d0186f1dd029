#pragma once
// The stock editor; its fields are the buffer of the current stock.
//
// control      | "caption"           | role
// -------------|---------------------|---------------------------------------------
// txtStockName | "Stock Name"        | the stock's name, also its file's name
// txtSymbol    | "Symbol"            | the ticker symbol the quotes are asked for
// txtPrice     | "Price Paid"        | the price the alarms measure from
// txtAlarm3    | "% Decrease"        | trailing stop below the HIGH; Check3 arms it
// txtAlarm4    | "% Increase"        | gain above the price paid; Check4 arms it
// txtAlarm     | "$ Decrease"        | floor below the price paid; Check1 arms it
// txtAlarm2    | "$ Increase"        | ceiling above the price paid; Check2 arms it
// txtNote      | "Note"              | the user's note
// lblMaxHigh   | "HIGH is:"          | the HIGH (strip Frame1, shown on request)
// Check5       | "Clear HIGH  when saving" | the user's Save writes the HIGH as 0
// Command8     | "Clear All"         | sets every stock's HIGH to 0
// List1        | (list)              | the stock files; a click loads one
// cmdopenTT    | (hidden)            | loads the stock named in txtStockName
// cmdList      | "List"              | lists the stocks and loads the first
// cmdNew       | "New"               | empties the fields for a new stock
// Command1     | "Save"              | writes the stock
// Command2     | "Delete"            | moves the stock's file to the trash
// Command9     | "Delete All Stocks" | moves every stock file to the trash
// Command3     | "Main Menu"         | back to the main menu; unloads the editor
// Command6     | "Details"           | main menu, then its "Details"
// Command4     | "Setup Alarm"       | main menu, then its "Setup Alarm"
// Command7     | "Setup EAlarm"      | hides the editor, presses "Setup E-Alarm"
// Command10    | "Alarm is off"      | presses the main menu's alarm switch
// Command5     | "Hide"              | minimises the editor
// Command11    | "Exit"              | "Exit Valquor?", then ends the program
// Image3       | (help icon)         | opens the editor's help page
// lblhelp      | (green line)        | the hover text of the control under the pointer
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

class frmNewStock : public FormBase
{
    Q_OBJECT
public:
    explicit frmNewStock(QWidget *parent = nullptr);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // cmdopenTT: fills the buffer from the file of the stock named in
    // txtStockName.
    void LoadStock();
    // Command1 "Save": writes the buffer to its stock's file; while the
    // window is shown (minimised included) the fields are checked first.
    void SaveStock();
    // The refresh's save of a stock's HIGH: presses "Save", but keeps the
    // HIGH in the buffer whatever "Clear HIGH when saving" says; that box
    // is for the user's own saves.
    void saveKeepingHigh();
    // Command8 "Clear All": sets every stock's HIGH to "0", asking first
    // only while the window is shown.
    void ClearAllHighs();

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

    void cmdList_Click();
    void cmdNew_Click();
    void List1_Click();
    void List1_DblClick();
    void Command2_Click();  // Delete
    void Command9_Click();  // Delete All Stocks
    void Command3_Click();  // Main Menu
    void Command4_Click();  // Setup Alarm
    void Command6_Click();  // Details
    void Command7_Click();  // Setup EAlarm
    void Command5_Click();  // Hide
    void Command11_Click(); // Exit
    void Image3_Click();    // help

    // The buffer of the current stock.
    QLineEdit *txtStockName = nullptr;
    QLineEdit *txtSymbol = nullptr;
    QLineEdit *txtPrice = nullptr;
    QLineEdit *txtAlarm = nullptr;  // $ Decrease
    QCheckBox *Check1 = nullptr;
    QLineEdit *txtAlarm2 = nullptr; // $ Increase
    QCheckBox *Check2 = nullptr;
    QLineEdit *txtAlarm3 = nullptr; // % Decrease
    QCheckBox *Check3 = nullptr;
    QLineEdit *txtAlarm4 = nullptr; // % Increase
    QCheckBox *Check4 = nullptr;
    QLabel *lblMaxHigh = nullptr;   // the HIGH
    QPlainTextEdit *txtNote = nullptr;
    QCheckBox *Check5 = nullptr;    // clear HIGH when saving
    QListWidget *List1 = nullptr;   // stock names
    QPushButton *cmdopenTT = nullptr; // hidden: loads the stock named in txtStockName
    QPushButton *Command1 = nullptr;  // "Save"
    QPushButton *Command8 = nullptr;  // "Clear All"
    QPushButton *cmdNew = nullptr;    // "New"
    QPushButton *Command3 = nullptr;  // "Main Menu"
    QPushButton *Command10 = nullptr;  // mirror of the main menu's alarm switch
    QPushButton *cmdList = nullptr;   // "List"
    QPushButton *Command2 = nullptr;  // "Delete"
    QPushButton *Command9 = nullptr;  // "Delete All Stocks"
    QPushButton *Command6 = nullptr;  // "Details"
    QPushButton *Command4 = nullptr;  // "Setup Alarm"
    QPushButton *Command7 = nullptr;  // "Setup EAlarm"
    QPushButton *Command5 = nullptr;  // "Hide"
    QPushButton *Command11 = nullptr; // "Exit"
    QFrame *Frame1 = nullptr;         // the HIGH strip
    QLabel *lblhelp = nullptr;        // hover texts
    QLabel *lblActiveItem = nullptr;  // hint picture
    HelpIcon *Image3 = nullptr;       // help icon
    StatusPanels *sbStatusBar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Builds the controls (frmNewStockLayout.cpp).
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
