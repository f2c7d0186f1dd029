#pragma once
// The small window shown while e-alarms are sent.
//
//   control        | "caption"                 | role
//   headingLabel   | "NOW SENDING E-ALARM TO:" | yellow top line
//   recipientLabel | "E-ALARM"                 | green: the recipient being sent to
//   statusLabel    |                           | red: the send's status
//   pictureLabel   |                           | the window's picture
//   stopButton     | "STOP"                    | closes the window, which ends the sending
//   displayTimer   |                           | display timer (300 ms)
#include "ui/FormBase.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>

class SendingWindow : public FormBase
{
    Q_OBJECT
public:
    explicit SendingWindow(QWidget *parent = nullptr);
    void load() override;
    void activated() override;
    void unloading() override;

    QLabel *headingLabel = nullptr;   // yellow top line
    QLabel *recipientLabel = nullptr; // green: the recipient
    QLabel *statusLabel = nullptr;    // red: the status
    QLabel *pictureLabel = nullptr;
    QPushButton *stopButton = nullptr; // STOP
    QTimer *displayTimer = nullptr;    // display timer, 300 ms

    // The window's picture; the setup window's switch hint shows it too.
    static QPixmap picture();

    void stopSending();
    void showProgress();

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
