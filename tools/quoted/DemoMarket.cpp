/*
 * Turns a seed and a symbol into a reproducible price walk and formats each step as one line of
 * the quote service's CSV answer. Hashing the seed and the symbol with fnv1a gives each walk its
 * own splitmix64 state. Because symbols never share random numbers, the order in which symbols are
 * asked leaves each symbol's own path unchanged. start sets up a walk on a symbol's first request,
 * and next advances it by one step per request.
 */
#include "DemoMarket.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// splitmix64: small, fast, and the same on every platform and library.
quint64 nextRandom(quint64 &state)
{
    quint64 z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double uniform(quint64 &state) // [0, 1)
{
    // Keeps the top 53 bits, which a double holds exactly, and scales them by 2^-53 so the result
    // stays below 1.
    return double(nextRandom(state) >> 11) * (1.0 / 9007199254740992.0);
}

double gauss(quint64 &state)
{
    // Box–Muller transform to a standard normal value; the floor on u1 keeps log away from zero.
    const double u1 = std::max(uniform(state), 1e-12);
    const double u2 = uniform(state);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

quint64 fnv1a(const QByteArray &bytes, quint64 h = 1469598103934665603ull)
{
    // Passing in h lets one hash seed the next, as startPrice and start do with the seed's hash.
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return h;
}

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QByteArray money(double v)
{
    return QByteArray::number(v, 'f', 2);
}

QByteArray signedMoney(double v)
{
    return (v >= 0 ? "+" : "") + money(v);
}

// The made-up companies of the demo portfolio and where their days start.
struct Listed
{
    const char *symbol;
    double price;
};
constexpr Listed kListed[] = {
    {"ACME", 42.50}, {"BLUF", 18.20}, {"CRNX", 125.00}, {"DYNO", 7.35}, {"ELMQ", 63.80},
};

} // namespace

double DemoMarket::startPrice(const QString &symbol) const
{
    const QString upper = symbol.toUpper();
    for (const Listed &l : kListed) {
        if (upper == QLatin1String(l.symbol))
            return l.price;
    }
    // Symbols outside the fixed list get a price from their upper-case name and the seed, so one
    // seed always prices them alike. Example: a uniform draw of 0.5 gives 5 × 50^0.5 ≈ 35.36.
    quint64 h = fnv1a(upper.toUtf8(), fnv1a(QByteArray::number(m_seed)));
    // Spread over 5 .. 250 dollars, more of them cheap than dear.
    return cents(5.0 * std::pow(50.0, uniform(h)));
}

DemoMarket::Walk DemoMarket::start(const QString &symbol) const
{
    Walk w;
    // The "walk" prefix keeps this state apart from the one startPrice derives for the same symbol
    // and seed.
    w.rng = fnv1a(symbol.toUtf8(), fnv1a("walk" + QByteArray::number(m_seed)));
    w.previousClose = startPrice(symbol);
    // The day opens at a normal move with a 1% spread from the previous close, never below one
    // cent.
    w.open = std::max(0.01, cents(w.previousClose * (1.0 + 0.01 * gauss(w.rng))));
    w.last = w.high = w.low = w.open;
    // The per-step base lies between 20,000 and 420,000 shares. Each step adds half to one and a
    // half times this base.
    w.volumePerStep = std::floor(20000.0 + 400000.0 * uniform(w.rng));
    w.volume = w.volumePerStep;
    return w;
}

QByteArray DemoMarket::next(const QString &symbolAsked, const QDateTime &now)
{
    // The echo must stay one field of one line.
    QString symbol = symbolAsked.trimmed().toUpper();
    symbol.remove(u'"').remove(u',').remove(u'\r').remove(u'\n');
    // Walks are keyed by the cleaned symbol, so " acme" and "ACME" share one walk.
    auto it = m_walks.find(symbol);
    if (it == m_walks.end())
        it = m_walks.insert(symbol, start(symbol));
    Walk &w = *it;

    // Mostly small steps, now and then a jump large enough to cross an alarm.
    double move = 0.012 * gauss(w.rng);
    // In 12% of steps a jump of 4% to 8%, up or down, is added to the normal move with its 1.2%
    // spread.
    if (uniform(w.rng) < 0.12)
        move += (uniform(w.rng) < 0.5 ? -1.0 : 1.0) * (0.04 + 0.04 * uniform(w.rng));
    w.last = std::max(0.01, cents(w.last * (1.0 + move)));
    w.high = std::max(w.high, w.last);
    w.low = std::min(w.low, w.last);
    w.volume += std::floor(w.volumePerStep * (0.5 + uniform(w.rng)));

    // Example: a last price of 42.50 gives a spread of cents(0.0425) = 0.04, a bid of 42.46 and an
    // ask of 42.54. The spread is never under one cent.
    const double spread = std::max(0.01, cents(w.last * 0.001));
    const double bid = std::max(0.0, cents(w.last - spread));
    const double ask = cents(w.last + spread);
    const double change = cents(w.last - w.previousClose);
    // Change and percent are measured against the walk's fixed previous close, not against the
    // last step.
    const double percent = change / w.previousClose * 100.0;

    // The service writes dates and times the American way: 12/1/2026, 4:05pm.
    const QLocale c = QLocale::c();
    const QByteArray date = c.toString(now.date(), QStringLiteral("M/d/yyyy")).toLatin1();
    // The C locale writes AM or PM, lowered here to match the 4:05pm form.
    const QByteArray time = c.toString(now.time(), QStringLiteral("h:mmap")).toLower().toLatin1();

    return '"' + symbol.toUtf8() + "\"," + money(w.last) + ",\"" + date + "\",\"" + time + "\","
           + signedMoney(change) + ",\"" + (percent >= 0 ? "+" : "") + QByteArray::number(percent, 'f', 2)
           + "%\"," + money(w.open) + ',' + money(w.high) + ',' + money(w.low) + ',' + money(bid) + ','
           + money(ask) + ',' + QByteArray::number(qint64(w.volume));
}
