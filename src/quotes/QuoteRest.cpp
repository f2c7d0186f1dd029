/*
 * Keeps each quote source's rate-limit pause in one hash held for the life of the process, keyed
 * by the source's enum value. rateLimited creates or lengthens an entry, answered and clear drop
 * entries, and until, resting, daily and text only read them. A pause whose time has passed reads
 * as none, but its entry, with its strike count, stays until answered removes it.
 */
#include "QuoteRest.h"

#include "util/Clock.h"

#include <QHash>
#include <QLocale>
#include <QTimeZone>

namespace QuoteRest {

namespace {

struct Rest
{
    QDateTime until;
    int strikes = 0; // rate-limit answers in a row
    bool daily = false;
};

QHash<int, Rest> &rests()
{
    static QHash<int, Rest> r;
    return r;
}

} // namespace

QDateTime until(QuoteSettings::Source source)
{
    const Rest r = rests().value(int(source));
    return r.until.isValid() && appClock().now() < r.until ? r.until : QDateTime();
}

bool resting(QuoteSettings::Source source)
{
    return until(source).isValid();
}

bool daily(QuoteSettings::Source source)
{
    return resting(source) && rests().value(int(source)).daily;
}

void rateLimited(QuoteSettings::Source source, int retryAfterSeconds, bool isDaily)
{
    Rest &r = rests()[int(source)];
    const QDateTime now = appClock().now();
    ++r.strikes;
    r.daily = isDaily;
    if (isDaily) {
        const QDateTime utc = now.toUTC();
        r.until = QDateTime(utc.date().addDays(1), QTime(0, 0), Qt::UTC).toTimeZone(now.timeZone());
        return;
    }
    // 1, 2, 4, 8 minutes, then 15; the shift stops before it could overflow.
    int seconds = 60 << qMin(r.strikes - 1, 4);
    if (retryAfterSeconds >= 0)
        seconds = retryAfterSeconds;
    r.until = now.addSecs(qMin(seconds, kLongestRestSeconds));
}

void answered(QuoteSettings::Source source)
{
    rests().remove(int(source));
}

void clear()
{
    rests().clear();
}

QString text(QuoteSettings::Source source, const QString &serviceName)
{
    const QDateTime when = until(source);
    if (!when.isValid())
        return {};
    const QString at = QLocale::c().toString(when.toTimeZone(appClock().now().timeZone()), QStringLiteral("HH:mm"));
    if (daily(source))
        return QStringLiteral("%1: daily limit reached; next quotes at %2").arg(serviceName, at);
    return QStringLiteral("%1 asked Valquor to slow down; next quotes at %2").arg(serviceName, at);
}

} // namespace QuoteRest
