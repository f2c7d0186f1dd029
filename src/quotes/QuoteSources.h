#pragma once
// One adapter per quote service: each turns the service's answer into the
// twelve fields of the classic CSV quote line (symbol, last trade, date
// "m/d/yyyy", time "h:mmam", change, % change, open, day high, day low,
// bid, ask, volume), numbers as plain decimals with a period and "N/A" for
// what the service does not give. StockQuote parses that line whatever
// the source, so nothing after the download depends on the service.
//
// How failures map (each is a failed download: the quote keeps its values):
//   no key for a source that needs one   NoKey (nothing is sent)
//   401/403, or the service's own error  KeyRefused (Yahoo, which takes no
//     codes for a bad or too small key     key: ServiceError)
//   Finnhub's 401/403 "no access to this NotInPlan
//     resource", Twelve Data's 403/404
//     "available starting with ... plan"
//   404, Yahoo's "Not Found", Finnhub's  UnknownSymbol
//     all-zero answer, Twelve Data 404
//   429 or Yahoo's "Too Many Requests"   RateLimit (the source rests, QuoteRest)
//   refused, unknown host, time-out      NoConnection
//   untrusted or wrong-name certificate  Certificate
//   any other error status or error JSON ServiceError
//   not JSON / no price in the answer    BadAnswer
// A field that is null or missing (or a day high/low of 0) reads "N/A"; an
// answer without a last trade price is no quote at all (BadAnswer).
#include "QuoteSettings.h"
#include "util/HttpClient.h"

#include <QString>

namespace QuoteSources {

enum class Failure {
    None,
    BadSymbol,   // blank, or holds control characters
    BadSettings, // unknown source or an address that is not a base address
    NoKey,
    KeyRefused,
    NotInPlan,     // the key is good, its plan does not cover the symbol
    UnknownSymbol,
    RateLimit,
    NoConnection,
    Certificate,
    ServiceError,
    BadAnswer,
};

struct Outcome
{
    Failure failure = Failure::None;
    QString detail;             // what the service or the network said
    QString line;               // the quote as one CSV line of twelve fields
    int retryAfterSeconds = -1; // a rate limit's Retry-After, -1 when none
    bool ok() const { return failure == Failure::None; }
};

struct Request
{
    QString url;
    HttpHeaders headers;
};

// The symbol percent-encoded for a path or a query: everything but letters,
// digits and "-._~" ("M&M" goes as "M%26M", "^GSPC" as "%5EGSPC").
QString encodeSymbol(const QString &symbol);

// The request for symbol, or why none can be made (outcome's failure).
Request request(const QuoteSettings &settings, const QString &symbol, Outcome *refusal);

// The adapters: an answer (status and body) to an outcome.
Outcome fromYahoo(int status, const QByteArray &body, const QString &symbol);
Outcome fromFinnhub(int status, const QByteArray &body, const QString &symbol);
Outcome fromTwelveData(int status, const QByteArray &body, const QString &symbol);
Outcome fromCsv(int status, const QByteArray &body);
Outcome fromAnswer(QuoteSettings::Source source, const HttpAnswer &answer, const QString &symbol);

// Downloads the quote of symbol from the source of settings. While the
// source rests after a rate limit, nothing is sent (RateLimit at once).
Outcome fetch(const QuoteSettings &settings, const QString &symbol);

// The reason of a failure in words for the user.
QString explain(const Outcome &outcome, const QuoteSettings &settings, const QString &symbol);
// The source's name for people ("Yahoo Finance").
QString displayName(QuoteSettings::Source source);

// Forgets every source's rest (a test's next case starts fresh).
void clearRateLimitPause();

} // namespace QuoteSources
