// A stock's file in the Stocks folder, read through the stock reader; what it
// read must save and read back unchanged (a note's trailing line ends aside:
// the file keeps no line end after its last line).
#include "FuzzFolder.h"

#include "portfolio/StockFile.h"

#include <cstdlib>

static QString withoutTrailingLineEnds(QString s)
{
    while (s.endsWith(u'\n') || s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::writeInput(QStringLiteral("Stocks/Fuzz"), data, size);
    StockRecord r;
    if (!StockFile::read(QStringLiteral("Fuzz"), &r))
        return 0;
    StockRecord again;
    if (!StockFile::write(r)) // a name that cannot be a file is refused, nothing more
        return 0;
    if (!StockFile::read(r.StockName, &again))
        std::abort();
    r.Note = withoutTrailingLineEnds(r.Note);
    again.Note = withoutTrailingLineEnds(again.Note);
    if (!(again == r))
        std::abort();
    QFile::remove(StockFile::pathFor(r.StockName));
    return 0;
}
