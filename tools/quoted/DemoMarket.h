#pragma once
// The demo market of valquor-quoted: every symbol asked for walks its own
// deterministic random path, one step per request for it. The same seed and
// the same sequence of requests give the same prices on every run; only the
// trade date and time are taken from the clock.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

class DemoMarket
{
public:
    explicit DemoMarket(quint64 seed) : m_seed(seed) {}

    // The next answer line for symbol (no line end), as the quote service
    // writes it: symbol, last, date, time, change, % change, open, day high,
    // day low, bid, ask, volume.
    QByteArray next(const QString &symbol, const QDateTime &now);

    // The price a symbol's walk starts from (the previous close).
    double startPrice(const QString &symbol) const;

private:
    struct Walk
    {
        quint64 rng = 0;
        double previousClose = 0, open = 0, last = 0, high = 0, low = 0;
        double volume = 0, volumePerStep = 0;
    };
    Walk start(const QString &symbol) const;
    quint64 m_seed;
    QHash<QString, Walk> m_walks; // by upper-case symbol
};
