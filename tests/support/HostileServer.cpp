/*
 * Runs a loopback TCP server whose acceptor thread gives each accepted connection its own worker
 * thread. The worker reads the request headers, appends them to the shared record under the mutex,
 * then hands a Peer to the test's script. The destructor raises the stop flag and joins every
 * thread. Two free functions read /proc for memory and per-thread CPU time.
 */
#include "HostileServer.h"

#include <QDir>
#include <QFile>

#include <pthread.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

bool HostileServer::Peer::send(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (m_stop->load())
            return false;
        pollfd p{m_fd, POLLOUT, 0};
        // The 100 ms poll timeout lets the loop recheck the stop flag while the client is not
        // reading; a timeout or a poll error simply retries.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return rather than a
        // SIGPIPE that would end the test process.
        const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void HostileServer::Peer::sendForever(const QByteArray &bytes)
{
    while (send(bytes)) {
    }
}

HostileServer::HostileServer(Script script)
    : m_script(std::move(script))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zero-initialised sin_port asks the system for a free port, and getsockname reads back
    // which one; on any failure m_port stays 0 and no acceptor starts.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 16) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return;
    m_port = ntohs(a.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

HostileServer::~HostileServer()
{
    // Raising the flag first lets the acceptor and each Peer::send leave their loops within their
    // poll timeouts, so the joins can return.
    m_stop = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    // Only the acceptor appends to m_workers, so the vector is read here only after that thread
    // has been joined.
    for (std::thread &t : m_workers)
        t.join();
    ::close(m_listen);
}

QByteArray HostileServer::url(const QByteArray &path) const
{
    return "http://127.0.0.1:" + QByteArray::number(m_port) + path;
}

QByteArray HostileServer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

HostileServer::Script HostileServer::fixed(const QByteArray &answer)
{
    return [answer](Peer &peer) { peer.send(answer); };
}

void HostileServer::acceptLoop()
{
    ::pthread_setname_np(::pthread_self(), kServerThreadName);
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        ++m_connections;
        m_workers.emplace_back([this, fd] { serve(fd); });
    }
}

void HostileServer::serve(int fd)
{
    ::pthread_setname_np(::pthread_self(), kServerThreadName);
    Peer peer;
    peer.m_fd = fd;
    peer.m_stop = &m_stop;
    // The request's headers, then the script.
    while (!m_stop && !peer.m_request.contains("\r\n\r\n") && peer.m_request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        peer.m_request.append(buffer, n);
    }
    {
        QMutexLocker lock(&m_mutex);
        m_received += peer.m_request;
    }
    // The script runs only on complete headers; a stop, the size cap or a closed connection skips
    // it.
    if (peer.m_request.contains("\r\n\r\n"))
        m_script(peer);
    ::close(fd);
}

qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // The second statm field is the resident page count; for example, 2000 pages of 4096 bytes
    // give 8192000. An unreadable file answers 0.
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

QMap<QString, qint64> cpuMillisecondsByThread()
{
    // The server's own threads send as fast as the client takes: only the
    // client's threads (the test's and Qt's) count.
    QMap<QString, qint64> byThread;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        // The thread name sits in parentheses and may itself contain spaces or ')', so the last
        // ')' marks its end.
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QString name = QString::fromLatin1(stat.mid(open + 1, close - open - 1));
        if (name == QLatin1String(kServerThreadName))
            continue;
        // After the name: state, then 10 fields, then utime and stime.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        // Indexes 11 and 12 are utime and stime in clock ticks; for example, 150 ticks at 100 per
        // second give 1500 ms.
        const qint64 used = (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000 / ticks;
        byThread[name + QLatin1Char('/') + tid] += used;
    }
    return byThread;
}
