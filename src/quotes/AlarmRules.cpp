#include "AlarmRules.h"

#include "util/Values.h"

#include <cmath>
#include <optional>

namespace {

using i128 = __int128;

// A decimal number held exactly: mantissa / 10^scale.
struct Decimal
{
    i128 mantissa = 0;
    int scale = 0;
};

constexpr int kMaxDigits = 30;

i128 pow10(int n)
{
    i128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The same value without trailing zeros after the point ("12.50" is 125/10),
// which keeps the products below small.
Decimal trimmed(Decimal d)
{
    while (d.scale > 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        --d.scale;
    }
    return d;
}

// Products and differences that do not fit are answered with nothing.
std::optional<i128> times(i128 a, i128 b)
{
    i128 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

std::optional<i128> minus(i128 a, i128 b)
{
    i128 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// Plain decimal texts ("12", "-0.5", ".25") are taken exactly, digit by
// digit; anything else the shared number reader accepts goes through double.
std::optional<Decimal> readDecimal(const QString &text)
{
    bool ok = false;
    const double asDouble = Values::toNumber(text, &ok);
    if (!ok)
        return std::nullopt;

    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    Decimal d;
    int digits = 0;
    bool point = false;
    bool exact = i < t.size();
    for (; i < t.size() && exact; ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (++digits > kMaxDigits) {
                exact = false;
                break;
            }
            d.mantissa = d.mantissa * 10 + (c.unicode() - u'0');
            if (point)
                ++d.scale;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            exact = false;
        }
    }
    if (exact && digits > 0) {
        if (negative)
            d.mantissa = -d.mantissa;
        return trimmed(d);
    }
    // Exponent forms and the like: 17 significant digits of the double.
    if (std::fabs(asDouble) >= 1e18)
        return std::nullopt;
    Decimal viaDouble;
    viaDouble.scale = 12;
    viaDouble.mantissa = i128(std::nearbyint(asDouble * 1e12));
    return trimmed(viaDouble);
}

// n / d rounded to the nearest integer, ties to even.
i128 divideHalfEven(i128 n, i128 d)
{
    const bool negative = (n < 0) != (d < 0);
    const i128 an = n < 0 ? -n : n;
    const i128 ad = d < 0 ? -d : d;
    i128 q = an / ad;
    const i128 r = an % ad;
    if (2 * r > ad || (2 * r == ad && (q % 2) != 0))
        ++q;
    return negative ? -q : q;
}

// A decimal rounded to four decimals, as ten-thousandths.
std::optional<i128> toScale4(const Decimal &d)
{
    if (d.scale <= 4)
        return times(d.mantissa, pow10(4 - d.scale));
    return divideHalfEven(d.mantissa, pow10(d.scale - 4));
}

// Same scale for both, then a - b exactly.
std::optional<Decimal> subtract(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.scale, b.scale);
    const auto x = times(a.mantissa, pow10(scale - a.scale));
    const auto y = times(b.mantissa, pow10(scale - b.scale));
    const auto diff = x && y ? minus(*x, *y) : std::nullopt;
    if (!diff)
        return std::nullopt;
    return Decimal{*diff, scale};
}

// P = round4(round4(minuend - subtrahend) / base * 100) >= round4(threshold)
AlarmRules::Result percentTest(const QString &minuend, const QString &subtrahend,
                               const QString &base, const QString &threshold)
{
    const auto a = readDecimal(minuend);
    const auto b = readDecimal(subtrahend);
    const auto c = readDecimal(base);
    const auto t = readDecimal(threshold);
    if (!a || !b || !c || !t || c->mantissa == 0)
        return {AlarmRules::Outcome::Unreadable, {}};
    // Values too long to compute exactly (far past any price) count as
    // unreadable rather than wrapping round to a wrong answer.
    const auto diff = subtract(*a, *b);
    const auto diff4 = diff ? toScale4(*diff) : std::nullopt;
    // (diff4 / 10^4) / (c.m / 10^c.scale) * 100, in ten-thousandths:
    const auto scaled = diff4 ? times(*diff4, 100) : std::nullopt;
    const auto numerator = scaled ? times(*scaled, pow10(c->scale)) : std::nullopt;
    const auto t4 = toScale4(*t);
    if (!numerator || !t4)
        return {AlarmRules::Outcome::Unreadable, {}};
    const i128 p4 = divideHalfEven(*numerator, c->mantissa);
    const bool fired = p4 >= *t4;
    return {fired ? AlarmRules::Outcome::Fired : AlarmRules::Outcome::Quiet, {}};
}

// The dollar alarms compare doubles directly: last trade against price paid
// minus (floor) or plus (ceiling) the threshold.
AlarmRules::Result dollarTest(const QString &lastTrade, const QString &pricePaid,
                              const QString &threshold, bool ceiling)
{
    bool ok1 = false, ok2 = false, ok3 = false;
    const double lt = Values::toNumber(lastTrade, &ok1);
    const double pp = Values::toNumber(pricePaid, &ok2);
    const double th = Values::toNumber(threshold, &ok3);
    if (!ok1 || !ok2 || !ok3)
        return {AlarmRules::Outcome::Unreadable, {}};
    const double limit = ceiling ? th + pp : pp - th;
    const bool fired = ceiling ? lt >= limit : lt <= limit;
    return {fired ? AlarmRules::Outcome::Fired : AlarmRules::Outcome::Quiet, Values::plainDecimal(limit)};
}

} // namespace

namespace AlarmRules {

Result dollarDecrease(const QString &lastTrade, const QString &pricePaid, const QString &threshold)
{
    return dollarTest(lastTrade, pricePaid, threshold, false);
}

Result dollarIncrease(const QString &lastTrade, const QString &pricePaid, const QString &threshold)
{
    return dollarTest(lastTrade, pricePaid, threshold, true);
}

Result percentDecrease(const QString &lastTrade, const QString &high, const QString &threshold)
{
    return percentTest(high, lastTrade, high, threshold);
}

Result percentIncrease(const QString &lastTrade, const QString &pricePaid, const QString &threshold)
{
    return percentTest(lastTrade, pricePaid, pricePaid, threshold);
}

QString messageDollarDecrease(const QString &name, const QString &lastTrade, const QString &limit)
{
    return QStringLiteral("ALARM 3: Stock ") + name + QStringLiteral(" last trade ($ ") + lastTrade
           + QStringLiteral(" ) is same or less then $") + limit;
}

QString messageDollarIncrease(const QString &name, const QString &lastTrade, const QString &limit)
{
    return QStringLiteral("ALARM 4: Stock ") + name + QStringLiteral(" last trade ($ ") + lastTrade
           + QStringLiteral(" ) is same or more then $") + limit;
}

QString messagePercentDecrease(const QString &name, const QString &lastTrade,
                               const QString &percent, const QString &high)
{
    return QStringLiteral("ALARM 1: Stock ") + name + QStringLiteral(" last trade ($ ") + lastTrade
           + QStringLiteral(" ) decrees same or more then ") + percent
           + QStringLiteral(" % from it's HIGH ($ ") + high + u')';
}

QString messagePercentIncrease(const QString &name, const QString &lastTrade,
                               const QString &percent, const QString &pricePaid)
{
    return QStringLiteral("ALARM 2: Stock ") + name + QStringLiteral(" last trade ($ ") + lastTrade
           + QStringLiteral(" ) increased same or more then ") + percent
           + QStringLiteral(" % from the price you paid ($") + pricePaid + u')';
}

} // namespace AlarmRules
