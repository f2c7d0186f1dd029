#pragma once
// The real HTTP client: plain HTTP/1.1 over a TCP socket. Quote downloads
// block the calling thread; the connection to the quote host is kept open
// between downloads, since a refresh asks the same host up to 50 times in a
// row.
#include "HttpClient.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

class BlockingHttpClient : public HttpClient
{
public:
    BlockingHttpClient();
    ~BlockingHttpClient() override;

    QString get(const QString &url) override;
    QString probeHeaders(const QString &url) override;

    // Longest time one request may take, connecting included.
    int timeoutMs = 15000;
    // The same for a header probe (the update check): it pumps events, so
    // the windows stay usable while it waits that long.
    int probeTimeoutMs = 60000;
    // Longest body a download accepts; a larger one counts as failed.
    qint64 maxBodyBytes = 64 * 1024;

    // Connections opened so far (lets tests see that one is reused).
    int connectionsOpened() const { return m_connections; }

private:
    QByteArray fetch(const QString &url, bool *ok);

    // The open connection, if any. Owned by the application object too, so
    // it is gone before the application is (a static client outlives it).
    QPointer<QTcpSocket> m_kept;
    QString m_keptAuthority;            // its "host:port"
    int m_connections = 0;
};
