#pragma once
// A real SMTP server on 127.0.0.1 for the tests: aiosmtpd (Debian's
// python3-aiosmtpd, run by /usr/bin/python3) storing every delivered message
// in a maildir and noting what happened in a log. Started on a free port by
// the constructor, stopped (by the PID it started) in the destructor.
//
// Options (all off by default, which gives a plain server on port 25 terms:
// no TLS, no login, every message accepted):
//   tls              None; StartTls: offers STARTTLS (tls_context);
//                    Implicit: TLS from the first byte (ssl_context), as on
//                    port 465.
//   certFile/keyFile the server's certificate and key (PEM) for StartTls and
//                    Implicit; TestCa makes good, wrong-name and untrusted ones.
//   requireStartTls  StartTls only: every command but EHLO, NOOP, QUIT and
//                    STARTTLS is refused before the handshake (530).
//   user/password    a non-empty user makes the server offer AUTH (PLAIN and
//                    LOGIN) and accept exactly this pair; AUTH is offered on a
//                    secured line only, except with Implicit TLS where the line
//                    is secure from the start. An empty user offers no AUTH.
//   authRequired     MAIL is refused (530) until the client has logged in.
//   excludeMechanisms AUTH mechanisms not to offer, e.g. {"PLAIN"}.
//
// events() answers what the server noted, oldest first, one JSON object each:
//   {"event":"ehlo", "name":<greeting name>, "tls":<line secured>}
//   {"event":"helo", "name":<greeting name>, "tls":...}
//   {"event":"auth", "mechanism":"PLAIN"|"LOGIN", "login":<user>, "ok":<accepted>,
//    "tls":<line secured>}
//   {"event":"message", "helo":..., "from":<MAIL FROM address>, "to":[<RCPT TO
//    addresses>], "tls":..., "login":<logged-in user or null>}
//   {"event":"quit"}
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct SmtpServerOptions
{
    enum class Tls { None, StartTls, Implicit };
    Tls tls = Tls::None;
    QString certFile;
    QString keyFile;
    bool requireStartTls = false;
    QString user;
    QString password;
    bool authRequired = false;
    QStringList excludeMechanisms;
};

class SmtpServer
{
public:
    explicit SmtpServer(const SmtpServerOptions &options = {});
    ~SmtpServer();
    SmtpServer(const SmtpServer &) = delete;
    SmtpServer &operator=(const SmtpServer &) = delete;

    // False when the server did not come up (aiosmtpd missing, bad options);
    // the server's own words are then in startError().
    bool isRunning() const { return m_running; }
    QString startError() const { return m_startError; }
    quint16 port() const { return m_port; }
    // The delivered messages as stored, oldest first.
    QList<QByteArray> messages() const;
    // What the server noted (see above), oldest first.
    QList<QJsonObject> events() const;
    // The events of one kind ("auth", "message", ...).
    QList<QJsonObject> events(const QString &kind) const;

private:
    // The maildir must not exist yet: the server creates its sub-folders then.
    QString maildir() const { return m_dir.path() + QStringLiteral("/maildir"); }
    QString logFile() const { return m_dir.path() + QStringLiteral("/events.log"); }
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_startError;
};

// A free TCP port on 127.0.0.1 at the time of the call.
quint16 freeLocalPort();
