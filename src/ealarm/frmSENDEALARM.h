#pragma once
// The small window shown while e-alarms are sent.
//
//   control | caption                    | role
//   Label1  | "NOW SENDING E-ALARM TO:"  | yellow top line
//   Label3  | "E-ALARM"                  | green: the recipient being sent to
//   Label2  |                            | red: the send's status
//   Image1  |                            | the window's picture
//   Command1| "STOP"                     | closes the window, which ends the sending
//   Timer1  |                            | display timer (300 ms)
#include "ui/FormBase.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>

class frmSENDEALARM : public FormBase
{
    Q_OBJECT
public:
    explicit frmSENDEALARM(QWidget *parent = nullptr);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    QLabel *Label1 = nullptr; // yellow top line
    QLabel *Label3 = nullptr; // green: the recipient
    QLabel *Label2 = nullptr; // red: the status
    QLabel *Image1 = nullptr;
    QPushButton *Command1 = nullptr; // STOP
    QTimer *Timer1 = nullptr;        // display timer, 300 ms

    // The window's picture; the setup window's switch hint shows it too.
    static QPixmap picture();

    void Command1_Click();
    void Timer1_Timer();

    // What the display timer shows: the status and the recipient of the
    // e-alarm being sent, none while no message window exists. The setup
    // window, which sends, tells it where to look.
    struct Progress
    {
        QString status;
        QString recipient;
    };
    void setProgressSource(std::function<std::optional<Progress>()> source);

signals:
    // Closed by any path: the sending ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();

    std::function<std::optional<Progress>()> m_progress;
};
