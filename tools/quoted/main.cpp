// valquor-quoted: a loopback quote service (and small web host) for tests,
// benchmarks and the demo. See README.md next to this file.
#include "DemoMarket.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>
#include <memory>

namespace {

// Switches of the run, filled once by main before listening and afterwards only read by the
// request handlers.
struct Options
{
    quint16 port = 0;
    int latencyMs = 0;
    // Status of quote answers; provider answers start from it too.
    int status = 200;
    bool hang = false;
    bool close = false;
    bool chunked = false;
    bool http10 = false;
    int closeAfter = 0; // answers per connection before closing it (0: never)
    int cut = 0;        // bytes of each answer sent before the line drops (0: all)
    QByteArray raw;     // fixed body for every quote answer
    // Set whenever --raw is given, so even an empty raw file replaces every quote and provider
    // answer.
    bool hasRaw = false;
    QString www;
    QString fixtures;   // provider answers, see README.md
    QByteArray key;     // the key the provider paths accept (empty: any)
    QByteArray retryAfter; // Retry-After of every answer, seconds or a date (empty: none)
    QHash<QString, QByteArray> prices; // upper-case symbol -> answer line
    std::unique_ptr<DemoMarket> demo;  // answers every symbol without a line
};

// The one Options that every function here reads.
Options g;

// Each event is one prefixed line on standard output (PORT, CONN, REQ, HDR, SYM). The line is
// flushed at once so a process watching the output sees it without delay.
void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString unquote(QString s)
{
    return s.remove(u'"').trimmed();
}

// Each line that is not blank and does not start with # is kept whole, without its line end. Its
// key is the first field, unquoted and upper-cased; a line without a comma uses the whole line as
// its key. A later line for the same symbol replaces an earlier one. Returns false only when the
// file cannot be opened.
bool loadPrices(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QString symbol = unquote(QString::fromUtf8(line.left(line.indexOf(','))));
        g.prices.insert(symbol.toUpper(), line);
    }
    return true;
}

// Unlisted codes still get a reason, so the status line keeps three parts.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Builds one CRLF-ended line per symbol of the s parameter, split at + or comma with empty pieces
// skipped. Each symbol takes its prices-file line if it has one, else a demo step, else the
// unknown-symbol line.
QByteArray quoteBody(const QUrlQuery &query)
{
    if (g.hasRaw)
        return g.raw;
    QByteArray body;
    QString symbols = query.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded);
    symbols.replace(u',', u'+');
    for (const QString &s : symbols.split(u'+', Qt::SkipEmptyParts)) {
        // Lookup trims and upper-cases here; next does its own cleanup of the untrimmed text.
        const QByteArray line = g.prices.value(s.trimmed().toUpper());
        if (!line.isEmpty())
            body += line + "\r\n";
        else if (g.demo)
            body += g.demo->next(s, QDateTime::currentDateTime()) + "\r\n";
        else // what the service answers for a symbol it does not know
            body += '"' + s.trimmed().toUtf8() + "\",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n";
    }
    return body;
}

// The answer of a provider path from the fixtures folder: the file
// "<provider>-<SYMBOL>.json", or "<provider>-unknown.json" for a symbol
// without one. False when the path is none of the providers'.
bool providerAnswer(const QUrl &url, const QHash<QByteArray, QByteArray> &headers, int *status,
                    QByteArray *body)
{
    // Yahoo carries the symbol in the path, the other two in a symbol parameter. Only finnhub (by
    // header) and twelvedata (by apikey parameter) check --key.
    static const QString chart = QStringLiteral("/v8/finance/chart/");
    const QString path = url.path(QUrl::FullyDecoded);
    const QUrlQuery query(url);
    QString provider, symbol;
    bool keyOk = true;
    if (path.startsWith(chart)) {
        provider = QStringLiteral("yahoo");
        symbol = path.mid(chart.size());
    } else if (path == u"/api/v1/quote") {
        provider = QStringLiteral("finnhub");
        symbol = query.queryItemValue(QStringLiteral("symbol"), QUrl::FullyDecoded);
        keyOk = g.key.isEmpty() || headers.value("x-finnhub-token") == g.key;
    } else if (path == u"/quote") {
        provider = QStringLiteral("twelvedata");
        symbol = query.queryItemValue(QStringLiteral("symbol"), QUrl::FullyDecoded);
        keyOk = g.key.isEmpty() || query.queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded).toUtf8() == g.key;
    } else {
        return false;
    }
    // Line ends in the symbol become blanks so the log entry stays one line.
    say("SYM " + symbol.toUtf8().replace('\n', ' ').replace('\r', ' '));
    // --raw answers the provider paths too, ahead of any key check.
    if (g.hasRaw) {
        *status = g.status;
        *body = g.raw;
        return true;
    }
    if (!keyOk) {
        // What each service answers for a key it does not know.
        *status = provider == u"finnhub" ? 401 : 200;
        *body = provider == u"finnhub"
                    ? QByteArray("{\"error\":\"Invalid API key\"}")
                    : QByteArray("{\"code\":401,\"message\":\"**apikey** parameter is incorrect or not specified.\",\"status\":\"error\"}");
        return true;
    }
    const QDir dir(g.fixtures);
    // A symbol that is empty, contains a slash or starts with a dot is never used as a file name
    // and gets the unknown answer.
    const bool plain = !symbol.isEmpty() && !symbol.contains(u'/') && !symbol.startsWith(u'.');
    QFile f(dir.filePath(provider + u'-' + symbol + QStringLiteral(".json")));
    *status = g.status;
    if (!plain || g.fixtures.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        f.setFileName(dir.filePath(provider + QStringLiteral("-unknown.json")));
        // Yahoo says "unknown" with a 404, the others with their own bodies.
        if (provider == u"yahoo" && g.status == 200)
            *status = 404;
        // Without a fixtures folder or an unknown file, the answer is a plain 404.
        if (g.fixtures.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            *status = 404;
            *body = "not found\r\n";
            return true;
        }
    }
    *body = f.readAll();
    return true;
}

// A file under --www, never outside it.
bool staticFile(const QString &path, QByteArray *body)
{
    if (g.www.isEmpty())
        return false;
    // Both the root and the file are made canonical, so links are resolved before the prefix
    // check. A missing file has an empty canonical path and is refused.
    const QString root = QDir(g.www).canonicalPath();
    QString file = QDir::cleanPath(root + u'/' + path);
    if (QFileInfo(file).isDir())
        file += QStringLiteral("/index.htm");
    const QString canonical = QFileInfo(file).canonicalFilePath();
    // The trailing slash in the prefix keeps out a sibling folder whose name starts with the
    // root's, and refuses the root folder itself.
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + u'/'))
        return false;
    QFile f(canonical);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *body = f.readAll();
    return true;
}

// One client connection: it gathers a request head and answers it after the latency. It owns the
// socket as a child and deletes itself when the peer disconnects, after a cut and when too much is
// buffered.
class Connection : public QObject
{
public:
    explicit Connection(QTcpSocket *s)
        : m_s(s)
    {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, &Connection::work);
        connect(s, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    void work()
    {
        // While an answer is pending nothing is read, so the next request stays in the socket
        // until answer schedules work again. In --hang mode that never happens.
        if (m_busy)
            return;
        m_buffer += m_s->readAll();
        // More than 1 MiB buffered drops the connection before any parsing.
        if (m_buffer.size() > 1024 * 1024) {
            m_s->abort();
            deleteLater();
            return;
        }
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = m_buffer.left(end);
        // Bytes after the blank line stay buffered as the start of the next request; request
        // bodies are never read as such.
        m_buffer.remove(0, end + 4);
        const QByteArray requestLine = head.left(head.indexOf("\r\n") < 0 ? head.size() : head.indexOf("\r\n"));
        say("REQ " + requestLine);
        QHash<QByteArray, QByteArray> headers;
        // Splitting at LF leaves a CR on each line, which trimmed removes. Names are lower-cased
        // so lookups ignore case, and a repeated name keeps its last value.
        for (const QByteArray &line : head.split('\n').mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            headers.insert(name, line.mid(colon + 1).trimmed());
            say("HDR " + name + ": " + headers.value(name));
        }
        // --close drops the connection with the request read but left unanswered.
        if (g.close) {
            m_s->disconnectFromHost();
            return;
        }
        if (g.hang) {
            m_busy = true; // reads nothing more, answers nothing
            return;
        }
        m_busy = true;
        // The request line and headers are copied into the lambda. With this as context, the timer
        // is dropped if the connection is deleted first.
        QTimer::singleShot(g.latencyMs, Qt::PreciseTimer, this, [this, requestLine, headers] { answer(requestLine, headers); });
    }

    void answer(const QByteArray &requestLine, const QHash<QByteArray, QByteArray> &headers)
    {
        // Anything but three space-separated parts beginning with GET gets 400.
        const QList<QByteArray> parts = requestLine.split(' ');
        int status = 400;
        QByteArray body = "bad request\r\n";
        QByteArray type = "text/plain";
        if (parts.size() == 3 && parts.at(0) == "GET") {
            const QUrl url(QString::fromLatin1(parts.at(1)));
            // Routes are tried in order: the CSV quote path, the provider paths, files under
            // --www, then 404. Only the first two use --status.
            if (url.path() == u"/d/quotes.csv") {
                status = g.status;
                body = quoteBody(QUrlQuery(url));
                type = "application/octet-stream";
            } else if (providerAnswer(url, headers, &status, &body)) {
                // Bodies starting with a brace are labelled JSON; any other, such as the not-found
                // text or a raw file, text/html.
                type = body.startsWith('{') ? "application/json" : "text/html";
            } else if (staticFile(url.path(QUrl::FullyDecoded), &body)) {
                status = 200;
                type = url.path().endsWith(u".htm") ? "text/html" : "text/plain";
            } else {
                status = 404;
                body = "not found\r\n";
            }
        }
        ++m_answers;
        // HTTP/1.0 answers carry no length, so the connection must close after each one.
        const bool closeNow = g.http10 || (g.closeAfter > 0 && m_answers >= g.closeAfter);
        QByteArray out = (g.http10 ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(status) + ' '
                         + reason(status) + "\r\nContent-Type: " + type + "\r\n";
        if (!g.retryAfter.isEmpty())
            out += "Retry-After: " + g.retryAfter + "\r\n";
        if (g.http10) {
            out += "\r\n" + body; // length given by the close
        } else if (g.chunked) {
            out += "Transfer-Encoding: chunked\r\n\r\n";
            // Example: a 16-byte body goes out as chunks of 7, 7 and 2 bytes with hex sizes 7, 7
            // and 2, then the zero chunk. An empty body sends only the zero chunk.
            for (qsizetype i = 0; i < body.size(); i += 7) {
                const QByteArray piece = body.mid(i, 7);
                out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        }
        // The cut counts bytes of the whole answer, status line and headers included.
        if (g.cut > 0) {
            // The line drops in the middle of the answer.
            m_s->write(out.left(g.cut));
            m_s->flush();
            m_s->abort();
            deleteLater();
            return;
        }
        m_s->write(out);
        // Clearing busy lets the next request on this connection be handled.
        m_busy = false;
        if (closeNow) {
            m_s->disconnectFromHost();
            return;
        }
        // A queued work call serves a pipelined request already buffered or waiting in the socket.
        // readyRead does not fire again for bytes that arrived while busy.
        if (!m_buffer.isEmpty() || m_s->bytesAvailable() > 0)
            QTimer::singleShot(0, this, &Connection::work);
    }

    // Owned through the parent set in the constructor.
    QTcpSocket *m_s;
    QByteArray m_buffer;
    bool m_busy = false;
    int m_answers = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Loopback quote service and web host on 127.0.0.1"));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."), QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("prices"), QStringLiteral("Answer lines, one per symbol."), QStringLiteral("FILE")},
        {QStringLiteral("latency"), QStringLiteral("Delay before each answer."), QStringLiteral("MS"), QStringLiteral("0")},
        {QStringLiteral("status"), QStringLiteral("Status code of every quote answer."), QStringLiteral("CODE"), QStringLiteral("200")},
        {QStringLiteral("hang"), QStringLiteral("Read requests, never answer.")},
        {QStringLiteral("close"), QStringLiteral("Close the connection instead of answering.")},
        {QStringLiteral("close-after"), QStringLiteral("Close a connection after N answers."), QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("cut"), QStringLiteral("Send N bytes of each answer, then drop the connection."), QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("raw"), QStringLiteral("Answer every quote request with this file's bytes."), QStringLiteral("FILE")},
        {QStringLiteral("chunked"), QStringLiteral("Send bodies in chunked transfer encoding.")},
        {QStringLiteral("http10"), QStringLiteral("Answer HTTP/1.0 without length, closing after the body.")},
        {QStringLiteral("www"), QStringLiteral("Serve other paths from this folder."), QStringLiteral("DIR")},
        {QStringLiteral("demo"), QStringLiteral("Answer every symbol from a deterministic random walk.")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the demo walk."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("fixtures"), QStringLiteral("Answer the provider paths from this folder."), QStringLiteral("DIR")},
        {QStringLiteral("key"), QStringLiteral("The only key the provider paths accept."), QStringLiteral("KEY")},
        {QStringLiteral("retry-after"), QStringLiteral("Send this Retry-After (seconds or an HTTP date) with every answer."), QStringLiteral("S"), QStringLiteral("-1")},
        {QStringLiteral("tls-cert"), QStringLiteral("Serve HTTPS with this certificate (PEM)."), QStringLiteral("FILE")},
        {QStringLiteral("tls-key"), QStringLiteral("The certificate's private key (PEM)."), QStringLiteral("FILE")},
    });
    p.process(app);

    bool ok = true;
    // Reads one integer switch; any bad or negative value clears ok, so every switch is read
    // before main reports a single error.
    const auto number = [&](const QString &name) {
        bool good = false;
        const int v = p.value(name).toInt(&good);
        ok = ok && good && v >= 0;
        return v;
    };
    // Port 0 lets the system pick a free port, which the PORT line reports.
    g.port = quint16(number(QStringLiteral("port")));
    g.latencyMs = number(QStringLiteral("latency"));
    g.status = number(QStringLiteral("status"));
    g.closeAfter = number(QStringLiteral("close-after"));
    g.cut = number(QStringLiteral("cut"));
    g.hang = p.isSet(QStringLiteral("hang"));
    g.close = p.isSet(QStringLiteral("close"));
    g.chunked = p.isSet(QStringLiteral("chunked"));
    g.http10 = p.isSet(QStringLiteral("http10"));
    g.www = p.value(QStringLiteral("www"));
    g.fixtures = p.value(QStringLiteral("fixtures"));
    g.key = p.value(QStringLiteral("key")).toUtf8();
    // The default -1 means no header; any other text is sent as given.
    if (p.value(QStringLiteral("retry-after")) != u"-1")
        g.retryAfter = p.value(QStringLiteral("retry-after")).toLatin1();
    // The seed is checked even without --demo, so a bad one still stops the run.
    const int seed = number(QStringLiteral("seed"));
    if (p.isSet(QStringLiteral("demo")))
        g.demo = std::make_unique<DemoMarket>(quint64(seed));
    if (!ok) {
        std::fprintf(stderr, "valquor-quoted: bad number in the switches\n");
        return 2;
    }
    // An unreadable --prices or --raw file stops the run with exit 2, like a bad number; a failed
    // listen gives 1.
    if (p.isSet(QStringLiteral("prices")) && !loadPrices(p.value(QStringLiteral("prices")))) {
        std::fprintf(stderr, "valquor-quoted: cannot read the prices file\n");
        return 2;
    }
    if (p.isSet(QStringLiteral("raw"))) {
        QFile f(p.value(QStringLiteral("raw")));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "valquor-quoted: cannot read the raw answer file\n");
            return 2;
        }
        g.raw = f.readAll();
        g.hasRaw = true;
    }

    std::unique_ptr<QTcpServer> tcp;
    if (p.isSet(QStringLiteral("tls-cert"))) {
        QFile certFile(p.value(QStringLiteral("tls-cert")));
        QFile keyFile(p.value(QStringLiteral("tls-key")));
        const QList<QSslCertificate> chain = certFile.open(QIODevice::ReadOnly)
                                                 ? QSslCertificate::fromData(certFile.readAll(), QSsl::Pem)
                                                 : QList<QSslCertificate>();
        const QByteArray keyPem = keyFile.open(QIODevice::ReadOnly) ? keyFile.readAll() : QByteArray();
        // The key is read as EC first, then as RSA if that fails.
        QSslKey key(keyPem, QSsl::Ec, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
        if (chain.isEmpty() || key.isNull()) {
            std::fprintf(stderr, "valquor-quoted: cannot read the certificate or its key\n");
            return 2;
        }
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(chain);
        tls.setPrivateKey(key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificates
        // QSslServer is a QTcpServer, so the rest of main treats both alike.
        auto ssl = std::make_unique<QSslServer>();
        ssl->setSslConfiguration(tls);
        tcp = std::move(ssl);
    } else {
        tcp = std::make_unique<QTcpServer>();
    }
    QTcpServer &server = *tcp;
    // Only the loopback address is served.
    if (!server.listen(QHostAddress::LocalHost, g.port)) {
        std::fprintf(stderr, "valquor-quoted: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    int connections = 0;
    // Connections are counted only for the log. Each Connection has no parent and lives until it
    // deletes itself.
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            say("CONN " + QByteArray::number(++connections));
            new Connection(s);
        }
    });
    // PORT is printed only once the server listens, so a test can wait for it before connecting.
    say("PORT " + QByteArray::number(server.serverPort()));
    return app.exec();
}
