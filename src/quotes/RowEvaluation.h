#pragma once
// What one refresh makes of each stock, in walk order: the row's 18 cells,
// the HIGH after the HIGH rule and whether it is to be stored, the alarms
// that fire with their messages, and the counters behind the two
// indicators. Plain logic: the details window does the walk, the saves and
// the painting.
#include "portfolio/StockFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class StockQuote;

class RowEvaluation
{
public:
    // Column identities of the spreadsheet, 1..18.
    enum Column {
        ColName = 1, ColLastTrade, ColDate, ColTime, ColChange, ColPercentChange, ColBid, ColAsk,
        ColOpen, ColDayHigh, ColDayLow, ColVolume, ColPricePaid, ColHigh,
        ColDollarDecrease, ColDollarIncrease, ColPercentDecrease, ColPercentIncrease
    };

    // What the refresh stores of the HIGH: nothing, the stored HIGH as it is
    // (day high "N/A"), or the day high that raised it.
    enum class HighSave { None, Unchanged, Raised };

    struct FiredAlarm
    {
        int column = 0; // 15..18, the cell that turns magenta
        QString message;
    };

    struct Row
    {
        QStringList cells; // cells[0] is column 1
        QString high;      // the HIGH after the rule, as column 14 shows it
        HighSave save = HighSave::None;
        bool received = false;    // an answer came and was read
        QList<FiredAlarm> alarms; // in firing order
        // A dollar test of the walk's first stock could not read its values:
        // the refresh ends through its error path, after the alarms above.
        bool failed = false;
    };

    struct Indicator
    {
        bool good = false;
        QString toolTip;
        QString spoken; // the state in words, for a screen reader
    };

    // The next stock of the walk. The alarm slots are the amounts of armed
    // alarms (check state 1) and "OFF" for the others. A quote that never
    // came (no answer, or one too short to read) gives the row the quote's
    // initial values and is not tested for alarms: an outage is no price.
    Row evaluate(const StockRecord &stock, const StockQuote &quote);

    // Counters of the walk so far.
    int complete() const { return m_complete; }     // HIGH not "N/A"
    int incomplete() const { return m_incomplete; } // HIGH "N/A"
    int withLastTrade() const { return m_withLastTrade; } // "Last Trade" above "0.00" as text

    // The complete-information indicator (completenessIndicator) and the connection
    // indicator (connectionIndicator) after the stocks so far.
    Indicator status() const;
    Indicator data() const;
    // Both indicators after the error path.
    static Indicator failedStatus();
    static Indicator failedData();

private:
    bool m_abortMode = true; // until the first stock's "% Decrease" test
    int m_complete = 0;
    int m_incomplete = 0;
    int m_withLastTrade = 0;
};
