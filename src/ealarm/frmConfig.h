#pragma once
// The e-alarm setup window: SMTP settings, the e-alarm list, the e-alarm
// switch and the dispatch of the e-alarms when a price alarm fires.
#include "ui/ClickLabel.h"
#include "ui/FocusTint.h"
#include "ui/FormBase.h"
#include "ui/StatusPanels.h"
#include "ealarm/KeepAlive.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QHash>
#include <QTimer>

#include <chrono>
#include <functional>

class ClickLabel;
class FocusTint;

inline const QString kErrorSendingCaption = QStringLiteral("Error sending the EAlarm");
inline const QString kAfterSendCaption = QStringLiteral("Valquor                          MAIN MENU");

// The run-wide marks the e-alarm keeps on the main menu, so that they outlive
// the e-alarm windows: its caption, its status panel 1 and the tooltip of its
// "Setup E-Alarm" button (the disabled mark).
namespace MainMenuMarks {
QString caption();
void setCaption(const QString &text);
QString panel1();
void setPanel1(const QString &text);
bool disabled();
void setDisabled();
// Presses the main menu's "Setup E-Alarm".
void pressSetupEAlarm();
} // namespace MainMenuMarks

class frmConfig : public FormBase
{
    Q_OBJECT
public:
    explicit frmConfig(QWidget *parent = nullptr);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // Settings area.
    QLineEdit *txtServName = nullptr;
    QLineEdit *txtServPort = nullptr;
    QLineEdit *txtMailName = nullptr;
    QPushButton *cmdOk = nullptr;    // "Save"
    QPushButton *cmdReset = nullptr; // "Reset"
    QLabel *lblSETEXPLAIN = nullptr;
    QLabel *lblSavedstatus = nullptr; // hidden: "SAVED" or empty

    // List area.
    QListWidget *List1 = nullptr;
    QLabel *lblFILENAME = nullptr; // hidden: the selected e-alarm file
    QPushButton *Command7 = nullptr;    // "New"
    QPushButton *Command4 = nullptr;    // "Edit"
    QPushButton *cmdDeleteTT = nullptr; // "Delete"
    QPushButton *cmdListTT = nullptr;   // "List"
    QPushButton *Command9 = nullptr;   // the e-alarm switch
    QPushButton *Command10 = nullptr;  // mirror of the main menu's alarm switch
    QTimer *Timer1 = nullptr;          // the e-alarm timer, 740 ms
    QPushButton *Command1 = nullptr;  // "Details"
    QPushButton *Command3 = nullptr;  // "Main Menu"
    QPushButton *Command2 = nullptr;  // "Edit Stocks"
    QPushButton *Command5 = nullptr;  // "Setup Alarm"
    QPushButton *Command6 = nullptr;  // "Hide"
    QPushButton *Command11 = nullptr; // "Exit"
    QLabel *Image1 = nullptr;         // hint picture
    QLabel *lblExplain = nullptr;
    ClickLabel *Image3 = nullptr;     // help of the switch
    ClickLabel *imgHELP = nullptr;
    StatusPanels *sbStatusBar = nullptr;

    void cmdOk_Click();
    void cmdReset_Click();
    void cmdListTT_Click();
    void List1_Click();
    void Command7_Click();
    void Command4_Click();
    void cmdDeleteTT_Click();
    void Command9_Click();
    void Timer1_Timer();

    void RefreshAlarmList();
    void DispatchEAlarms();
    // The switch off: caption, colour, timer.
    void switchOff();
    bool switchIsOn() const;

    // The pause between two e-alarms of a dispatch.
    static std::chrono::milliseconds dispatchPause();
    static void setDispatchPause(std::chrono::milliseconds pause);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Selects a list entry and runs the selection.
    void selectEntry(int row);
    // "Edit" and "Delete" without a selection; false when the action stops.
    bool pickDefault(const QString &selectText, const QString &emptyQuestion);
    void showMessageWindow();
    void closeSendingWindow();
    void explainOver(QWidget *target, QLabel *label, const QString &text, const char *hint = nullptr);

    FocusTint *m_tint = nullptr;
    QHash<QObject *, std::function<void()>> m_hover;
    bool m_dispatching = false;
    KeepAlive m_keepAlive{this};
};
