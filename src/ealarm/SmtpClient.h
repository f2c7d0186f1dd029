#pragma once
// The e-alarm's own SMTP client. It greets with EHLO (HELO when the server
// refuses it), can secure the line with STARTTLS or speak TLS from the first
// byte, logs in with AUTH PLAIN or LOGIN, and then sends one message: MAIL
// FROM, RCPT TO, DATA, QUIT. Certificates are always checked against the
// system's trust store (plus an optional authority file) and the server's
// name. Everything runs on the user interface thread: a reply wait pumps
// events until the reply arrives.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QHostAddress;
class QSslSocket;
class QTcpSocket;

namespace Mail {

// "Sat, 12 Dec 2026 15:04:05 -0500": English day and month names and the
// true offset of the given time from UTC, as the mail standard wants them.
QString dateText(const QDateTime &when);

// A fresh "<unique@domain>" for the Message-ID header; the domain is the
// sender address's.
QString newMessageId(const QString &sender);

// A header value as it may travel: plain when it is ASCII, folded at its
// blanks so that no line passes 78 characters where a blank allows it (used:
// the characters before the value on its first line, "Subject: " and the
// like); otherwise UTF-8 encoded-words of at most 75 characters, one a line.
// ASCII with a run of more than 900 characters without a blank is encoded
// too: no header line may pass 998 octets.
QString headerText(const QString &value, qsizetype used = 0);

// Body bytes in quoted-printable: lines of at most 76 characters, CR LF line
// ends kept as hard breaks, bytes outside printable ASCII as =XX.
QByteArray quotedPrintable(const QByteArray &bytes);

// The text that follows DATA: the header lines, an empty line and the body
// as UTF-8 in quoted-printable, ending in CR LF "." (the command sender adds
// the last CR LF). Body lines that begin with "." are doubled, so no body
// line can end the message early. The whole text is ASCII.
QString messageText(const QString &date, const QString &sender, const QString &to,
                    const QString &subject, const QString &body,
                    const QString &messageId = QString());

// The body of an e-alarm as HTML: the text escaped, its line breaks kept.
QString htmlBody(const QString &text);

// Dispatch body as HTML: the e-alarm's own text and ":" in the first
// paragraph, then each fired alarm of the alarm text in a paragraph of its own.
QString dispatchBody(const QString &body, const QString &alarmText);

// One server reply: its three-digit code and the text of every line after
// the code and its separator. raw is the reply as received.
struct Reply
{
    QString code;
    QStringList lines;
    QByteArray raw;
};

// Takes the first complete reply off the front of buffer: continuation
// lines ("250-...") up to and including the last line (any line that is not
// a continuation). Nothing is taken while the last line has not arrived
// whole. Lines may end in CR LF or a bare LF.
std::optional<Reply> takeReply(QByteArray &buffer);

// What an EHLO reply offers that the client uses.
struct Capabilities
{
    bool startTls = false;
    bool smtpUtf8 = false; // takes addresses beyond ASCII
    QStringList auth; // mechanisms, upper case
};
// Reads the capability lines of an EHLO reply (its first line is the
// server's greeting and is skipped).
Capabilities capabilities(const QStringList &ehloLines);

// The login mechanism to use: PLAIN when offered, else LOGIN, else empty.
QString loginMechanism(const Capabilities &caps);

// The name to greet with: the host name when it is a fully qualified domain
// name, otherwise the connection's own address as a literal ("[127.0.0.1]",
// "[IPv6:::1]").
QString greetingName(const QString &hostName, const QHostAddress &localAddress);

} // namespace Mail

class SmtpClient : public QObject
{
    Q_OBJECT
public:
    explicit SmtpClient(QObject *parent = nullptr);
    ~SmtpClient() override;

    // Connection settings (the message window fills them before a send).
    QString Servername;
    QString Serverport;
    QString mailtext;
    QString Security; // "none" (or empty), "starttls" or "tls"
    QString User;     // empty: no login
    QString Password;
    QString CaFile;   // a PEM file of authorities to trust beside the system's

    // The message of the next SendEmail.
    QString EmailTo;
    QString EmailSubject;
    QString EmailDate;
    QString EmailBody;
    QString EmailMessage;

    // The latest reply from the server, as received.
    QString Response;

    QTcpSocket *socket() const;

    // How long each reply wait lasts before it gives up: the mail standard's
    // 5 minutes for the greeting and the commands, 2 for the answer to DATA,
    // 10 for the answer to the message text.
    struct ReplyWaits
    {
        std::chrono::milliseconds command = std::chrono::minutes(5);
        std::chrono::milliseconds dataStart = std::chrono::minutes(2);
        std::chrono::milliseconds dataEnd = std::chrono::minutes(10);
    };
    static ReplyWaits replyWaits();
    static void setReplyWaits(const ReplyWaits &waits);
    // The same bound for every step.
    static void setReplyWait(std::chrono::milliseconds wait);
    // A wait longer than this shows itself in the status, second by second.
    static constexpr std::chrono::milliseconds kShowWaitAfter{1000};

    // True while any send of the program runs (one at a time).
    static bool sending();

    // Runs the whole dialogue for EmailMessage. Answers true only when the
    // server accepted the message text. A send refused before anything went
    // out (another send running, a line break in an address or the subject,
    // a port outside 1..65535, a bad security setting) says so and answers
    // false; so does a send the server or the line stopped.
    bool SendEmail();

    // How a reply wait ended.
    enum class Wait { Ok, Refused, TimedOut, Broken };
    // Waits for a complete reply and compares the class of its code (the
    // first digit) with that of ResponseCode: "251" answers "250". A reply of
    // another class ends the wait at once with the improper-code message
    // (naming step when given); no reply within the bound (the command
    // bound when none is given) gives the time-out message; a broken line
    // ends it silently.
    Wait WaitFor(const QString &ResponseCode, const QString &step = QString(),
                 std::optional<std::chrono::milliseconds> bound = std::nullopt);
    void Replay(const QString &StrBuff);

    // This computer's name as the system knows it.
    static QString hostName();

signals:
    void statusChanged(const QString &text);
    void busyChanged(bool busy);
    // The connection failed or broke off before the dialogue was done; sent
    // once, after the send has stopped, with the socket's error text.
    void socketError(const QString &description);

private:
    enum class Mode { Plain, StartTls, Tls };
    struct Hello
    {
        Wait wait = Wait::Ok;
        Mail::Capabilities caps; // empty after HELO
    };

    void readArrived();
    void errorArrived();
    void sslErrorsArrived();
    // Pumps events until something arrives or the deadline passes.
    void pumpOnce(qint64 remainingMs);
    // True once the line can bring no more replies (noting why).
    bool lineIsGone();
    // A reply wait without a message; report() tells the user afterwards.
    Wait expect(const QString &code, std::chrono::milliseconds bound);
    void report(Wait wait, const QString &code, const QString &step);
    // Ends the dialogue after a wait that was not Ok: QUIT after a refusal,
    // QUIT without waiting after a time-out, nothing on a broken line.
    void endDialogue(Wait wait);
    // Addresses beyond ASCII need the server's SMTPUTF8; false (the user
    // told) when it does not offer it.
    bool addressesFit(const Mail::Capabilities &caps, bool *utf8);
    QString refusal() const;
    bool prepareTls(QString *why);
    bool dialogue();
    Hello hello();
    bool startTls(const Mail::Capabilities &caps);
    bool waitEncrypted();
    bool login(const Mail::Capabilities &caps);
    void fail(const QString &text);
    void tlsFailed();
    void closeDialogue(bool waitForGoodbye = true);

    QSslSocket *m_socket = nullptr;
    QByteArray m_buffer;       // received bytes not yet taken as replies
    Mail::Reply m_reply;       // the latest reply that had the expected code
    Mode m_mode = Mode::Plain;
    bool m_quitSent = false;
    bool m_tlsFailed = false;
    QString m_broken;          // the socket's error text once the line broke
    QStringList m_sslProblems; // what the certificate check found
    std::chrono::milliseconds m_bound{0}; // the reply wait running now
};
