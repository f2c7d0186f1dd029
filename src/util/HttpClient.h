#pragma once
// HTTP for quotes and the update check.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What one GET brought back. A status other than 2xx is still an answer
// (the quote services say "unknown symbol" or "too many requests" that way);
// failure tells why no answer came at all.
struct HttpAnswer
{
    enum class Failure {
        None,         // an answer arrived: see status and body
        Unsendable,   // the address cannot be sent (scheme, blanks, controls)
        NoConnection, // refused, unknown host, reset, closed unanswered
        TimedOut,     // no whole answer within the time-out
        Certificate,  // the server's certificate is not trusted
        TooLarge,     // the body is over the limit
        Damaged,      // the body came but cannot be read (failed to decompress)
        Redirected,   // sent to another host, which is not asked
    };
    Failure failure = Failure::NoConnection;
    QString errorText;          // the network layer's own words, for people
    int status = 0;
    QByteArray body;
    // From a Retry-After header (seconds or a date), at most a day; -1 when none.
    int retryAfterSeconds = -1;

    bool answered() const { return failure == Failure::None; }
    bool success() const { return answered() && status >= 200 && status <= 299; }
};

class HttpClient
{
public:
    virtual ~HttpClient() = default;
    // Blocking GET without any cache. Answers the body as text; empty on any
    // failure (refused, unknown host, time-out, reset, an error status,
    // a body that is not text or is too large). The user's input waits while
    // it runs; timers and painting go on.
    virtual QString get(const QString &url) = 0;
    // The same GET with extra request headers, answering status and body or
    // why nothing came. caFile: a PEM file of authorities trusted for this
    // request beside the system's (empty: none). The default serves stand-ins that only know get():
    // a non-empty text is a 200 answer, an empty one no answer at all.
    virtual HttpAnswer request(const QString &url, const HttpHeaders &headers, const QString &caFile = QString());
    // GET that answers the status line and the response headers as one text
    // (lines joined by CR LF); empty when no answer came. Pumps events while
    // it waits so the windows stay alive.
    virtual QString probeHeaders(const QString &url) = 0;
};

HttpClient &httpClient();
void setHttpClient(HttpClient *impl);

// Waits ms milliseconds while timers and painting go on and the user's input
// waits (the downloads of a refresh keep the windows alive the same way).
void waitWithoutUserInput(int ms);
