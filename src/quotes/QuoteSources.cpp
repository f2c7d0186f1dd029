/*
 * Turns a QuoteSettings and a symbol into one HTTP request. It turns the answer of Yahoo Finance,
 * Finnhub, Twelve Data or a CSV host into the comma-separated line of twelve fields a spreadsheet
 * row shows, or into a Failure with detail. fetch runs the whole path: request checks the symbol
 * and settings, QuoteRest holds back a source that is resting after a rate limit, httpClient
 * downloads, and fromAnswer maps transport failures before giving the status and body to the
 * source's parser. The outcome is then reported back to QuoteRest. Parsers keep each price with
 * the decimals its own digits need and write N/A for what a source does not give, and explain
 * turns any Outcome into the sentence the user sees.
 */
#include "QuoteSources.h"

#include "QuoteRest.h"
#include "util/Values.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace QuoteSources {

namespace {

// Written for every field a source does not give; field() also writes it for a field that is
// blank.
const QString kNA = QStringLiteral("N/A");

// ---- numbers and times as the CSV line writes them -------------------------

// A number as the service meant it: its value and the decimals its own
// digits need, float noise left out (328.30999755859375 is 328.31 kept in
// single precision, so two decimals).
struct Number
{
    double value = 0;
    // Digits after the point that the service's number carries, 0 to kMaxDecimals.
    int decimals = 0;
};

// No quote needs more decimals; a number that seems to is garbage.
constexpr int kMaxDecimals = 12;

// The decimals of the shortest text that reads back as v, as a float when
// the service keeps it in single precision, else as a double (at most 12
// significant digits: what lies beyond is arithmetic noise).
int ownDecimals(double v, bool single)
{
    // Zero has no digits to count; price() still shows it with at least two decimals.
    if (v == 0)
        return 0;
    char buf[64];
    // A float prints its shortest round-trip text. A double prints 12 significant digits (11 after
    // the point in scientific form), which drops the arithmetic noise beyond them.
    const auto r = single ? std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::scientific)
                          : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 11);
    std::string_view t(buf, size_t(r.ptr - buf));
    const size_t e = t.find('e');
    if (e == std::string_view::npos)
        return 0;
    int exponent = 0;
    // Skips a '+' after the 'e'; from_chars reads a '-' sign itself.
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponent);
    std::string_view mantissa = t.substr(0, e);
    // Trailing zeros add no decimals: 1.23400000000 becomes 1.234.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.remove_suffix(1);
    const size_t point = mantissa.find('.');
    const int fraction = point == std::string_view::npos ? 0 : int(mantissa.size() - point - 1);
    // The decimals are the mantissa's fraction digits minus the exponent. For example, 328.31 kept
    // as a float prints 3.2831e+02, giving 4 - 2 = 2. 0.00001234 prints 1.234e-05, giving 3 + 5 =
    // 8. 1.5e+03 gives 1 - 3, clamped to 0.
    return std::clamp(fraction - exponent, 0, kMaxDecimals);
}

bool isSingle(double v)
{
    // True when the double is exactly some float, that is, a value the service kept in single
    // precision.
    return std::fabs(v) <= std::numeric_limits<float>::max() && double(float(v)) == v;
}

// Numbers as JSON numbers; Twelve Data sends them as strings printed from
// single precision with five decimals ("153.39999" is 153.4).
std::optional<Number> number(const QJsonValue &v)
{
    // A JSON number that is NaN or infinite, or of any other type, gives no Number.
    if (v.isDouble() && std::isfinite(v.toDouble())) {
        const double d = v.toDouble();
        return Number{d, ownDecimals(d, isSingle(d))};
    }
    if (v.isString()) {
        const QString text = v.toString().trimmed();
        bool ok = false;
        const double d = Values::toNumber(text, &ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        // The decimals the text was printed with, used below to recognise single precision.
        const qsizetype point = text.indexOf(u'.');
        const int sent = point < 0 ? 0 : int(text.size() - point - 1);
        // The string counts as single precision when the nearest float, printed with the decimals
        // that were sent, gives the same text back. "153.39999" does, and the shortest text of
        // that float, 1.534e+02, gives 1 decimal.
        const bool single = std::fabs(d) <= std::numeric_limits<float>::max() && sent <= kMaxDecimals
                            && QString::number(double(float(d)), 'f', sent) == text;
        return Number{d, ownDecimals(d, single)};
    }
    return std::nullopt;
}

std::optional<double> value(const std::optional<Number> &n)
{
    return n ? std::optional<double>(n->value) : std::nullopt;
}

// A difference has the decimals of its terms.
std::optional<Number> difference(const std::optional<Number> &a, const std::optional<Number> &b)
{
    if (!a || !b)
        return std::nullopt;
    // For example, 150.25 minus 148.5 is 1.75 and keeps 2 decimals.
    return Number{a->value - b->value, std::max(a->decimals, b->decimals)};
}

// A price: with the source's decimals (Yahoo's priceHint) or, without them,
// those of its own digits, two at least. Below a dollar every digit the
// service sends stays (0.00001234 is no "0.00").
QString price(const Number &n, int sourceDecimals)
{
    // A sourceDecimals of -1 means the source gave none, so the number's own decimals apply; 2 is
    // the floor either way.
    int decimals = std::max(2, sourceDecimals < 0 ? n.decimals : sourceDecimals);
    // Below 1 the number's own decimals win over a smaller source hint: 0.00001234 with a hint of
    // 2 still prints 8 decimals.
    if (std::fabs(n.value) < 1)
        decimals = std::max(decimals, n.decimals);
    QString s = QString::number(n.value, 'f', std::min(decimals, kMaxDecimals));
    // A negative that rounds to zero, such as -0.001 at 2 decimals, prints "-0.00". Every
    // character but the sign and the point is '0', so the sign is dropped.
    if (s.startsWith(u'-') && s.count(u'0') == s.size() - 2)
        s.remove(0, 1); // no "-0.00"
    return s;
}

QString price(const std::optional<Number> &v, int sourceDecimals = -1)
{
    return v ? price(*v, sourceDecimals) : kNA;
}

// A day high or low of 0 means "not given" (Yahoo sends 0 for some listings).
QString dayPrice(const std::optional<Number> &v, int sourceDecimals = -1)
{
    // A missing value and a value of 0 both show N/A.
    return v && v->value != 0 ? price(*v, sourceDecimals) : kNA;
}

QString signedPrice(const std::optional<Number> &v, int sourceDecimals = -1)
{
    if (!v)
        return kNA;
    const QString s = price(*v, sourceDecimals);
    // Zero and positive changes get '+': 1.75 shows "+1.75" and 0 shows "+0.00".
    return s.startsWith(u'-') ? s : u'+' + s;
}

QString signedPercent(const std::optional<double> &v)
{
    if (!v)
        return kNA;
    // Percentages always have 2 decimals, whatever the source sent.
    const QString s = QString::number(*v, 'f', 2);
    return (s.startsWith(u'-') ? s : u'+' + s) + u'%';
}

QString signedPercent(const std::optional<Number> &v)
{
    return signedPercent(value(v));
}

QString wholeNumber(const std::optional<double> &v)
{
    // A negative volume, or one of 9e18 or more (near the qint64 limit), shows N/A; any other
    // rounds to the nearest whole number.
    return v && *v >= 0 && *v < 9e18 ? QString::number(qint64(std::llround(*v))) : kNA;
}

QString wholeNumber(const std::optional<Number> &v)
{
    return wholeNumber(value(v));
}

QString dateText(const QDateTime &t)
{
    return QLocale::c().toString(t, QStringLiteral("M/d/yyyy"));
}

QString timeText(const QDateTime &t)
{
    // A 12-hour time with no leading zero on the hour and a lower-cased suffix, such as 4:00pm.
    return QLocale::c().toString(t, QStringLiteral("h:mmap")).toLower();
}

// The trade's date and time in the exchange's own zone.
QPair<QString, QString> tradeTime(const std::optional<double> &unixSeconds, const QTimeZone &zone)
{
    // Beyond the year 9999 is no trade time but garbage (and no qint64).
    if (!unixSeconds || *unixSeconds <= 0 || *unixSeconds >= 253402300800.0)
        return {kNA, kNA};
    // Fractions of a second are dropped, and an invalid zone falls back to UTC.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(*unixSeconds), zone.isValid() ? zone : QTimeZone::utc());
    return {dateText(t), timeText(t)};
}

// No field may carry what would split or end the line.
QString field(QString s)
{
    for (const QChar c : {QChar(u','), QChar(u'"'), QChar(u'\r'), QChar(u'\n')})
        s.remove(c);
    // A field that is blank after the removal becomes N/A, so the line always keeps its twelve
    // places.
    return s.trimmed().isEmpty() ? kNA : s.trimmed();
}

Outcome quote(const QStringList &fields)
{
    QStringList f;
    for (const QString &v : fields)
        f << field(v);
    Outcome o;
    // No quoting is added; field() has already removed every character that would need it.
    o.line = f.join(u',');
    return o;
}

Outcome failed(Failure failure, const QString &detail = QString())
{
    Outcome o;
    o.failure = failure;
    o.detail = detail;
    return o;
}

QString statusDetail(int status)
{
    return QStringLiteral("HTTP status %1").arg(status);
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

QJsonObject jsonObject(const QByteArray &body, bool *ok)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    // ok is false on a parse error and on JSON whose top is not an object; object() then gives an
    // empty object, so field lookups find nothing.
    return doc.object();
}

// What the status alone says, for answers whose body says nothing more.
Outcome fromStatus(int status, const QString &detail)
{
    // Callers pass status 0 to get ServiceError whatever the real status was.
    const QString d = detail.isEmpty() ? statusDetail(status) : detail;
    switch (status) {
    case 401:
    case 403: return failed(Failure::KeyRefused, d);
    case 404: return failed(Failure::UnknownSymbol, d);
    case 429: return failed(Failure::RateLimit, d);
    default: return failed(Failure::ServiceError, d);
    }
}

bool saysTooManyRequests(const QByteArray &body)
{
    // Catches a plain-text refusal, ignoring case and outer blanks, whatever the status.
    return body.trimmed().compare("Too Many Requests", Qt::CaseInsensitive) == 0;
}

} // namespace

QString encodeSymbol(const QString &symbol)
{
    // Percent-encodes every byte outside the unreserved characters, so the result fits in a path
    // segment or a query value; request also uses it for the Twelve Data key.
    return QString::fromLatin1(QUrl::toPercentEncoding(symbol));
}

Request request(const QuoteSettings &settings, const QString &symbol, Outcome *refusal)
{
    *refusal = Outcome();
    // Checked before trimming, so a symbol with a trailing line break is refused rather than
    // trimmed into a valid one.
    for (const QChar c : symbol) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator) {
            *refusal = failed(Failure::BadSymbol);
            return {};
        }
    }
    // Blanks around a typed symbol are slips of the keyboard.
    const QString s = encodeSymbol(symbol.trimmed());
    if (s.isEmpty()) {
        *refusal = failed(Failure::BadSymbol);
        return {};
    }
    // Settings are checked only after the symbol, so a bad symbol is reported first. Each refusal
    // returns an empty Request with refusal set.
    if (!settings.unknownSource.isEmpty()) {
        *refusal = failed(Failure::BadSettings, QStringLiteral("unknown source \"%1\"").arg(settings.unknownSource));
        return {};
    }
    // An empty base means the address set is not a base address; an empty address gives the public
    // one.
    const QString base = settings.baseUrl();
    if (base.isEmpty()) {
        *refusal = failed(Failure::BadSettings, QStringLiteral("\"%1\" is not a base address").arg(settings.address));
        return {};
    }
    if (const QString problem = QuoteSettings::problem(settings.key, settings.address); !problem.isEmpty()) {
        *refusal = failed(Failure::BadSettings, problem);
        return {};
    }
    if (QuoteSettings::needsKey(settings.source) && settings.key.isEmpty()) {
        *refusal = failed(Failure::NoKey);
        return {};
    }
    switch (settings.source) {
    case QuoteSettings::Source::Yahoo:
        // A single day of daily bars, which fromYahoo and dayBars read.
        return {base + QStringLiteral("/v8/finance/chart/") + s + QStringLiteral("?range=1d&interval=1d"), {}};
    case QuoteSettings::Source::Finnhub:
        // The Finnhub key travels in a header, and the Twelve Data key in the query string,
        // percent-encoded.
        return {base + QStringLiteral("/api/v1/quote?symbol=") + s,
                {{"X-Finnhub-Token", settings.key.toUtf8()}}};
    case QuoteSettings::Source::TwelveData:
        return {base + QStringLiteral("/quote?symbol=") + s + QStringLiteral("&apikey=") + encodeSymbol(settings.key), {}};
    case QuoteSettings::Source::Csv:
        break;
    }
    // The field letters are sent as they stand; fromCsv expects the body to already be the
    // comma-separated quote line.
    return {base + QStringLiteral("/d/quotes.csv?s=") + s + QStringLiteral("&f=sl1d1t1c1p2ohgbav&e=.csv"), {}};
}

namespace {

// The error of a Yahoo answer: {"chart": {"error": {...}}}, or wrapped as
// {"finance": {"error": {...}}} when the request itself is refused.
QJsonObject yahooError(const QJsonObject &answer)
{
    // "chart" is tried before "finance", and the first non-empty error object wins.
    for (const char *wrapper : {"chart", "finance"}) {
        const QJsonObject error = answer.value(QLatin1String(wrapper)).toObject().value(QStringLiteral("error")).toObject();
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// The bars of the day of the last bar: one for a one-day answer of daily
// bars, several for bars shorter than a day. None when the bars are longer
// than a day (a week's bar holds no day's open).
struct DayBars
{
    std::optional<Number> open, high, low;
    std::optional<double> volume;
    bool severalDays = false;
};

DayBars dayBars(const QJsonObject &result, const QJsonObject &meta, const QTimeZone &zone)
{
    DayBars day;
    // The bars are indicators.quote[0]; a missing part gives empty arrays, so count is 0.
    const QJsonArray stamps = result.value(QStringLiteral("timestamp")).toArray();
    const QJsonObject bars = result.value(QStringLiteral("indicators")).toObject()
                                 .value(QStringLiteral("quote")).toArray().at(0).toObject();
    const auto series = [&](const char *name) { return bars.value(QLatin1String(name)).toArray(); };
    const QJsonArray open = series("open"), high = series("high"), low = series("low"), volume = series("volume");
    // count is the longest series. A shorter series reads as undefined past its end, and number()
    // turns that into nullopt.
    const qsizetype count = std::max({open.size(), high.size(), low.size(), volume.size()});
    const auto localDay = [&](qsizetype i) {
        const auto t = number(stamps.at(i));
        // A missing stamp, or one beyond year 9999, gives an invalid date.
        return t && std::fabs(t->value) < 253402300800.0
                   ? QDateTime::fromSecsSinceEpoch(qint64(t->value), zone.isValid() ? zone : QTimeZone::utc()).date()
                   : QDate();
    };
    // lastDay is invalid when there are no bars or the last bar has no stamp.
    const QDate lastDay = count > 0 ? localDay(count - 1) : QDate();
    // severalDays only marks the answer; the bars of the last day are still read below.
    for (qsizetype i = 0; i < count; ++i)
        if (localDay(i) != lastDay)
            day.severalDays = true;
    const QString range = meta.value(QStringLiteral("range")).toString();
    // Any range other than 1d means the answer spans days, even if its bars all fall on one day.
    if (!range.isEmpty() && range != u"1d")
        day.severalDays = true;
    const QString granularity = meta.value(QStringLiteral("dataGranularity")).toString();
    // A granularity that is empty, 1d, minutes (ending in m) or hours (ending in h) is a day or
    // shorter; 1wk or 1mo returns no bars.
    if (count == 0 || (!granularity.isEmpty() && granularity != u"1d" && !granularity.endsWith(u'm')
                       && !granularity.endsWith(u'h')))
        return day;
    // Without the bars' times only a single bar is surely the day's.
    if (!lastDay.isValid() && count > 1)
        return day;
    // With one bar and no stamp, localDay(0) and lastDay are both invalid dates; they compare
    // equal, so that bar is read.
    for (qsizetype i = 0; i < count; ++i) {
        if (localDay(i) != lastDay)
            continue;
        // Open comes from the first of the day's bars that has one.
        if (const auto v = number(open.at(i)); v && !day.open)
            day.open = v;
        if (const auto v = number(high.at(i)); v && (!day.high || v->value > day.high->value))
            day.high = v;
        if (const auto v = number(low.at(i)); v && (!day.low || v->value < day.low->value))
            day.low = v;
        // High is the largest and low the smallest of the day's bars; volume is summed over those
        // bars that have one.
        if (const auto v = number(volume.at(i)))
            day.volume = day.volume.value_or(0) + v->value;
    }
    return day;
}

} // namespace

Outcome fromYahoo(int status, const QByteArray &body, const QString &symbol)
{
    // The body check catches a plain-text refusal that comes with another status.
    if (status == 429 || saysTooManyRequests(body))
        return failed(Failure::RateLimit, statusDetail(status));
    bool json = false;
    const QJsonObject answer = jsonObject(body, &json);
    const QJsonObject error = yahooError(answer);
    QString said;
    if (!error.isEmpty()) {
        const QString code = error.value(QStringLiteral("code")).toString();
        const QString description = error.value(QStringLiteral("description")).toString();
        // A 404 or a "Not Found" code means the symbol is unknown, whatever the description says.
        if (status == 404 || code == u"Not Found")
            return failed(Failure::UnknownSymbol, description);
        // A code and a description join as "code: description"; if either is empty, the other
        // stands alone.
        said = code.isEmpty() || description.isEmpty() ? code + description : code + QStringLiteral(": ") + description;
    }
    // Yahoo takes no key: a refusal is the service's, not the key's.
    if (status == 401 || status == 403)
        return failed(Failure::ServiceError, said.isEmpty() ? statusDetail(status) : said);
    // An error inside a 2xx answer is passed as status 0, which fromStatus reports as
    // ServiceError.
    if (!error.isEmpty())
        return fromStatus(isSuccess(status) ? 0 : status, said);
    if (!isSuccess(status))
        return fromStatus(status, QString());
    if (!json)
        return failed(Failure::BadAnswer, QStringLiteral("not a chart answer"));
    // Takes chart.result[0]. A missing part gives empty objects, so last is nullopt and the answer
    // is a BadAnswer.
    const QJsonObject result = answer.value(QStringLiteral("chart")).toObject()
                                   .value(QStringLiteral("result")).toArray().at(0).toObject();
    const QJsonObject meta = result.value(QStringLiteral("meta")).toObject();
    const auto field = [&meta](const char *name) { return number(meta.value(QLatin1String(name))); };
    const std::optional<Number> last = field("regularMarketPrice");
    if (!last)
        return failed(Failure::BadAnswer, QStringLiteral("the answer holds no price"));
    // The decimals Yahoo shows the listing with.
    const auto hint = field("priceHint");
    // A priceHint from 0 to 12 is used as given; a missing or out-of-range hint means 2.
    const int decimals = hint && hint->value >= 0 && hint->value <= kMaxDecimals ? int(hint->value) : 2;

    // An empty or unknown zone name fails isValid.
    QTimeZone zone(meta.value(QStringLiteral("exchangeTimezoneName")).toString().toUtf8());
    // QTimeZone(int) is a fixed offset from UTC in seconds, without daylight saving changes.
    if (!zone.isValid()) {
        // Offsets lie within a day; anything else is garbage (and no int).
        if (const auto offset = field("gmtoffset"); offset && std::abs(offset->value) < 86400)
            zone = QTimeZone(int(offset->value));
    }
    const auto [date, time] = tradeTime(value(field("regularMarketTime")), zone);

    // Answers before 2025 have the day's high, low and volume only in its
    // bars; an answer over several days (a mirror's other range) has the
    // previous close only in previousClose (chartPreviousClose is the close
    // before its first day).
    const DayBars day = dayBars(result, meta, zone);
    std::optional<Number> previous = field("previousClose");
    // chartPreviousClose replaces previousClose only in a single-day answer, and only when it
    // holds a number.
    if (!day.severalDays && field("chartPreviousClose"))
        previous = field("chartPreviousClose");
    std::optional<Number> change;
    std::optional<double> percent;
    // For example, last 150.25 and previous 148.5 give a change of +1.75 and a percent of 1.75 /
    // 148.5 * 100, shown as "+1.18%". A previous close of 0 keeps the change but leaves the
    // percent N/A.
    if (previous) {
        change = difference(last, previous);
        if (previous->value != 0)
            percent = change->value / previous->value * 100.0;
    }
    std::optional<Number> open;
    // An answer over several days with no previous close leaves the open N/A; otherwise the bars'
    // open comes before regularMarketOpen.
    if (previous || !day.severalDays)
        open = day.open ? day.open : field("regularMarketOpen");
    const auto inMeta = [&meta](const char *name) { return meta.contains(QLatin1String(name)) && !meta.value(QLatin1String(name)).isNull(); };
    // A key present in meta, even with a value that is not a number, wins over the bars; only an
    // absent or null key falls back to them.
    const std::optional<Number> high = inMeta("regularMarketDayHigh") ? field("regularMarketDayHigh") : day.high;
    const std::optional<Number> low = inMeta("regularMarketDayLow") ? field("regularMarketDayLow") : day.low;
    const std::optional<double> volume = inMeta("regularMarketVolume") ? value(field("regularMarketVolume")) : day.volume;
    const QString echoed = meta.value(QStringLiteral("symbol")).toString();
    // The symbol meta echoes comes first, and the trimmed typed symbol stands in when there is
    // none. Bid and ask are always N/A.
    return quote({echoed.isEmpty() ? symbol : echoed, price(last, decimals), date, time, signedPrice(change, decimals),
                  signedPercent(percent), price(open, decimals), dayPrice(high, decimals), dayPrice(low, decimals),
                  kNA, kNA, wholeNumber(volume)});
}

Outcome fromFinnhub(int status, const QByteArray &body, const QString &symbol)
{
    bool json = false;
    const QJsonObject o = jsonObject(body, &json);
    // Checked before the status, so a 401 or 403 whose error names this access becomes NotInPlan
    // instead of KeyRefused.
    const QString error = o.value(QStringLiteral("error")).toString();
    // A listing outside the key's plan is refused like a key.
    if ((status == 401 || status == 403) && error.contains(QLatin1String("access to this resource"), Qt::CaseInsensitive))
        return failed(Failure::NotInPlan, error);
    if (!isSuccess(status))
        return fromStatus(status, error);
    if (!json)
        return failed(Failure::BadAnswer, QStringLiteral("not a quote answer"));
    if (!error.isEmpty())
        return failed(Failure::ServiceError, error);
    const auto field = [&o](const char *name) { return number(o.value(QLatin1String(name))); };
    const std::optional<Number> last = field("c");
    // A price of 0 with no time, or with a time of 0, is UnknownSymbol; a price of 0 with a real
    // time passes.
    const std::optional<double> when = value(field("t"));
    // Finnhub answers a symbol it does not know with zeros.
    if (!last || (last->value == 0 && (!when || *when == 0)))
        return failed(Failure::UnknownSymbol);
    // Its free plan covers US listings only, so New York time.
    const auto [date, time] = tradeTime(when, QTimeZone("America/New_York"));
    std::optional<Number> change = field("d");
    std::optional<double> percent = value(field("dp"));
    const std::optional<Number> previous = field("pc");
    // d and dp are used as sent. Only a missing one is computed from pc, and never from a previous
    // close of 0.
    if (!change && previous && previous->value != 0)
        change = difference(last, previous);
    if (!percent && change && previous && previous->value != 0)
        percent = change->value / previous->value * 100.0;
    // The symbol column shows the typed symbol, upper-cased. Prices use their own decimals, a 0
    // open, high or low shows N/A, and volume, bid and ask are always N/A.
    return quote({symbol.trimmed().toUpper(), price(last), date, time, signedPrice(change), signedPercent(percent),
                  dayPrice(field("o")), dayPrice(field("h")), dayPrice(field("l")), kNA, kNA, kNA});
}

namespace {

// The time zones of the major exchanges, by Twelve Data's MIC code or
// exchange name; New York for any other.
QTimeZone exchangeZone(const QString &mic, const QString &exchange)
{
    static const struct
    {
        const char *zone;
        QStringList names;
    } zones[] = {
        {"America/New_York", {"XNYS", "XNAS", "XNGS", "XNMS", "XNCM", "XASE", "ARCX", "BATS", "NYSE", "NASDAQ", "AMEX"}},
        {"America/Toronto", {"XTSE", "XTSX", "TSX", "TSXV"}},
        {"America/Sao_Paulo", {"BVMF", "B3", "Bovespa"}},
        {"America/Mexico_City", {"XMEX", "BMV"}},
        {"Europe/London", {"XLON", "LSE"}},
        {"Europe/Berlin", {"XETR", "XFRA", "XETRA", "FSX", "Frankfurt"}},
        {"Europe/Paris", {"XPAR", "Euronext"}},
        {"Europe/Amsterdam", {"XAMS"}},
        {"Europe/Brussels", {"XBRU"}},
        {"Europe/Lisbon", {"XLIS"}},
        {"Europe/Madrid", {"XMAD", "BME"}},
        {"Europe/Rome", {"XMIL", "MTA"}},
        {"Europe/Zurich", {"XSWX", "SIX"}},
        {"Europe/Vienna", {"XWBO", "VSE"}},
        {"Europe/Stockholm", {"XSTO", "OMX"}},
        {"Europe/Oslo", {"XOSL", "OSE"}},
        {"Europe/Copenhagen", {"XCSE"}},
        {"Europe/Helsinki", {"XHEL"}},
        {"Asia/Tokyo", {"XTKS", "XJPX", "TSE", "JPX"}},
        {"Asia/Hong_Kong", {"XHKG", "HKEX"}},
        {"Asia/Shanghai", {"XSHG", "XSHE", "SSE", "SZSE"}},
        {"Asia/Seoul", {"XKRX", "KRX"}},
        {"Asia/Taipei", {"XTAI", "TWSE"}},
        {"Asia/Singapore", {"XSES", "SGX"}},
        {"Asia/Kolkata", {"XNSE", "XBOM", "NSE", "BSE"}},
        {"Australia/Sydney", {"XASX", "ASX"}},
        {"Africa/Johannesburg", {"XJSE", "JSE"}},
    };
    // Every zone is searched for the MIC code before any is searched for the exchange name; empty
    // keys are skipped and case is ignored. For example, an empty MIC with exchange "nasdaq" gives
    // New York.
    for (const QString &key : {mic, exchange})
        for (const auto &z : zones)
            if (!key.isEmpty() && z.names.contains(key, Qt::CaseInsensitive))
                return QTimeZone(z.zone);
    return QTimeZone("America/New_York");
}

} // namespace

Outcome fromTwelveData(int status, const QByteArray &body, const QString &symbol)
{
    bool json = false;
    // An error is either a body with status "error" or any JSON body with a non-2xx status; a
    // non-2xx answer that is not JSON is handled below by its status alone.
    const QJsonObject o = jsonObject(body, &json);
    // Errors come as {"code": 401, "message": "...", "status": "error"},
    // with HTTP status 200 or the same code.
    if (o.value(QStringLiteral("status")).toString() == u"error" || (json && !isSuccess(status))) {
        // The body's code comes first; the HTTP status is used when the body has no numeric code.
        const int code = o.value(QStringLiteral("code")).toInt(status);
        // For example, HTTP 200 with code 403 and a message naming a plan gives NotInPlan.
        const QString message = o.value(QStringLiteral("message")).toString();
        // "... is available starting with the Grow plan."
        if ((code == 403 || code == 404) && message.contains(QLatin1String("plan"), Qt::CaseInsensitive))
            return failed(Failure::NotInPlan, message);
        if (code == 400 && message.contains(QLatin1String("symbol"), Qt::CaseInsensitive))
            return failed(Failure::UnknownSymbol, message);
        // A code of 429 lands here as RateLimit, with the message as detail; fetch then looks in
        // it for "for the day".
        return fromStatus(code, message);
    }
    if (!isSuccess(status))
        return fromStatus(status, QString());
    if (!json)
        return failed(Failure::BadAnswer, QStringLiteral("not a quote answer"));
    const auto field = [&o](const char *name) { return number(o.value(QLatin1String(name))); };
    const std::optional<Number> last = field("close");
    if (!last)
        return failed(Failure::BadAnswer, QStringLiteral("the answer holds no price"));
    // The time of the last quote (older answers: "timestamp"), shown in the
    // exchange's zone; without one "datetime" still gives the trading day.
    std::optional<double> when = value(field("last_quote_at"));
    // A missing last_quote_at falls back to timestamp; with neither, date and time stay N/A until
    // the step below.
    if (!when)
        when = value(field("timestamp"));
    auto [date, time] = tradeTime(when, exchangeZone(o.value(QStringLiteral("mic_code")).toString(),
                                                     o.value(QStringLiteral("exchange")).toString()));
    const QDate day = QDate::fromString(o.value(QStringLiteral("datetime")).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // Fills in only the date; the time stays N/A.
    if (date == kNA && day.isValid())
        date = dateText(QDateTime(day, QTime(0, 0)));
    // The change has the decimals of the prices it is made of; beyond them
    // ("102.08984" between 23302.09 and 23200) lies single-precision noise.
    std::optional<Number> change = field("change");
    if (change) {
        const auto previous = field("previous_close");
        // In the comment's example, "102.08984" has 5 decimals of its own, last 23302.09 has 2 and
        // previous 23200 has 0. The cap is min(5, max(2, 0)) = 2, so the change shows "+102.09";
        // without previous_close, the cap is last's decimals.
        change->decimals = std::min(change->decimals, std::max(last->decimals, previous ? previous->decimals : 0));
    }
    const QString echoed = o.value(QStringLiteral("symbol")).toString();
    // The percent is printed as sent, with 2 decimals; the open, unlike high and low, shows 0 as a
    // price.
    return quote({echoed.isEmpty() ? symbol : echoed, price(last), date, time, signedPrice(change),
                  signedPercent(field("percent_change")), price(field("open")), dayPrice(field("high")),
                  dayPrice(field("low")), kNA, kNA, wholeNumber(field("volume"))});
}

Outcome fromCsv(int status, const QByteArray &body)
{
    // A 404 is passed as status 0, so the CSV host's 404 is a ServiceError, not an UnknownSymbol.
    if (!isSuccess(status))
        return fromStatus(status == 404 ? 0 : status, statusDetail(status));
    // Twelve fields need at least 11 commas; fewer commas, or a NUL byte, is no quote line. The
    // body passes as decoded from local 8-bit, without the cleaning field() gives the JSON
    // sources.
    if (body.contains('\0') || body.count(',') < 11)
        return failed(Failure::BadAnswer, QStringLiteral("not a quote line"));
    Outcome o;
    o.line = QString::fromLocal8Bit(body);
    return o;
}

Outcome fromAnswer(QuoteSettings::Source source, const HttpAnswer &answer, const QString &symbol)
{
    // Transport failures decide first; the status and body are read only when there was none.
    switch (answer.failure) {
    case HttpAnswer::Failure::None: break;
    case HttpAnswer::Failure::Certificate: return failed(Failure::Certificate, answer.errorText);
    case HttpAnswer::Failure::Unsendable: return failed(Failure::BadSettings, answer.errorText);
    case HttpAnswer::Failure::TooLarge:
    case HttpAnswer::Failure::Damaged: return failed(Failure::BadAnswer, answer.errorText);
    case HttpAnswer::Failure::Redirected: return failed(Failure::ServiceError, answer.errorText);
    case HttpAnswer::Failure::NoConnection:
    case HttpAnswer::Failure::TimedOut: return failed(Failure::NoConnection, answer.errorText);
    }
    Outcome o;
    switch (source) {
    case QuoteSettings::Source::Yahoo: o = fromYahoo(answer.status, answer.body, symbol); break;
    case QuoteSettings::Source::Finnhub: o = fromFinnhub(answer.status, answer.body, symbol); break;
    case QuoteSettings::Source::TwelveData: o = fromTwelveData(answer.status, answer.body, symbol); break;
    case QuoteSettings::Source::Csv: o = fromCsv(answer.status, answer.body); break;
    }
    // Only a RateLimit keeps the answer's Retry-After seconds, which fetch passes to QuoteRest.
    if (o.failure == Failure::RateLimit)
        o.retryAfterSeconds = answer.retryAfterSeconds;
    return o;
}

Outcome fetch(const QuoteSettings &settings, const QString &symbol)
{
    Outcome refusal;
    const Request r = request(settings, symbol, &refusal);
    if (!refusal.ok())
        return refusal;
    // A service that said "too many requests" is not asked until it rested.
    if (QuoteRest::resting(settings.source))
        return failed(Failure::RateLimit);
    // A source still resting has already returned RateLimit above, with no detail and no
    // Retry-After, and nothing was sent.
    const HttpAnswer answer = httpClient().request(r.url, r.headers, settings.caFile);
    // Parsers get the trimmed symbol, which they use wherever the answer echoes none.
    const Outcome o = fromAnswer(settings.source, answer, symbol.trimmed());
    if (o.failure == Failure::RateLimit) {
        // Twelve Data's day is over: "... run out of API credits for the day".
        const bool daily = settings.source == QuoteSettings::Source::TwelveData
                           && o.detail.contains(QLatin1String("for the day"), Qt::CaseInsensitive);
        // daily is set only for a Twelve Data detail that says the credits for the day ran out.
        QuoteRest::rateLimited(settings.source, o.retryAfterSeconds, daily);
    } else if (answer.answered()) {
        // Any other outcome is reported to QuoteRest::answered, but only when
        // HttpAnswer::answered() says an answer arrived.
        QuoteRest::answered(settings.source);
    }
    return o;
}

QString displayName(QuoteSettings::Source source)
{
    switch (source) {
    case QuoteSettings::Source::Yahoo: return QStringLiteral("Yahoo Finance");
    case QuoteSettings::Source::Finnhub: return QStringLiteral("Finnhub");
    case QuoteSettings::Source::TwelveData: return QStringLiteral("Twelve Data");
    case QuoteSettings::Source::Csv: break;
    }
    return QStringLiteral("CSV quote host");
}

QString explain(const Outcome &o, const QuoteSettings &settings, const QString &symbol)
{
    const QString service = displayName(settings.source);
    // A detail is appended in parentheses, such as " (HTTP status 503)"; with no detail, nothing
    // is added.
    const QString said = o.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(o.detail);
    switch (o.failure) {
    case Failure::None: return QStringLiteral("Quote received.");
    case Failure::BadSymbol: return QStringLiteral("No symbol to ask for: enter one on a single line.");
    // The BadSettings detail is the sentence's own subject, so it is shown without parentheses.
    case Failure::BadSettings: return QStringLiteral("Settings cannot be used: %1.").arg(o.detail);
    case Failure::NoKey:
        // The register link is Finnhub's for Finnhub and Twelve Data's for any other source.
        return QStringLiteral("No key: %1 needs a key. Get a free one at %2 and enter it.")
            .arg(service, settings.source == QuoteSettings::Source::Finnhub
                              ? QStringLiteral("https://finnhub.io/register")
                              : QStringLiteral("https://twelvedata.com/register"));
    case Failure::KeyRefused: return QStringLiteral("Key refused: %1 did not accept the key%2.").arg(service, said);
    case Failure::NotInPlan:
        return QStringLiteral("Not in your plan: %1 gives no quote for \"%2\" with the plan of this key%3.")
            .arg(service, symbol.trimmed(), said);
    case Failure::UnknownSymbol:
        return QStringLiteral("Unknown symbol: %1 has no quote for \"%2\"%3.").arg(service, symbol.trimmed(), said);
    case Failure::RateLimit:
        // QuoteRest's own text for this source comes first; the generic sentence is used only when
        // that text is empty.
        if (const QString rest = QuoteRest::text(settings.source, service); !rest.isEmpty())
            return rest + u'.';
        return QStringLiteral("Rate limit: %1 answers that too many requests came; try again in a minute.").arg(service);
    case Failure::NoConnection: return QStringLiteral("No connection to %1%2.").arg(service, said);
    case Failure::Certificate:
        return QStringLiteral("Certificate refused: the certificate of %1 is not trusted%2.").arg(service, said);
    case Failure::ServiceError: return QStringLiteral("%1 answered with an error%2.").arg(service, said);
    case Failure::BadAnswer: return QStringLiteral("The answer of %1 is not a quote%2.").arg(service, said);
    }
    // Reached only by a Failure value outside the cases above, and gives an empty text.
    return {};
}

void clearRateLimitPause()
{
    // Clears every source's rate-limit pause held in QuoteRest.
    QuoteRest::clear();
}

} // namespace QuoteSources
