#pragma once
// A real SMTP server on 127.0.0.1 for the tests: aiosmtpd storing every
// delivered message in a maildir. Started on a free port by the constructor,
// stopped (by the PID it started) in the destructor.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

class SmtpServer
{
public:
    SmtpServer();
    ~SmtpServer();
    SmtpServer(const SmtpServer &) = delete;
    SmtpServer &operator=(const SmtpServer &) = delete;

    // False when the server did not come up (aiosmtpd missing).
    bool isRunning() const { return m_running; }
    quint16 port() const { return m_port; }
    // The delivered messages as stored, oldest first.
    QList<QByteArray> messages() const;

private:
    // The maildir must not exist yet: the server creates its sub-folders then.
    QString maildir() const { return m_dir.path() + QStringLiteral("/maildir"); }
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
};

// A free TCP port on 127.0.0.1 at the time of the call.
quint16 freeLocalPort();
