#pragma once
// The e-alarm setup window: SMTP settings, the e-alarm list, the e-alarm
// switch and the dispatch of the e-alarms when a price alarm fires.
//
//   control          | caption                | role
//   txtServName      | "SMTP server"          | the SMTP server's name or address
//   txtServPort      | "SMTP server port number" | the port; typing it picks its usual security
//   txtMailName      | "Your e-mail address"  | the sender of every e-alarm
//   optNone/optStartTls/optTls | "None" / "STARTTLS" / "SSL/TLS" | connection security
//   txtUser          | "User name (empty: no login)" | the login
//   txtPassword      | "Password"             | the login's password, masked
//   txtCaFile        | "Certificate authority file (optional)" | a private server's CA
//   lblPasswordPlace |                        | says where the password is kept
//   cmdOk            | "Save"                 | writes the SMTP settings
//   cmdReset         | "Reset"                | empties server, port and address
//   List1            |                        | the saved e-alarms, at most ten
//   Command7         | "New"                  | opens the message window for a new e-alarm
//   Command4         | "Edit"                 | opens the selected e-alarm in the message window
//   cmdDeleteTT      | "Delete"               | moves the selected e-alarm to the trash
//   cmdListTT        | "List"                 | reloads the list
//   Command9         | "E-Alarm OFF" / "E-Alarm ON" | the e-alarm switch
//   Timer1           |                        | the e-alarm timer (740 ms): blinks and dispatches
//   Command10        | "Alarm is off" / "Alarm is ON" | presses the main menu's alarm switch
//   Command1         | "Details"              | main menu, then its "Details"
//   Command3         | "Main Menu"            | shows the main menu
//   Command2         | "Edit Stocks"          | the main menu's "Edit Stocks"
//   Command5         | "Setup Alarm"          | the main menu's "Setup Alarm"
//   Command6         | "Hide"                 | minimises this window
//   Command11        | "Exit"                 | "Exit Valquor?"
//   Image3, imgHELP  | help icons             | open the switch's and the window's help pages
//   lblFILENAME      | hidden                 | the selected e-alarm file
//   lblSavedstatus   | hidden                 | "SAVED" when the settings were complete at load
#include "ui/ClickLabel.h"
#include "ui/FocusTint.h"
#include "ui/FormBase.h"
#include "ui/HelpIcon.h"
#include "ui/StatusPanels.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/KeepAlive.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QHash>
#include <QTimer>

#include <chrono>
#include <functional>

class ClickLabel;
class FocusTint;
class frmMailSender;
class frmSENDEALARM;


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
    QRadioButton *optNone = nullptr;     // security: none
    QRadioButton *optStartTls = nullptr; // security: STARTTLS
    QRadioButton *optTls = nullptr;      // security: SSL/TLS from the first byte
    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPassword = nullptr;    // masked
    QLineEdit *txtCaFile = nullptr;      // optional certificate authority file
    QLabel *lblPasswordPlace = nullptr;  // where the password is kept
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
    HelpIcon *Image3 = nullptr;       // help of the switch
    HelpIcon *imgHELP = nullptr;
    StatusPanels *sbStatusBar = nullptr;

    void cmdOk_Click();
    // The chosen security as stored: "none", "starttls" or "tls".
    QString security() const;
    void setSecurity(const QString &name);
    void cmdReset_Click();
    void cmdListTT_Click();
    void List1_Click();
    void Command7_Click();
    void Command4_Click();
    void cmdDeleteTT_Click();
    void Command9_Click();
    void Timer1_Timer();

    void RefreshAlarmList();
    // The message window and the sending window this window drives, created
    // when needed and followed through their signals.
    frmMailSender *mailWindow();
    frmSENDEALARM *sendingWindow();
    void DispatchEAlarms();
    // The switch off: caption, colour, timer.
    void switchOff();
    bool switchIsOn() const;
    // Sets the switch and draws its caption; the timer is left as it is.
    void setSwitch(bool on);

    // The pause between two e-alarms of a dispatch.
    static std::chrono::milliseconds dispatchPause();
    static void setDispatchPause(std::chrono::milliseconds pause);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    // One of the main menu's hint icons, by the name of its holder.
    static QPixmap hintPicture(const char *holder);
    // Selects a list entry and runs the selection.
    void selectEntry(int row);
    // "Edit" and "Delete" without a selection; false when the action stops.
    bool pickDefault(const QString &selectText, const QString &emptyQuestion);
    void showMessageWindow();
    // A broken connection during a send: the e-alarm windows go and come
    // back fresh, the main menu carries the error, the switch is refused.
    void recoverFromSendFailure(const QString &description);
    void closeSendingWindow();
    void explainOver(QWidget *target, QLabel *label, const QString &text, const char *hint = nullptr);

    void showPasswordPlace(PasswordPlace place);

    FocusTint *m_tint = nullptr;
    bool m_switchOn = false;
    bool m_settingsComplete = false; // shown as "SAVED" in lblSavedstatus
    bool m_securityChosen = false; // the user picked a security himself
    QHash<QObject *, std::function<void()>> m_hover;
    bool m_dispatching = false;
    KeepAlive m_keepAlive{this};
};
