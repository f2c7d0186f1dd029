#include "BlockingHttpClient.h"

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

int retryAfter(const QNetworkReply *reply)
{
    bool ok = false;
    const int seconds = reply->rawHeader("Retry-After").trimmed().toInt(&ok);
    return ok && seconds >= 0 ? seconds : -1;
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
        m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return m_manager;
}

QNetworkRequest BlockingHttpClient::makeRequest(const QString &url, const HttpHeaders &headers) const
{
    QNetworkRequest r{QUrl(url, QUrl::StrictMode)};
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setMaximumRedirectsAllowed(5);
    // Some services turn away requests without a browser-like agent.
    r.setHeader(QNetworkRequest::UserAgentHeader,
                QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Valquor/" VALQUOR_VERSION));
    r.setRawHeader("Accept", "*/*");
    r.setRawHeader("Cache-Control", "no-cache");
    for (const auto &[name, value] : headers)
        r.setRawHeader(name, value);
    if (!m_extraCas.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraCas);
        r.setSslConfiguration(tls);
    }
    return r;
}

bool BlockingHttpClient::await(QNetworkReply *reply, int timeout, bool userInput, qint64 bodyLimit,
                               QByteArray *body, bool *tooLarge)
{
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    const auto take = [&] {
        if (!body)
            return;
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

HttpAnswer BlockingHttpClient::request(const QString &url, const HttpHeaders &headers)
{
    if (sendableUrl(url).isEmpty())
        return unsendable();
    QNetworkReply *reply = manager()->get(makeRequest(url, headers));
    QString sslText;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            sslText += (sslText.isEmpty() ? QString() : QStringLiteral("; ")) + e.errorString();
    });
    HttpAnswer a;
    bool tooLarge = false;
    const bool inTime = await(reply, timeoutMs, false, maxBodyBytes, &a.body, &tooLarge);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!inTime) {
        a.failure = HttpAnswer::Failure::TimedOut;
        a.errorText = QStringLiteral("no answer within %1 seconds").arg(timeoutMs / 1000.0);
    } else if (tooLarge) {
        a.failure = HttpAnswer::Failure::TooLarge;
        a.errorText = QStringLiteral("the answer is larger than %1 bytes").arg(maxBodyBytes);
    } else if (reply->error() == QNetworkReply::SslHandshakeFailedError || !sslText.isEmpty()) {
        a.failure = HttpAnswer::Failure::Certificate;
        a.errorText = sslText.isEmpty() ? reply->errorString() : sslText;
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
    const bool inTime = await(reply, probeTimeoutMs, true, 0, nullptr, &tooLarge);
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
    return headers;
}
