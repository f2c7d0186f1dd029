#include "RowEvaluation.h"

#include "quotes/AlarmRules.h"
#include "quotes/StockQuote.h"
#include "util/Values.h"

namespace {

const QString kOff = QStringLiteral("OFF");
const QString kNA = QStringLiteral("N/A");
const QString kNoInformation = QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT");
const QString kNotConnected = QStringLiteral("Internet connection: no stock information received");

QString spokenStatus(int complete, int all)
{
    return QStringLiteral("Stock information: %1 of %2 complete").arg(complete).arg(all);
}

// An alarm's slot: its amount when armed, "OFF" otherwise. Only a plain
// tick arms it; a greyed box does not.
QString armedSlot(const QString &amount, int checkState)
{
    return checkState == 1 ? amount : kOff;
}

} // namespace

RowEvaluation::Row RowEvaluation::evaluate(const StockRecord &stock, const StockQuote &quote)
{
    Row row;
    row.received = quote.Received();
    const QString dollarDecrease = armedSlot(stock.DollarDecrease, stock.DollarDecreaseOn);
    const QString dollarIncrease = armedSlot(stock.DollarIncrease, stock.DollarIncreaseOn);
    const QString percentDecrease = armedSlot(stock.PercentDecrease, stock.PercentDecreaseOn);
    const QString percentIncrease = armedSlot(stock.PercentIncrease, stock.PercentIncreaseOn);

    // The HIGH follows the reported day high and never falls; an H that
    // does not read as a number counts as 0.
    const QString dayHigh = quote.DayHigh();
    bool dayHighIsNumber = false;
    const double dayHighValue = Values::toNumber(dayHigh, &dayHighIsNumber);
    if (dayHigh == kNA) {
        row.high = kNA;
        row.save = HighSave::Unchanged;
    } else if (dayHighIsNumber && dayHighValue > Values::toNumber(stock.MaxHigh)) {
        row.high = dayHigh;
        row.save = HighSave::Raised;
    } else {
        row.high = stock.MaxHigh;
    }

    row.cells = QStringList{stock.StockName, quote.Quote(), quote.LastTradeDate(), quote.LastTradeTime(),
                            quote.Change(), quote.PercentageChange(), quote.Bid(), quote.Ask(),
                            quote.Opening(), quote.DayHigh(), quote.DayLow(), quote.Volume(),
                            stock.PricePaid, row.high, dollarDecrease, dollarIncrease,
                            percentDecrease, percentIncrease};

    const QString &name = row.cells[ColName - 1];
    const QString &lastTrade = row.cells[ColLastTrade - 1];
    const QString &paid = row.cells[ColPricePaid - 1];

    if (lastTrade.compare(QStringLiteral("0.00")) > 0)
        ++m_withLastTrade;
    if (row.high == kNA)
        ++m_incomplete;
    else
        ++m_complete;

    // A quote that never came holds no prices, only the initial texts: its
    // "0.00" would pass for a crash to zero and fire every floor. Its HIGH
    // "N/A" already tells the indicators the information is missing.
    if (!row.received) {
        m_abortMode = false;
        return row;
    }

    // The dollar tests of the walk's first stock still run in abort mode:
    // values they cannot read end the refresh.
    const struct
    {
        const QString &slot;
        AlarmRules::Result (*rule)(const QString &, const QString &, const QString &);
        QString (*message)(const QString &, const QString &, const QString &);
        int column;
    } dollarTests[] = {
        {dollarDecrease, AlarmRules::dollarDecrease, AlarmRules::messageDollarDecrease, ColDollarDecrease},
        {dollarIncrease, AlarmRules::dollarIncrease, AlarmRules::messageDollarIncrease, ColDollarIncrease},
    };
    for (const auto &t : dollarTests) {
        if (t.slot == kOff)
            continue;
        const AlarmRules::Result r = t.rule(lastTrade, paid, t.slot);
        if (r.outcome == AlarmRules::Outcome::Unreadable && m_abortMode) {
            row.failed = true;
            return row;
        }
        if (r.outcome == AlarmRules::Outcome::Fired)
            row.alarms.append({t.column, t.message(name, lastTrade, r.limit)});
    }
    // From the first stock's "% Decrease" test on, a test that cannot read
    // its values just does not fire.
    m_abortMode = false;
    const auto fired = [](const AlarmRules::Result &r) { return r.outcome == AlarmRules::Outcome::Fired; };
    if (percentDecrease != kOff && fired(AlarmRules::percentDecrease(lastTrade, row.high, percentDecrease)))
        row.alarms.append({ColPercentDecrease,
                           AlarmRules::messagePercentDecrease(name, lastTrade, percentDecrease, row.high)});
    if (percentIncrease != kOff && fired(AlarmRules::percentIncrease(lastTrade, paid, percentIncrease)))
        row.alarms.append({ColPercentIncrease,
                           AlarmRules::messagePercentIncrease(name, lastTrade, percentIncrease, paid)});
    return row;
}

RowEvaluation::Indicator RowEvaluation::status() const
{
    if (m_incomplete > 0)
        return {false, QString::number(m_incomplete) + QStringLiteral(" stock(s) not receiving complete information. ")
                           + QString::number(m_complete)
                           + QStringLiteral(" stock(s) receiving complete information."),
                spokenStatus(m_complete, m_complete + m_incomplete)};
    return {true, QStringLiteral("All stocks  are receiving complete information."),
            spokenStatus(m_complete, m_complete)};
}

RowEvaluation::Indicator RowEvaluation::data() const
{
    if (m_withLastTrade > 0)
        return {true, QStringLiteral("CONNECTED TO INTERNET AND RECEIVING STOCK INFORMATION"),
                QStringLiteral("Internet connection: connected")};
    return {false, kNoInformation, kNotConnected};
}

RowEvaluation::Indicator RowEvaluation::failedStatus()
{
    return {false, QStringLiteral("Stock(s) are not receiving complete information."),
            QStringLiteral("Stock information: not received")};
}

RowEvaluation::Indicator RowEvaluation::failedData()
{
    return {false, kNoInformation, kNotConnected};
}
