#pragma once
// A real mail server for the tests: Postfix (from the distribution) with
// Dovecot checking the logins, run from a private configuration folder on
// two free loopback ports, as a provider runs them: STARTTLS required before
// any login (port 587 terms) and TLS from the first byte (port 465 terms).
// Mail for example.org lands in Maildirs; the server logs the whole
// dialogue with 127.0.0.1. The constructor starts both programs, the
// destructor stops them again (through their own stop commands, which end
// only the masters started here).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

struct PostfixOptions
{
    QString certFile; // the server's certificate and key (PEM)
    QString keyFile;
    QString user;     // the one login Dovecot accepts
    QString password;
    int endOfDataSleep = 0; // seconds the server takes to answer the end of a message
};

class PostfixServer
{
public:
    explicit PostfixServer(const PostfixOptions &options);
    ~PostfixServer();
    PostfixServer(const PostfixServer &) = delete;
    PostfixServer &operator=(const PostfixServer &) = delete;

    // Whether Postfix and Dovecot are installed here (scripts/setup
    // installs them).
    static bool installed();

    bool isRunning() const { return m_running; }
    QString startError() const { return m_error; }
    quint16 startTlsPort() const { return m_startTlsPort; }
    quint16 tlsPort() const { return m_tlsPort; }
    // Every message delivered so far, as stored, for the mailbox of local
    // part box ("friend", "jorg" for jörg).
    QList<QByteArray> messages(const QString &box) const;
    // What the server logged.
    QByteArray log() const;

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool run(const QString &program, const QStringList &arguments);
    QTemporaryDir m_dir;
    quint16 m_startTlsPort = 0;
    quint16 m_tlsPort = 0;
    bool m_running = false;
    bool m_dovecot = false;
    QString m_error;
};
