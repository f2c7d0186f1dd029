#pragma once
// The real HTTP client.
#include "HttpClient.h"

class BlockingHttpClient : public HttpClient
{
public:
    QString get(const QString &url) override;
    QString probeHeaders(const QString &url) override;
};
