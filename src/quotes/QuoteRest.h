#pragma once
// A quote service that says "too many requests" is believed: it is not
// asked again until it said when (Retry-After, held to 15 minutes) or, when
// it did not, for 1, 2, 4 ... 15 minutes after each rate-limit answer in a
// row. A daily limit rests it until the next day (UTC midnight). Every
// refresh and the Quote Source window's Test share the rest; the first
// answer that is not a rate limit ends it. Times come from the app's clock.
#include "QuoteSettings.h"

#include <QDateTime>
#include <QString>

namespace QuoteRest {

constexpr int kLongestRestSeconds = 15 * 60;

// When source may be asked again; a null time when it is not resting.
QDateTime until(QuoteSettings::Source source);
bool resting(QuoteSettings::Source source);
// Whether the rest is for the day's limit rather than the minute's.
bool daily(QuoteSettings::Source source);

// A rate-limit answer: retryAfterSeconds is the answer's Retry-After (-1
// when none); daily, that it was the day's limit.
void rateLimited(QuoteSettings::Source source, int retryAfterSeconds, bool daily);
// Any other answer: the rest and its growing pause end.
void answered(QuoteSettings::Source source);
// Forgets every rest (a test's next case starts fresh).
void clear();

// "Yahoo Finance asked Valquor to slow down; next quotes at 14:32" (or
// "... daily limit reached ..."); empty when the source is not resting.
QString text(QuoteSettings::Source source, const QString &serviceName);

} // namespace QuoteRest
