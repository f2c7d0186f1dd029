#pragma once
// The e-alarm's own SMTP client: HELO, MAIL FROM, RCPT TO, DATA, QUIT over a
// plain TCP connection, no authentication. Everything runs on the user
// interface thread: a reply wait pumps events until the reply arrives.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>

class QTcpSocket;

namespace Mail {

// "ddd, dd mmm yyyy hh:mm:ss  +0200" with the locale's short day and month
// names; the zone text is fixed.
QString dateText(const QDateTime &when);

// The text that follows DATA: the ten header lines, an empty line and the
// body, ending in CR LF "." (the command sender adds the last CR LF). Body
// line ends become CR LF and body lines that begin with "." are doubled, so
// no body line can end the message early.
QString messageText(const QString &date, const QString &sender, const QString &to,
                    const QString &subject, const QString &body);

// Dispatch body: the e-alarm's own text, then ":</p>" and the alarm text.
QString dispatchBody(const QString &body, const QString &alarmText);

} // namespace Mail

class SmtpClient : public QObject
{
    Q_OBJECT
public:
    explicit SmtpClient(QObject *parent = nullptr);
    ~SmtpClient() override;

    // Connection settings (the message window fills them when it loads).
    QString Servername;
    QString Serverport;
    QString mailtext;
    QString Security; // "none", "starttls", "tls"; empty = none
    QString User;     // empty: no login
    QString Password;
    QString CaFile;   // a certificate authority to trust besides the system's

    // The message of the next SendEmail.
    QString EmailTo;
    QString EmailSubject;
    QString EmailDate;
    QString EmailBody;
    QString EmailMessage;

    // The latest data from the server; every arrival replaces it.
    QString Response;

    QTcpSocket *socket() const { return m_socket; }

    // How long a reply wait lasts before it gives up.
    static std::chrono::milliseconds replyWait();
    static void setReplyWait(std::chrono::milliseconds wait);

    // True while any send of the program runs (one at a time).
    static bool sending();

    // Runs the whole dialogue for EmailMessage. Answers false, after telling
    // the user, when the send was refused before anything went out: another
    // send still running, a line break in an address or the subject, or a
    // port outside 1..65535.
    bool SendEmail();
    void WaitFor(const QString &ResponseCode);
    void Replay(const QString &StrBuff);

    // This computer's name for HELO.
    static QString hostName();

signals:
    void statusChanged(const QString &text);
    void busyChanged(bool busy);
    // The connection failed or broke off before the dialogue was done.
    void socketError(const QString &description);

private:
    void readArrived();
    void errorArrived();
    // Pumps events until something arrives or the deadline passes.
    void pumpOnce(qint64 remainingMs);
    QString refusal() const;

    QTcpSocket *m_socket = nullptr;
    bool m_quitSent = false;
};
