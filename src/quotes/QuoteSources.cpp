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

#include <cmath>
#include <optional>

namespace QuoteSources {

namespace {

const QString kNA = QStringLiteral("N/A");

// ---- numbers and times as the CSV line writes them -------------------------

std::optional<double> number(const QJsonValue &v)
{
    if (v.isDouble() && std::isfinite(v.toDouble()))
        return v.toDouble();
    if (v.isString()) { // Twelve Data sends numbers as strings
        bool ok = false;
        const double d = Values::toNumber(v.toString(), &ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

// A price: four decimals at most (services send float noise such as
// 328.30999755859375), two at least, as the classic service wrote them.
QString price(double v)
{
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(u'0') && s.indexOf(u'.') < s.size() - 3)
        s.chop(1);
    return s == u"-0.00" ? QStringLiteral("0.00") : s;
}

QString price(const std::optional<double> &v)
{
    return v ? price(*v) : kNA;
}

// A day high or low of 0 means "not given" (Yahoo sends 0 for some listings).
QString dayPrice(const std::optional<double> &v)
{
    return v && *v != 0 ? price(*v) : kNA;
}

QString signedPrice(const std::optional<double> &v)
{
    if (!v)
        return kNA;
    const QString s = price(*v);
    return s.startsWith(u'-') ? s : u'+' + s;
}

QString signedPercent(const std::optional<double> &v)
{
    if (!v)
        return kNA;
    const QString s = QString::number(*v, 'f', 2);
    return (s.startsWith(u'-') ? s : u'+' + s) + u'%';
}

QString wholeNumber(const std::optional<double> &v)
{
    return v && *v >= 0 && *v < 9e18 ? QString::number(qint64(std::llround(*v))) : kNA;
}

QString dateText(const QDateTime &t)
{
    return QLocale::c().toString(t, QStringLiteral("M/d/yyyy"));
}

QString timeText(const QDateTime &t)
{
    return QLocale::c().toString(t, QStringLiteral("h:mmap")).toLower();
}

// The trade's date and time in the exchange's own zone.
QPair<QString, QString> tradeTime(const std::optional<double> &unixSeconds, const QTimeZone &zone)
{
    // Beyond the year 9999 is no trade time but garbage (and no qint64).
    if (!unixSeconds || *unixSeconds <= 0 || *unixSeconds >= 253402300800.0)
        return {kNA, kNA};
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(*unixSeconds), zone.isValid() ? zone : QTimeZone::utc());
    return {dateText(t), timeText(t)};
}

// No field may carry what would split or end the line.
QString field(QString s)
{
    for (const QChar c : {QChar(u','), QChar(u'"'), QChar(u'\r'), QChar(u'\n')})
        s.remove(c);
    return s.trimmed().isEmpty() ? kNA : s.trimmed();
}

Outcome quote(const QStringList &fields)
{
    QStringList f;
    for (const QString &v : fields)
        f << field(v);
    Outcome o;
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
    return doc.object();
}

// What the status alone says, for answers whose body says nothing more.
Outcome fromStatus(int status, const QString &detail)
{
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
    return body.trimmed().compare("Too Many Requests", Qt::CaseInsensitive) == 0;
}

} // namespace

QString encodeSymbol(const QString &symbol)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(symbol));
}

Request request(const QuoteSettings &settings, const QString &symbol, Outcome *refusal)
{
    *refusal = Outcome();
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
    if (!settings.unknownSource.isEmpty()) {
        *refusal = failed(Failure::BadSettings, QStringLiteral("unknown source \"%1\"").arg(settings.unknownSource));
        return {};
    }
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
        return {base + QStringLiteral("/v8/finance/chart/") + s + QStringLiteral("?range=1d&interval=1d"), {}};
    case QuoteSettings::Source::Finnhub:
        return {base + QStringLiteral("/api/v1/quote?symbol=") + s,
                {{"X-Finnhub-Token", settings.key.toUtf8()}}};
    case QuoteSettings::Source::TwelveData:
        return {base + QStringLiteral("/quote?symbol=") + s + QStringLiteral("&apikey=") + encodeSymbol(settings.key), {}};
    case QuoteSettings::Source::Csv:
        break;
    }
    return {base + QStringLiteral("/d/quotes.csv?s=") + s + QStringLiteral("&f=sl1d1t1c1p2ohgbav&e=.csv"), {}};
}

Outcome fromYahoo(int status, const QByteArray &body, const QString &symbol)
{
    if (status == 429 || saysTooManyRequests(body))
        return failed(Failure::RateLimit, statusDetail(status));
    // Yahoo takes no key: a refusal is the service's, not the key's.
    if (status == 401 || status == 403)
        return failed(Failure::ServiceError, statusDetail(status));
    bool json = false;
    const QJsonObject chart = jsonObject(body, &json).value(QStringLiteral("chart")).toObject();
    const QJsonObject error = chart.value(QStringLiteral("error")).toObject();
    if (!error.isEmpty()) {
        const QString code = error.value(QStringLiteral("code")).toString();
        const QString description = error.value(QStringLiteral("description")).toString();
        if (status == 404 || code == u"Not Found")
            return failed(Failure::UnknownSymbol, description);
        return fromStatus(isSuccess(status) ? 0 : status, code + QStringLiteral(": ") + description);
    }
    if (!isSuccess(status))
        return fromStatus(status, QString());
    if (!json)
        return failed(Failure::BadAnswer, QStringLiteral("not a chart answer"));
    const QJsonObject result = chart.value(QStringLiteral("result")).toArray().at(0).toObject();
    const QJsonObject meta = result.value(QStringLiteral("meta")).toObject();
    const std::optional<double> last = number(meta.value(QStringLiteral("regularMarketPrice")));
    if (!last)
        return failed(Failure::BadAnswer, QStringLiteral("the answer holds no price"));

    QTimeZone zone(meta.value(QStringLiteral("exchangeTimezoneName")).toString().toUtf8());
    if (!zone.isValid()) {
        // Offsets lie within a day; anything else is garbage (and no int).
        if (const auto offset = number(meta.value(QStringLiteral("gmtoffset"))); offset && std::abs(*offset) < 86400)
            zone = QTimeZone(int(*offset));
    }
    const auto [date, time] = tradeTime(number(meta.value(QStringLiteral("regularMarketTime"))), zone);

    std::optional<double> previous = number(meta.value(QStringLiteral("chartPreviousClose")));
    if (!previous)
        previous = number(meta.value(QStringLiteral("previousClose")));
    std::optional<double> change, percent;
    if (previous) {
        change = *last - *previous;
        if (*previous != 0)
            percent = *change / *previous * 100.0;
    }
    const QJsonObject bar = result.value(QStringLiteral("indicators")).toObject()
                                .value(QStringLiteral("quote")).toArray().at(0).toObject();
    std::optional<double> open = number(bar.value(QStringLiteral("open")).toArray().at(0));
    if (!open)
        open = number(meta.value(QStringLiteral("regularMarketOpen")));
    const QString echoed = meta.value(QStringLiteral("symbol")).toString();
    return quote({echoed.isEmpty() ? symbol : echoed, price(last), date, time, signedPrice(change),
                  signedPercent(percent), price(open),
                  dayPrice(number(meta.value(QStringLiteral("regularMarketDayHigh")))),
                  dayPrice(number(meta.value(QStringLiteral("regularMarketDayLow")))), kNA, kNA,
                  wholeNumber(number(meta.value(QStringLiteral("regularMarketVolume"))))});
}

Outcome fromFinnhub(int status, const QByteArray &body, const QString &symbol)
{
    bool json = false;
    const QJsonObject o = jsonObject(body, &json);
    const QString error = o.value(QStringLiteral("error")).toString();
    if (!isSuccess(status))
        return fromStatus(status, error);
    if (!json)
        return failed(Failure::BadAnswer, QStringLiteral("not a quote answer"));
    if (!error.isEmpty())
        return failed(Failure::ServiceError, error);
    const std::optional<double> last = number(o.value(QStringLiteral("c")));
    const std::optional<double> when = number(o.value(QStringLiteral("t")));
    // Finnhub answers a symbol it does not know with zeros.
    if (!last || (*last == 0 && (!when || *when == 0)))
        return failed(Failure::UnknownSymbol);
    // Its free plan covers US listings only, so New York time.
    const auto [date, time] = tradeTime(when, QTimeZone("America/New_York"));
    std::optional<double> change = number(o.value(QStringLiteral("d")));
    std::optional<double> percent = number(o.value(QStringLiteral("dp")));
    const std::optional<double> previous = number(o.value(QStringLiteral("pc")));
    if (!change && previous && *previous != 0)
        change = *last - *previous;
    if (!percent && change && previous && *previous != 0)
        percent = *change / *previous * 100.0;
    return quote({symbol.trimmed().toUpper(), price(last), date, time, signedPrice(change), signedPercent(percent),
                  dayPrice(number(o.value(QStringLiteral("o")))), dayPrice(number(o.value(QStringLiteral("h")))),
                  dayPrice(number(o.value(QStringLiteral("l")))), kNA, kNA, kNA});
}

Outcome fromTwelveData(int status, const QByteArray &body, const QString &symbol)
{
    bool json = false;
    const QJsonObject o = jsonObject(body, &json);
    // Errors come as {"code": 401, "message": "...", "status": "error"},
    // with HTTP status 200 or the same code.
    if (o.value(QStringLiteral("status")).toString() == u"error" || (json && !isSuccess(status))) {
        const int code = o.value(QStringLiteral("code")).toInt(status);
        const QString message = o.value(QStringLiteral("message")).toString();
        if (code == 400 && message.contains(QLatin1String("symbol"), Qt::CaseInsensitive))
            return failed(Failure::UnknownSymbol, message);
        return fromStatus(code, message);
    }
    if (!isSuccess(status))
        return fromStatus(status, QString());
    if (!json)
        return failed(Failure::BadAnswer, QStringLiteral("not a quote answer"));
    const std::optional<double> last = number(o.value(QStringLiteral("close")));
    if (!last)
        return failed(Failure::BadAnswer, QStringLiteral("the answer holds no price"));
    // "datetime" is the exchange's local trading day, with the time of the
    // bar when the interval is shorter than a day.
    const QString datetime = o.value(QStringLiteral("datetime")).toString();
    QString date = kNA, time = kNA;
    const QDateTime withTime = QDateTime::fromString(datetime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDate day = QDate::fromString(datetime.left(10), QStringLiteral("yyyy-MM-dd"));
    if (withTime.isValid())
        time = timeText(withTime);
    if (day.isValid())
        date = dateText(QDateTime(day, QTime(0, 0)));
    const QString echoed = o.value(QStringLiteral("symbol")).toString();
    return quote({echoed.isEmpty() ? symbol : echoed, price(last), date, time,
                  signedPrice(number(o.value(QStringLiteral("change")))),
                  signedPercent(number(o.value(QStringLiteral("percent_change")))),
                  price(number(o.value(QStringLiteral("open")))), dayPrice(number(o.value(QStringLiteral("high")))),
                  dayPrice(number(o.value(QStringLiteral("low")))), kNA, kNA,
                  wholeNumber(number(o.value(QStringLiteral("volume"))))});
}

Outcome fromCsv(int status, const QByteArray &body)
{
    if (!isSuccess(status))
        return fromStatus(status == 404 ? 0 : status, statusDetail(status));
    if (body.contains('\0') || body.count(',') < 11)
        return failed(Failure::BadAnswer, QStringLiteral("not a quote line"));
    Outcome o;
    o.line = QString::fromLocal8Bit(body);
    return o;
}

Outcome fromAnswer(QuoteSettings::Source source, const HttpAnswer &answer, const QString &symbol)
{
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
    const HttpAnswer answer = httpClient().request(r.url, r.headers, settings.caFile);
    const Outcome o = fromAnswer(settings.source, answer, symbol.trimmed());
    if (o.failure == Failure::RateLimit) {
        // Twelve Data's day is over: "... run out of API credits for the day".
        const bool daily = settings.source == QuoteSettings::Source::TwelveData
                           && o.detail.contains(QLatin1String("for the day"), Qt::CaseInsensitive);
        QuoteRest::rateLimited(settings.source, o.retryAfterSeconds, daily);
    } else if (answer.answered()) {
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
    const QString said = o.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(o.detail);
    switch (o.failure) {
    case Failure::None: return QStringLiteral("Quote received.");
    case Failure::BadSymbol: return QStringLiteral("No symbol to ask for: enter one on a single line.");
    case Failure::BadSettings: return QStringLiteral("Settings cannot be used: %1.").arg(o.detail);
    case Failure::NoKey:
        return QStringLiteral("No key: %1 needs a key. Get a free one at %2 and enter it.")
            .arg(service, settings.source == QuoteSettings::Source::Finnhub
                              ? QStringLiteral("https://finnhub.io/register")
                              : QStringLiteral("https://twelvedata.com/register"));
    case Failure::KeyRefused: return QStringLiteral("Key refused: %1 did not accept the key%2.").arg(service, said);
    case Failure::UnknownSymbol:
        return QStringLiteral("Unknown symbol: %1 has no quote for \"%2\"%3.").arg(service, symbol.trimmed(), said);
    case Failure::RateLimit:
        if (const QString rest = QuoteRest::text(settings.source, service); !rest.isEmpty())
            return rest + u'.';
        return QStringLiteral("Rate limit: %1 answers that too many requests came; try again in a minute.").arg(service);
    case Failure::NotInPlan:
        return QStringLiteral("Not in your plan: %1 does not give \"%2\" on the plan of this key%3.")
            .arg(service, symbol.trimmed(), said);
    case Failure::NoConnection: return QStringLiteral("No connection to %1%2.").arg(service, said);
    case Failure::Certificate:
        return QStringLiteral("Certificate refused: the certificate of %1 is not trusted%2.").arg(service, said);
    case Failure::ServiceError: return QStringLiteral("%1 answered with an error%2.").arg(service, said);
    case Failure::BadAnswer: return QStringLiteral("The answer of %1 is not a quote%2.").arg(service, said);
    }
    return {};
}

void clearRateLimitPause()
{
    QuoteRest::clear();
}

} // namespace QuoteSources
