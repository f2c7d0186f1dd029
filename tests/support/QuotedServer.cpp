/*
 * Runs the quoted helper as a child process on a system-chosen port and learns that port from its
 * PORT line. When asked, it also points an app folder's services.inf at that port. The child
 * reports requests, headers, symbols and connection counts as tagged stdout lines, which drain()
 * sorts into the lists the accessors return.
 */
#include "QuotedServer.h"

#include "util/IniFile.h"

#include <QDeadlineTimer>
#include <QFile>

#include <csignal>
#include <sys/types.h>

QuotedServer::QuotedServer(const QString &appFolder, const QByteArray &prices,
                           const QStringList &switches)
{
    QStringList args{QStringLiteral("--port"), QStringLiteral("0")};
    // The prices go into the private temporary folder and are passed by path.
    if (!prices.isEmpty())
        args << QStringLiteral("--prices") << writeTemp(m_dir, QStringLiteral("prices.csv"), prices);
    args << switches;
    m_process.setProgram(QStringLiteral(VALQUOR_QUOTED_PATH));
    m_process.setArguments(args);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Waits for lines until the 10 s deadline; output that ends without a PORT line leaves
        // m_port at 0.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("PORT ")) {
            m_port = quint16(line.mid(5).toUInt());
            break;
        }
    }
    if (m_port > 0 && !appFolder.isEmpty())
        IniFile::writeString(appFolder + QStringLiteral("/services.inf"), QStringLiteral("hosts"),
                             QStringLiteral("QuoteHost"), host());
}

QuotedServer::~QuotedServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(3000)) {
            ::kill(pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished(3000);
        }
    }
}

QString QuotedServer::host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QString QuotedServer::writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void QuotedServer::drain()
{
    // A zero wait takes in output that is already available without blocking.
    m_process.waitForReadyRead(0);
    while (m_process.canReadLine()) {
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("REQ "))
            m_requests << QString::fromLatin1(line.mid(4));
        else if (line.startsWith("HDR "))
            m_headers << QString::fromLatin1(line.mid(4));
        else if (line.startsWith("SYM "))
            m_symbols << QString::fromUtf8(line.mid(4));
        else if (line.startsWith("CONN "))
            m_connections = line.mid(5).toInt();
    }
}

QStringList QuotedServer::requests()
{
    drain();
    return m_requests;
}

int QuotedServer::connections()
{
    drain();
    return m_connections;
}

QStringList QuotedServer::requestHeaders()
{
    drain();
    return m_headers;
}

QStringList QuotedServer::symbols()
{
    drain();
    return m_symbols;
}
