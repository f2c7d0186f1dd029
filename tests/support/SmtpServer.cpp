#include "SmtpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

quint16 freeLocalPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

SmtpServer::SmtpServer()
{
    m_port = freeLocalPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                     QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("-c"),
                     QStringLiteral("aiosmtpd.handlers.Mailbox"), maildir()});
    if (!m_process.waitForStarted(5000))
        return;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200)) {
            probe.abort();
            m_running = true;
            return;
        }
        QThread::msleep(50);
    }
}

SmtpServer::~SmtpServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate(); // SIGTERM to the PID started above
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QList<QByteArray> SmtpServer::messages() const
{
    // Maildir names begin "<seconds>.M<microseconds>P..."; order by that time.
    const QDir inbox(maildir() + QStringLiteral("/new"));
    QStringList names = inbox.entryList(QDir::Files);
    const auto stamp = [](const QString &n) {
        const qint64 seconds = n.section(u'.', 0, 0).toLongLong();
        const QString rest = n.section(u'.', 1);
        const qint64 micro = rest.startsWith(u'M') ? rest.mid(1).section(u'P', 0, 0).toLongLong() : 0;
        return seconds * 1000000 + micro;
    };
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return stamp(a) < stamp(b); });
    QList<QByteArray> out;
    for (const QString &n : names) {
        QFile f(inbox.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out << f.readAll();
    }
    return out;
}
