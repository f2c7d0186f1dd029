#include "BlockingHttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

constexpr qint64 kMaxLine = 8 * 1024;
constexpr int kMaxHeaderLines = 100;

struct Target
{
    QString authority; // "host" or "host:port", as given
    QString host;
    quint16 port = 80;
    QByteArray path; // request target, sent as given
};

// Splits "http://host[:port]/path?query" without re-encoding the path: the
// request target goes out exactly as the caller wrote it, so it must already
// be plain printable ASCII.
bool parseUrl(const QString &url, Target *t)
{
    static const QString scheme = QStringLiteral("http://");
    if (!url.startsWith(scheme, Qt::CaseInsensitive))
        return false;
    QString rest = url.mid(scheme.size());
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest.truncate(hash);
    qsizetype cut = rest.size();
    for (const QChar c : {QChar(u'/'), QChar(u'?')}) {
        const qsizetype i = rest.indexOf(c);
        if (i >= 0 && i < cut)
            cut = i;
    }
    t->authority = rest.left(cut);
    QString path = rest.mid(cut);
    if (path.isEmpty() || path.startsWith(u'?'))
        path.prepend(u'/');
    for (const QChar c : path) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    t->path = path.toLatin1();
    if (t->authority.isEmpty() || t->authority.contains(u'@'))
        return false;
    const QUrl parsed(scheme + t->authority + u'/', QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || parsed.port(80) <= 0)
        return false;
    t->host = parsed.host();
    t->port = quint16(parsed.port(80));
    return true;
}

// One request/response exchange on a socket, either blocking the thread
// (waitFor*) or pumping the event queue while it waits.
class Exchange
{
public:
    Exchange(QTcpSocket &s, QDeadlineTimer deadline, bool pump)
        : m_s(s), m_deadline(deadline), m_pump(pump)
    {
    }

    bool connect()
    {
        while (m_s.state() != QAbstractSocket::ConnectedState) {
            if (m_s.state() == QAbstractSocket::UnconnectedState || expired())
                return false;
            if (m_pump)
                pumpOnce();
            else if (!m_s.waitForConnected(remaining()))
                return m_s.state() == QAbstractSocket::ConnectedState;
        }
        return true;
    }

    bool send(const QByteArray &bytes)
    {
        if (m_s.write(bytes) != bytes.size())
            return false;
        while (m_s.bytesToWrite() > 0) {
            if (m_s.state() != QAbstractSocket::ConnectedState || expired())
                return false;
            if (m_pump)
                pumpOnce();
            else if (!m_s.waitForBytesWritten(remaining()))
                return m_s.bytesToWrite() == 0;
        }
        return true;
    }

    // Waits until more bytes than are buffered now arrive; false on time-out
    // or when the peer closed the connection.
    bool waitMore()
    {
        const qint64 before = m_s.bytesAvailable();
        while (m_s.bytesAvailable() == before) {
            if (m_s.state() != QAbstractSocket::ConnectedState || expired())
                return false;
            if (m_pump)
                pumpOnce();
            else if (!m_s.waitForReadyRead(remaining()))
                return m_s.bytesAvailable() > before;
        }
        return true;
    }

    bool readLine(QByteArray *line)
    {
        while (!m_s.canReadLine()) {
            if (m_s.bytesAvailable() > kMaxLine || !waitMore())
                return false;
        }
        *line = m_s.readLine(kMaxLine + 1);
        if (!line->endsWith('\n'))
            return false;
        line->chop(line->endsWith("\r\n") ? 2 : 1);
        ++m_received;
        return true;
    }

    bool readBytes(QByteArray *out, qint64 n)
    {
        while (n > 0) {
            if (m_s.bytesAvailable() == 0 && !waitMore())
                return false;
            const QByteArray part = m_s.read(n);
            out->append(part);
            n -= part.size();
        }
        return true;
    }

    // Reads until the peer closes; false on time-out, error or over limit.
    bool readToClose(QByteArray *out, qint64 limit)
    {
        for (;;) {
            out->append(m_s.readAll());
            if (out->size() > limit)
                return false;
            if (!waitMore() && m_s.bytesAvailable() == 0) {
                return m_s.state() != QAbstractSocket::ConnectedState
                       && m_s.error() == QAbstractSocket::RemoteHostClosedError;
            }
        }
    }

    bool expired() const { return m_deadline.hasExpired(); }
    // Whether any line of an answer arrived.
    bool answered() const { return m_received > 0; }

private:
    int remaining() const { return int(qMax<qint64>(1, m_deadline.remainingTime())); }

    void pumpOnce()
    {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&m_s, &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&m_s, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&m_s, &QTcpSocket::bytesWritten, &loop, &QEventLoop::quit);
        QObject::connect(&m_s, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&m_s, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&m_s, &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
        timer.start(remaining());
        loop.exec();
    }

    QTcpSocket &m_s;
    QDeadlineTimer m_deadline;
    bool m_pump;
    int m_received = 0;
};

struct Head
{
    QByteArray statusLine;
    int status = 0;
    bool http11 = false;
    QList<QByteArray> lines; // header lines as received
    QByteArray value(const QByteArray &name) const
    {
        for (const QByteArray &l : lines) {
            const qsizetype colon = l.indexOf(':');
            if (colon > 0 && l.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return l.mid(colon + 1).trimmed();
        }
        return {};
    }
};

bool readHead(Exchange &x, Head *head)
{
    for (;;) {
        QByteArray line;
        if (!x.readLine(&line) || !line.startsWith("HTTP/1."))
            return false;
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        const int status = parts.size() >= 2 ? parts.at(1).toInt(&ok) : 0;
        if (!ok || status < 100 || status > 999)
            return false;
        head->statusLine = line;
        head->status = status;
        head->http11 = !line.startsWith("HTTP/1.0");
        head->lines.clear();
        for (;;) {
            if (!x.readLine(&line))
                return false;
            if (line.isEmpty())
                break;
            if (head->lines.size() >= kMaxHeaderLines)
                return false;
            head->lines << line;
        }
        // An interim answer (100 Continue) is followed by the real one.
        if (status >= 200 || status == 101)
            return true;
    }
}

bool readChunked(Exchange &x, QByteArray *body, qint64 limit)
{
    for (;;) {
        QByteArray line;
        if (!x.readLine(&line))
            return false;
        const qsizetype semi = line.indexOf(';');
        bool ok = false;
        const qint64 size = (semi >= 0 ? line.left(semi) : line).trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || body->size() + size > limit)
            return false;
        if (size == 0)
            break;
        QByteArray crlf;
        if (!x.readBytes(body, size) || !x.readLine(&crlf) || !crlf.isEmpty())
            return false;
    }
    // Trailer lines up to the empty line.
    for (int i = 0; i <= kMaxHeaderLines; ++i) {
        QByteArray line;
        if (!x.readLine(&line))
            return false;
        if (line.isEmpty())
            return true;
    }
    return false;
}

QTcpSocket *openSocket(const Target &t)
{
    auto *s = new QTcpSocket(QCoreApplication::instance());
    s->setProxy(QNetworkProxy::NoProxy);
    // Bounded buffer: a flood is read piece by piece, never into memory whole.
    s->setReadBufferSize(64 * 1024);
    s->connectToHost(t.host, t.port);
    return s;
}

QByteArray requestFor(const Target &t)
{
    return "GET " + t.path + " HTTP/1.1\r\nHost: " + t.authority.toLatin1()
           + "\r\nUser-Agent: Valquor\r\nAccept: */*\r\nCache-Control: no-cache\r\n"
             "Pragma: no-cache\r\nConnection: keep-alive\r\n\r\n";
}

} // namespace

BlockingHttpClient::BlockingHttpClient() = default;
BlockingHttpClient::~BlockingHttpClient()
{
    delete m_kept.data();
}

QString BlockingHttpClient::get(const QString &url)
{
    bool ok = false;
    const QByteArray body = fetch(url, &ok);
    // Quote answers are text: anything with NUL bytes is not one.
    if (!ok || body.contains('\0'))
        return {};
    return QString::fromLocal8Bit(body);
}

QByteArray BlockingHttpClient::fetch(const QString &url, bool *ok)
{
    *ok = false;
    Target t;
    if (!parseUrl(url, &t))
        return {};
    const QDeadlineTimer deadline(timeoutMs);

    for (int attempt = 0; attempt < 2; ++attempt) {
        bool reused = false;
        if (m_kept && m_keptAuthority == t.authority
            && m_kept->state() == QAbstractSocket::ConnectedState && m_kept->bytesAvailable() == 0) {
            // Lets the socket notice a close (or stray bytes) since last use.
            m_kept->waitForReadyRead(0);
            reused = m_kept->state() == QAbstractSocket::ConnectedState
                     && m_kept->bytesAvailable() == 0;
        }
        if (!reused) {
            delete m_kept.data();
            m_kept = openSocket(t);
            m_keptAuthority = t.authority;
            ++m_connections;
        }
        std::unique_ptr<QTcpSocket> socket(m_kept.data());
        m_kept = nullptr;
        Exchange x(*socket, deadline, false);
        Head head;
        if (!x.connect() || !x.send(requestFor(t)) || !readHead(x, &head)) {
            // A kept connection the server had closed meanwhile: once more
            // on a fresh one.
            if (reused && !x.answered() && !x.expired())
                continue;
            return {};
        }
        if (head.status < 200 || head.status > 299)
            return {};

        QByteArray body;
        bool keep = head.http11 ? head.value("Connection").toLower() != "close"
                                : head.value("Connection").toLower() == "keep-alive";
        bool bodyOk = false;
        if (head.status == 204 || head.status == 304) {
            bodyOk = true;
        } else if (head.value("Transfer-Encoding").toLower().contains("chunked")) {
            bodyOk = readChunked(x, &body, maxBodyBytes);
        } else if (!head.value("Content-Length").isEmpty()) {
            bool numOk = false;
            const qint64 length = head.value("Content-Length").toLongLong(&numOk);
            bodyOk = numOk && length >= 0 && length <= maxBodyBytes && x.readBytes(&body, length);
        } else {
            keep = false;
            bodyOk = x.readToClose(&body, maxBodyBytes);
        }
        if (!bodyOk)
            return {};
        if (keep && socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0)
            m_kept = socket.release();
        *ok = true;
        return body;
    }
    return {};
}

QString BlockingHttpClient::probeHeaders(const QString &url)
{
    Target t;
    if (!parseUrl(url, &t))
        return {};
    ++m_connections;
    std::unique_ptr<QTcpSocket> socket(openSocket(t));
    Exchange x(*socket, QDeadlineTimer(probeTimeoutMs), true);
    Head head;
    if (!x.connect() || !x.send(requestFor(t)) || !readHead(x, &head))
        return {};
    QList<QByteArray> lines{head.statusLine};
    lines << head.lines;
    return QString::fromLatin1(lines.join("\r\n"));
}
