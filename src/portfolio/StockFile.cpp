/*
 * Stores one stock's record as a text file named after the stock inside the Stocks folder, and
 * reads it back. pathFor turns a name that can't be a plain file name into an empty path, and
 * exists, write and read each check for that before touching the disk. compose writes the banner,
 * a blank line and the 13 fields in a fixed order, and read takes them back purely by line number,
 * so the two orders must change together.
 */
#include "StockFile.h"

#include "util/FileBanner.h"

#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/ProgramEnd.h"
#include "util/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace StockFile {

QString pathFor(const QString &stockName)
{
    if (!AppFolder::isPlainFileName(stockName))
        return {};
    return AppFolder::stocksFolder() + u'/' + stockName;
}

bool exists(const QString &stockName)
{
    const QString path = pathFor(stockName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString compose(const StockRecord &r)
{
    const QStringList lines = fileBanner() + QStringList{
        QString(),
        r.StockName,
        r.Symbol,
        r.PricePaid,
        r.DollarDecrease,
        QString::number(r.DollarDecreaseOn),
        r.DollarIncrease,
        QString::number(r.DollarIncreaseOn),
        r.PercentDecrease,
        QString::number(r.PercentDecreaseOn),
        r.PercentIncrease,
        QString::number(r.PercentIncreaseOn),
        r.MaxHigh,
        r.Note,
    };
    return lines.join(QStringLiteral("\r\n"));
}

bool write(const StockRecord &r)
{
    const QString path = pathFor(r.StockName);
    if (path.isEmpty())
        return false;
    // Creating the folder first lets the very first save work when Stocks is missing.
    QDir().mkpath(AppFolder::stocksFolder());
    return TextFile::write(path, compose(r));
}

bool read(const QString &stockName, StockRecord *r)
{
    const QString path = pathFor(stockName);
    bool ok = false;
    // An unusable name leaves ok false, so read returns false with r untouched, the same as for an
    // unreadable file.
    QStringList lines = path.isEmpty() ? QStringList() : TextFile::readLines(path, &ok);
    if (!ok)
        return false;
    // A line end after the last line starts no further line, except right
    // after the HIGH: there it starts the note, which is empty (as saved).
    if (!lines.isEmpty() && lines.last().isEmpty() && lines.size() != 18)
        lines.removeLast();

    QString last;
    // Line numbers count from 1. Past the end, last keeps the last line read, so the calls must
    // run in order from 1.
    const auto line = [&](int number) {
        if (number <= lines.size())
            last = lines.at(number - 1);
        return last;
    };
    // " 1 " gives 1, while "3", "-1" or "on" leave the state that r held before the call.
    const auto check = [&](int number, int *state) {
        bool isNumber = false;
        const int v = line(number).trimmed().toInt(&isNumber);
        if (isNumber && v >= 0 && v <= 2)
            *state = v;
    };
    for (int i = 1; i <= 5; ++i)
        line(i);
    r->StockName = line(6);
    r->Symbol = line(7);
    r->PricePaid = line(8);
    r->DollarDecrease = line(9);
    check(10, &r->DollarDecreaseOn);
    r->DollarIncrease = line(11);
    check(12, &r->DollarIncreaseOn);
    r->PercentDecrease = line(13);
    check(14, &r->PercentDecreaseOn);
    r->PercentIncrease = line(15);
    check(16, &r->PercentIncreaseOn);
    r->MaxHigh = line(17);
    // The note keeps all its lines, so a multi-line note survives the next
    // save whole.
    r->Note = lines.size() >= 18 ? lines.mid(17).join(QStringLiteral("\r\n")) : line(18);
    return true;
}

} // namespace StockFile

bool CheckStockLimit()
{
    // With 50 files or fewer it answers false and changes nothing.
    if (CountStockFiles(AppFolder::stocksFolder()) <= 50)
        return false;
    MsgBox(QStringLiteral("You have more than 50 stock files in your stock folder. Stocks "
                          "limitation is 50. Please remove extra files and restart application"),
           MsgIcon::Information);
    EndProgram();
    return true;
}
