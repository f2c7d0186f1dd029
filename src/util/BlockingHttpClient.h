#pragma once
// The real HTTP client, on Qt's network stack: HTTP and HTTPS with the
// system's trust store, redirects within the host asked, the system's proxy settings, and
// connections kept open between downloads (a refresh asks the same host up
// to 50 times in a row). A download blocks its caller: the user's input
// waits, timers and painting go on.
#include "HttpClient.h"

#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

class BlockingHttpClient : public HttpClient
{
public:
    BlockingHttpClient();
    ~BlockingHttpClient() override;

    QString get(const QString &url) override;
    HttpAnswer request(const QString &url, const HttpHeaders &headers, const QString &caFile = QString()) override;
    QString probeHeaders(const QString &url) override;

    // Trusts these authorities besides the system's (a private mirror with
    // its own authority, the tests' authority). Certificates are never
    // accepted any other way.
    void addCaCertificates(const QList<QSslCertificate> &certificates);

    // Longest time one request may take, connecting included.
    int timeoutMs = 15000;
    // The same for a header probe (the update check): it pumps events, so
    // the windows stay usable while it waits that long.
    int probeTimeoutMs = 60000;
    // Longest body a download accepts; a larger one counts as failed.
    qint64 maxBodyBytes = 64 * 1024;

private:
    QNetworkAccessManager *manager();
    QNetworkRequest makeRequest(const QString &url, const HttpHeaders &headers,
                                const QList<QSslCertificate> &cas = {}) const;
    // Runs reply to its end or the deadline; false when it was cut off.
    // offHost: where a redirect to another host wanted to go (not followed).
    bool await(QNetworkReply *reply, int timeoutMs, bool userInput, qint64 bodyLimit, QByteArray *body,
               bool *tooLarge, QUrl *offHost);
    void dropManager();

    // Owned by the application object too, so it is gone before the
    // application is (a static client outlives it).
    QPointer<QNetworkAccessManager> m_manager;
    // Managers given up after a download was cut off (see dropManager).
    QList<QNetworkAccessManager *> m_setAside;
    QList<QSslCertificate> m_extraCas;
};
