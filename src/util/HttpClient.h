#pragma once
// HTTP for quotes and the update check.
#include <QString>

class HttpClient
{
public:
    virtual ~HttpClient() = default;
    // Blocking GET without any cache. Answers the body as text; empty on any
    // failure (refused, unknown host, time-out, reset, an error status,
    // a body that is not text or is too large). Blocks the caller: no events
    // run while it waits.
    virtual QString get(const QString &url) = 0;
    // GET that answers the status line and the response headers as one text
    // (lines joined by CR LF); empty when no answer came. Pumps events while
    // it waits so the windows stay alive.
    virtual QString probeHeaders(const QString &url) = 0;
};

HttpClient &httpClient();
void setHttpClient(HttpClient *impl);
