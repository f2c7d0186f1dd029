#pragma once
// One stock as stored in its file in the Stocks folder: a 5-line banner, then
// the 13 fields one per line (CR LF between lines, none after the note; a
// note of several lines takes the lines from 18 on).
#include <QString>

struct StockRecord
{
    QString StockName;
    QString Symbol;
    QString PricePaid = QStringLiteral("0.00");
    QString DollarDecrease = QStringLiteral("0");
    int DollarDecreaseOn = 0; // check states 0, 1 or 2
    QString DollarIncrease = QStringLiteral("0");
    int DollarIncreaseOn = 0;
    QString PercentDecrease = QStringLiteral("0");
    int PercentDecreaseOn = 0;
    QString PercentIncrease = QStringLiteral("0");
    int PercentIncreaseOn = 0;
    QString MaxHigh = QStringLiteral("0"); // the HIGH; "0": none yet
    QString Note = QStringLiteral("New Stock");

    bool operator==(const StockRecord &) const = default;
};

namespace StockFile {

// The file of a stock name; empty when the name cannot name a file directly
// inside the Stocks folder (separators, ".", "..", wildcards), so such a name
// never stands for another file or for a pattern.
QString pathFor(const QString &stockName);

// Whether the stock's own file exists (never a pattern).
bool exists(const QString &stockName);

// The file's text.
QString compose(const StockRecord &r);

// Replaces the stock's file atomically (creating the Stocks folder): a failed
// write leaves the old file whole. False when not written.
bool write(const StockRecord &r);

// Reads the stock's file over r, tolerantly: a line past the end of the file
// reads as the last line that was read, and a check line that is not a whole
// number 0..2 leaves that check state as it was. False (r untouched) when the
// file cannot be read.
bool read(const QString &stockName, StockRecord *r);

} // namespace StockFile

// Ends the program, after saying so, when the Stocks folder holds more than
// 50 files, and answers true then: the caller returns at once.
bool CheckStockLimit();
