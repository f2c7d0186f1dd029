/*
 * Answers whether the session bus runs and whether a name on it has an owner, within a time bound.
 * parse finds the bus address from the environment. answers opens a raw socket to it and sends the
 * start of the authentication handshake. Only a bus that replies in time leads hasService to open
 * Qt's session connection and ask NameHasOwner. The whole probe shares one bound, counted from its
 * start.
 */
#include "SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

namespace SessionBus {

namespace {

// Where the bus listens: the first address of the session we can reach.
struct Address
{
    // For an abstract address this is a name in the abstract socket namespace, not a file.
    QString path;     // a socket file, or an abstract name
    bool abstract = false;
    QString host;     // tcp
    quint16 port = 0;
};

bool parse(Address *out)
{
    const QByteArray env = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (env.isEmpty()) {
        // Where the desktop's bus sits when no address is given.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // Without an address, only an existing $XDG_RUNTIME_DIR/bus counts as a bus.
        if (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus")))
            return false;
        out->path = runtime + QStringLiteral("/bus");
        return true;
    }
    // Entries are split on ';' and tried in order, with values percent-decoded. E.g.
    // "unix:path=/tmp/b" gives path /tmp/b. Unknown transports, and unix entries with neither key,
    // move on to the next entry.
    for (const QString &entry : QString::fromLocal8Bit(env).split(u';', Qt::SkipEmptyParts)) {
        const QString transport = entry.section(u':', 0, 0);
        QHash<QString, QString> keys;
        for (const QString &pair : entry.section(u':', 1).split(u',', Qt::SkipEmptyParts))
            keys.insert(pair.section(u'=', 0, 0), QUrl::fromPercentEncoding(pair.section(u'=', 1).toUtf8()));
        if (transport == u"unix") {
            if (keys.contains(QStringLiteral("path"))) {
                out->path = keys.value(QStringLiteral("path"));
                return true;
            }
            if (keys.contains(QStringLiteral("abstract"))) {
                out->path = keys.value(QStringLiteral("abstract"));
                out->abstract = true;
                return true;
            }
        } else if (transport == u"tcp") {
            // The host defaults to localhost. A missing or unreadable port makes the port 0, and
            // parse then answers false without trying later entries.
            out->host = keys.value(QStringLiteral("host"), QStringLiteral("localhost"));
            out->port = quint16(keys.value(QStringLiteral("port")).toUInt());
            return out->port != 0;
        }
    }
    return false;
}

// Sends the opening of the handshake and waits for any whole answer line.
bool handshake(QIODevice &line, const std::function<bool(int)> &waitForRead, const QElapsedTimer &started,
               qint64 bound)
{
    // A NUL byte, then an AUTH without mechanism: any bus answers with the
    // mechanisms it takes.
    line.write(QByteArray("\0AUTH\r\n", 7));
    // Reads until a whole line has come. Each wait gets only what is left of the bound. E.g. with
    // 1000 ms and a connect of 300 ms, the reply may take at most 700 ms.
    QByteArray answer;
    while (!answer.contains('\n')) {
        const qint64 left = bound - started.elapsed();
        if (left <= 0 || !waitForRead(int(left)))
            return false;
        answer += line.readAll();
    }
    // Any of these replies shows a live bus speaking the protocol; other text answers false.
    return answer.startsWith("REJECTED") || answer.startsWith("OK") || answer.startsWith("ERROR");
}

} // namespace

bool answers(std::chrono::milliseconds wait)
{
    Address a;
    if (!parse(&a))
        return false;
    QElapsedTimer started;
    started.start();
    const qint64 bound = wait.count();
    // parse sets host only for tcp, so a non-empty host picks the TCP socket.
    if (!a.host.isEmpty()) {
        QTcpSocket s;
        s.connectToHost(a.host, a.port);
        // The connect may use the whole bound, but the handshake still measures from started, so
        // both fit inside it.
        if (!s.waitForConnected(int(bound)))
            return false;
        return handshake(s, [&](int ms) { return s.waitForReadyRead(ms); }, started, bound);
    }
    QLocalSocket s;
    if (a.abstract)
        s.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    s.connectToServer(a.path);
    if (!s.waitForConnected(int(bound)))
        return false;
    return handshake(s, [&](int ms) { return s.waitForReadyRead(ms); }, started, bound);
}

bool hasService(const QString &name, std::chrono::milliseconds bound)
{
    // Probing first keeps sessionBus() from being opened on a bus that would not answer.
    if (!answers(bound))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("NameHasOwner"));
    ask << name;
    // Blocks for at most the same bound. An error, a time-out or a reply without arguments reads
    // as false, since an empty argument list gives an invalid value.
    const QDBusMessage reply = bus.call(ask, QDBus::Block, int(bound.count()));
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

} // namespace SessionBus
