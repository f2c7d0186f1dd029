#pragma once
// The e-alarm setup window: SMTP settings, the e-alarm list, the e-alarm
// switch and the dispatch of the e-alarms when a price alarm fires.
//
//   control                                                     | "caption"                               | role
//   serverBox                                                   | "SMTP server"                           | the SMTP server's name or address
//   portBox                                                     | "SMTP server port number"               | the port; typing it picks its usual security
//   senderBox                                                   | "Your e-mail address"                   | the sender of every e-alarm
//   securityNoneButton/securityStartTlsButton/securityTlsButton | "None" / "STARTTLS" / "SSL/TLS"         | connection security
//   userBox                                                     | "User name (empty: no login)"           | the login
//   passwordBox                                                 | "Password"                              | the login's password, masked
//   caFileBox                                                   | "Certificate authority file (optional)" | a private server's CA
//   passwordPlaceLabel                                          |                                         | says where the password is kept
//   saveSettingsButton                                          | "Save"                                  | writes the SMTP settings
//   resetButton                                                 | "Reset"                                 | empties server, port and address
//   eAlarmList                                                  |                                         | the saved e-alarms, at most ten
//   newButton                                                   | "New"                                   | opens the message window for a new e-alarm
//   editButton                                                  | "Edit"                                  | opens the selected e-alarm in the message window
//   deleteButton                                                | "Delete"                                | moves the selected e-alarm to the trash
//   listButton                                                  | "List"                                  | reloads the list
//   eAlarmSwitchButton                                          | "E-Alarm OFF" / "E-Alarm ON"            | the e-alarm switch
//   eAlarmTimer                                                 |                                         | the e-alarm timer (740 ms): blinks and dispatches
//   alarmSwitchButton                                           | "Alarm is off" / "Alarm is ON"          | presses the main menu's alarm switch
//   detailsButton                                               | "Details"                               | main menu, then its "Details"
//   mainMenuButton                                              | "Main Menu"                             | shows the main menu
//   editStocksButton                                            | "Edit Stocks"                           | the main menu's "Edit Stocks"
//   setupAlarmButton                                            | "Setup Alarm"                           | the main menu's "Setup Alarm"
//   hideButton                                                  | "Hide"                                  | minimises this window
//   exitButton                                                  | "Exit"                                  | "Exit Valquor?"
//   switchHelpIcon, helpIcon                                    | help icons                              | open the switch's and the window's help pages
//   selectedFile                                                | hidden                                  | the selected e-alarm file
//   savedStatus                                                 | hidden                                  | "SAVED" when the settings were complete at load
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
class EAlarmMessageWindow;
class SendingWindow;


class EAlarmSetupWindow : public FormBase
{
    Q_OBJECT
public:
    explicit EAlarmSetupWindow(QWidget *parent = nullptr);
    void load() override;
    void activated() override;
    void unloading() override;

    // Settings area.
    QLineEdit *serverBox = nullptr;
    QLineEdit *portBox = nullptr;
    QLineEdit *senderBox = nullptr;
    QRadioButton *securityNoneButton = nullptr;     // security: none
    QRadioButton *securityStartTlsButton = nullptr; // security: STARTTLS
    QRadioButton *securityTlsButton = nullptr;      // security: SSL/TLS from the first byte
    QLineEdit *userBox = nullptr;
    QLineEdit *passwordBox = nullptr;          // masked
    QLineEdit *caFileBox = nullptr;            // optional certificate authority file
    QLabel *passwordPlaceLabel = nullptr;      // where the password is kept
    QPushButton *saveSettingsButton = nullptr; // "Save"
    QPushButton *resetButton = nullptr;        // "Reset"
    QLabel *settingsExplanation = nullptr;
    QLabel *savedStatus = nullptr; // hidden: "SAVED" or empty

    // List area.
    QListWidget *eAlarmList = nullptr;
    QLabel *selectedFile = nullptr;            // hidden: the selected e-alarm file
    QPushButton *newButton = nullptr;          // "New"
    QPushButton *editButton = nullptr;         // "Edit"
    QPushButton *deleteButton = nullptr;       // "Delete"
    QPushButton *listButton = nullptr;         // "List"
    QPushButton *eAlarmSwitchButton = nullptr; // the e-alarm switch
    QPushButton *alarmSwitchButton = nullptr;  // mirror of the main menu's alarm switch
    QTimer *eAlarmTimer = nullptr;             // the e-alarm timer, 740 ms
    QPushButton *detailsButton = nullptr;      // "Details"
    QPushButton *mainMenuButton = nullptr;     // "Main Menu"
    QPushButton *editStocksButton = nullptr;   // "Edit Stocks"
    QPushButton *setupAlarmButton = nullptr;   // "Setup Alarm"
    QPushButton *hideButton = nullptr;         // "Hide"
    QPushButton *exitButton = nullptr;         // "Exit"
    QLabel *hintIcon = nullptr;                // hint picture
    QLabel *explanation = nullptr;
    HelpIcon *switchHelpIcon = nullptr;       // help of the switch
    HelpIcon *helpIcon = nullptr;
    StatusPanels *statusPanels = nullptr;

    void saveSettings();
    // The chosen security as stored: "none", "starttls" or "tls".
    QString security() const;
    void setSecurity(const QString &name);
    void resetSettings();
    void listEAlarms();
    void selectEAlarm();
    void newEAlarm();
    void editEAlarm();
    void deleteEAlarm();
    void switchEAlarms();
    void eAlarmTick();

    void refreshAlarmList();
    // The message window and the sending window this window drives, created
    // when needed and followed through their signals.
    EAlarmMessageWindow *mailWindow();
    SendingWindow *sendingWindow();
    void dispatchEAlarms();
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
    bool m_settingsComplete = false; // shown as "SAVED" in savedStatus
    bool m_securityChosen = false;   // the user picked a security himself
    QHash<QObject *, std::function<void()>> m_hover;
    bool m_dispatching = false;
    KeepAlive m_keepAlive{this};
};
