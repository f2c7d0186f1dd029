#pragma once
// The run-wide marks of the e-alarm: how the latest e-alarm send went, with
// its status text, and whether the e-alarm is disabled for the rest of the
// run. They outlive the e-alarm windows; the main menu shows them (its
// caption, status panel 1 and the tooltip of "Setup E-Alarm").
#include <QObject>
#include <QString>

// The main menu's caption after a send and after a broken connection.
inline const QString kAfterSendCaption = QStringLiteral("Valquor                          MAIN MENU");
inline const QString kErrorSendingCaption = QStringLiteral("Error sending the EAlarm");

class EAlarmMarks : public QObject
{
    Q_OBJECT
public:
    enum class Mark {
        Sent,      // an e-alarm of a dispatch went out
        SendError, // the connection broke during a send
        Disabled,  // the switch refuses to come on for the rest of the run
    };

    static EAlarmMarks &instance();

    bool sent() const { return m_sent; }
    bool sendError() const { return m_sendError; }
    bool disabled() const { return m_disabled; }
    // The status text that came with the latest send mark.
    QString status() const { return m_status; }

    // The one way to set a mark; the send marks carry their status text.
    void record(Mark mark, const QString &status = QString());

    // A new run: no marks (the program's start, and each test).
    void clear();

signals:
    void marked(EAlarmMarks::Mark mark);

private:
    bool m_sent = false;
    bool m_sendError = false;
    bool m_disabled = false;
    QString m_status;
};
