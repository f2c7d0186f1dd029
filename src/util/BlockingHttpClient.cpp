#include "BlockingHttpClient.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Only what can stand in a request line as it is: http or https, printable
// ASCII without blanks, a host and no user name. Anything else (a CR LF
// smuggled in with a symbol, say) is never sent.
QUrl sendableUrl(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return {};
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()
        || !url.userInfo().isEmpty())
        return {};
    return url;
}

HttpAnswer unsendable()
{
    HttpAnswer a;
    a.failure = HttpAnswer::Failure::Unsendable;
    a.errorText = QStringLiteral("the address cannot be sent");
    return a;
}

// Seconds or an HTTP date. Held to a day here, before anyone multiplies it
// into milliseconds: 2147484 seconds no longer fit an int of them.
int retryAfter(const QNetworkReply *reply)
{
    constexpr qint64 kDay = 24 * 60 * 60;
    const QByteArray text = reply->rawHeader("Retry-After").trimmed();
    if (text.isEmpty())
        return -1;
    bool ok = false;
    qint64 seconds = text.toLongLong(&ok);
    if (!ok) {
        // An HTTP date ends in "GMT", which Qt's RFC 2822 reading refuses.
        QString date = QString::fromLatin1(text);
        if (date.endsWith(QLatin1String(" GMT")))
            date = date.chopped(4) + QStringLiteral(" +0000");
        const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
        if (!when.isValid())
            return text.size() > 0 && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; })
                       ? int(kDay) // more digits than a qint64 holds
                       : -1;
        seconds = qMax<qint64>(0, appClock().now().secsTo(when));
    }
    return seconds < 0 ? -1 : int(qMin(seconds, kDay));
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// A redirect is followed only to the host the request was made for: its
// key must not travel anywhere else, and another host's answer is no quote
// of the service chosen. Plain HTTP may go up to HTTPS, never down.
bool sameHost(const QUrl &from, const QUrl &to)
{
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    const bool fromSecure = from.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    const bool toSecure = to.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    if (fromSecure == toSecure)
        return defaultPort(from) == defaultPort(to);
    return !fromSecure && defaultPort(from) == 80 && defaultPort(to) == 443;
}

bool holdsControls(const QByteArray &value)
{
    return std::any_of(value.cbegin(), value.cend(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7f; });
}

} // namespace

void waitWithoutUserInput(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

BlockingHttpClient::BlockingHttpClient() = default;
BlockingHttpClient::~BlockingHttpClient()
{
    delete m_manager.data();
    // Only while the application runs: their threads need it.
    if (QCoreApplication::instance())
        qDeleteAll(m_setAside);
}

void BlockingHttpClient::addCaCertificates(const QList<QSslCertificate> &certificates)
{
    m_extraCas << certificates;
}

QNetworkAccessManager *BlockingHttpClient::manager()
{
    if (!m_manager) {
        // http_proxy, https_proxy and no_proxy, as the desktop has them.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    }
    return m_manager;
}

void BlockingHttpClient::dropManager()
{
    // Qt's network thread may still be busy with a connection given up on:
    // headers without end kept it parsing, and every later request on that
    // manager failed. The next download starts on a fresh manager. Deleting
    // the old one waits up to 5 s for its thread, so it is only set aside;
    // the oldest goes once a few have gathered (by then it has long ended,
    // unless a server keeps it busy for minutes).
    if (!m_manager)
        return;
    m_manager->setParent(nullptr);
    m_setAside << m_manager.data();
    m_manager = nullptr;
    if (m_setAside.size() > 2)
        m_setAside.takeFirst()->deleteLater();
}

QNetworkRequest BlockingHttpClient::makeRequest(const QString &url, const HttpHeaders &headers,
                                                const QList<QSslCertificate> &cas) const
{
    QNetworkRequest r{QUrl(url, QUrl::StrictMode)};
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setMaximumRedirectsAllowed(5);
    // HTTP/2 is not needed for one small answer, and Qt's HTTP/2 reader
    // grows without bound under endless CONTINUATION frames.
    r.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Some services turn away requests without a browser-like agent.
    r.setHeader(QNetworkRequest::UserAgentHeader,
                QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Valquor/" VALQUOR_VERSION));
    r.setRawHeader("Accept", "*/*");
    r.setRawHeader("Cache-Control", "no-cache");
    // Quote answers are small. Qt's inflating let a broken body through as
    // an empty 200 and needs a buffer beyond the body limit: ask for the
    // body as it is (Qt then inflates nothing).
    r.setRawHeader("Accept-Encoding", "identity");
    for (const auto &[name, value] : headers)
        r.setRawHeader(name, value);
    if (!m_extraCas.isEmpty() || !cas.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraCas + cas);
        r.setSslConfiguration(tls);
    }
    return r;
}

bool BlockingHttpClient::await(QNetworkReply *reply, int timeout, bool userInput, qint64 bodyLimit,
                               QByteArray *body, bool *tooLarge, QUrl *offHost)
{
    bool timedOut = false;
    // What Qt reads ahead is bounded too: after abort() it kept filling its
    // buffer from an endless body.
    reply->setReadBufferSize(qMax<qint64>(bodyLimit, 16 * 1024) + 1);
    const QUrl origin = reply->request().url();
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&, reply, origin](const QUrl &to) {
        if (sameHost(origin, to)) {
            emit reply->redirectAllowed();
        } else {
            if (offHost)
                *offHost = to;
            reply->abort();
        }
    });
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    const auto take = [&] {
        if (!reply->isOpen())
            return; // aborted
        if (!body) {
            reply->skip(reply->bytesAvailable());
            return;
        }
        body->append(reply->readAll());
        if (body->size() > bodyLimit) {
            *tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (body && length.isValid() && length.toLongLong() > bodyLimit) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeout);
    if (!reply->isFinished())
        loop.exec(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (!*tooLarge)
        take();
    return !timedOut;
}

HttpAnswer BlockingHttpClient::request(const QString &url, const HttpHeaders &headers, const QString &caFile)
{
    if (sendableUrl(url).isEmpty())
        return unsendable();
    for (const auto &[name, value] : headers) {
        // A key pasted with its line end would smuggle headers in.
        if (holdsControls(name) || holdsControls(value))
            return unsendable();
    }
    QList<QSslCertificate> cas;
    if (!caFile.isEmpty()) {
        cas = QSslCertificate::fromPath(caFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        if (cas.isEmpty()) {
            HttpAnswer a;
            a.failure = HttpAnswer::Failure::Certificate;
            a.errorText = QStringLiteral("no authority can be read from %1").arg(caFile);
            return a;
        }
    }
    QNetworkReply *reply = manager()->get(makeRequest(url, headers, cas));
    QString sslText;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            sslText += (sslText.isEmpty() ? QString() : QStringLiteral("; ")) + e.errorString();
    });
    HttpAnswer a;
    bool tooLarge = false;
    QUrl offHost;
    const bool inTime = await(reply, timeoutMs, false, maxBodyBytes, &a.body, &tooLarge, &offHost);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool statusSuccess = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    if (!offHost.isEmpty()) {
        a.failure = HttpAnswer::Failure::Redirected;
        a.errorText = QStringLiteral("sent on to another host, %1, which was not asked").arg(offHost.host());
    } else if (!inTime) {
        a.failure = HttpAnswer::Failure::TimedOut;
        a.errorText = QStringLiteral("no answer within %1 seconds").arg(timeoutMs / 1000.0);
    } else if (tooLarge) {
        a.failure = HttpAnswer::Failure::TooLarge;
        a.errorText = QStringLiteral("the answer is larger than %1 bytes").arg(maxBodyBytes);
    } else if (reply->error() == QNetworkReply::SslHandshakeFailedError || !sslText.isEmpty()) {
        a.failure = HttpAnswer::Failure::Certificate;
        a.errorText = sslText.isEmpty() ? reply->errorString() : sslText;
    } else if (statusSuccess && reply->error() >= QNetworkReply::ContentAccessDenied) {
        // Qt keeps the 200 of a body it could not read.
        a.failure = HttpAnswer::Failure::Damaged;
        a.errorText = QStringLiteral("the answer cannot be read (%1)").arg(reply->errorString());
    } else if (const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
               !coding.isEmpty() && coding != "identity") {
        a.failure = HttpAnswer::Failure::Damaged;
        a.errorText = QStringLiteral("the answer came encoded as %1, which was not asked for")
                          .arg(QString::fromLatin1(coding));
    } else if (status.isValid() && (reply->error() == QNetworkReply::NoError
                                    || reply->error() >= QNetworkReply::ContentAccessDenied)) {
        // An answer with an error status is still an answer.
        a.failure = HttpAnswer::Failure::None;
        a.status = status.toInt();
        a.retryAfterSeconds = retryAfter(reply);
    } else {
        a.failure = reply->error() == QNetworkReply::TimeoutError ? HttpAnswer::Failure::TimedOut
                                                                   : HttpAnswer::Failure::NoConnection;
        a.errorText = reply->errorString();
    }
    if (!a.answered())
        a.body.clear();
    reply->deleteLater();
    if (!inTime || tooLarge || !offHost.isEmpty())
        dropManager();
    return a;
}

QString BlockingHttpClient::get(const QString &url)
{
    const HttpAnswer a = request(url, {});
    // Quote answers are text: anything with NUL bytes is not one.
    if (!a.success() || a.body.contains('\0'))
        return {};
    return QString::fromLocal8Bit(a.body);
}

QString BlockingHttpClient::probeHeaders(const QString &url)
{
    if (sendableUrl(url).isEmpty())
        return {};
    QNetworkReply *reply = manager()->get(makeRequest(url, {}));
    bool tooLarge = false;
    const bool inTime = await(reply, probeTimeoutMs, true, 0, nullptr, &tooLarge, nullptr);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QString headers;
    if (inTime && status.isValid()) {
        const bool h2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
        QList<QByteArray> lines{(h2 ? "HTTP/2 " : "HTTP/1.1 ") + QByteArray::number(status.toInt()) + ' '
                                + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()};
        for (const auto &[name, value] : reply->rawHeaderPairs())
            lines << name + ": " + value;
        headers = QString::fromLatin1(lines.join("\r\n"));
    }
    reply->deleteLater();
    if (!inTime)
        dropManager();
    return headers;
}
