#pragma once
// The four price alarms of a stock. Values come as the texts the quote service
// and the stock file hold; a value that does not read as a number makes the
// test unreadable (the caller decides whether that aborts or is skipped).
#include <QString>

namespace AlarmRules {

enum class Outcome { Quiet, Fired, Unreadable };

struct Result
{
    Outcome outcome = Outcome::Quiet;
    QString limit; // dollar alarms: the computed limit as plain decimal text
};

// "$ Decrease": fires when last trade <= price paid - threshold.
Result dollarDecrease(const QString &lastTrade, const QString &pricePaid, const QString &threshold);
// "$ Increase": fires when last trade >= threshold + price paid.
Result dollarIncrease(const QString &lastTrade, const QString &pricePaid, const QString &threshold);
// "% Decrease" (trailing stop): fires when (HIGH - last) / HIGH * 100 >= threshold.
Result percentDecrease(const QString &lastTrade, const QString &high, const QString &threshold);
// "% Increase": fires when (last - price paid) / price paid * 100 >= threshold.
Result percentIncrease(const QString &lastTrade, const QString &pricePaid, const QString &threshold);

// The alarm messages; name and lastTrade as held, limit or percent as given.
QString messageDollarDecrease(const QString &name, const QString &lastTrade, const QString &limit);
QString messageDollarIncrease(const QString &name, const QString &lastTrade, const QString &limit);
QString messagePercentDecrease(const QString &name, const QString &lastTrade,
                               const QString &percent, const QString &high);
QString messagePercentIncrease(const QString &name, const QString &lastTrade,
                               const QString &percent, const QString &pricePaid);

} // namespace AlarmRules
