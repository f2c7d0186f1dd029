// MH.txt, the last-run record: the date line read and judged against today.
#include "FuzzFolder.h"

#include "state/LastRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApp();
    fuzz::writeInput(QStringLiteral("MH.txt"), data, size);
    QString line;
    if (!LastRun::readDateLine(&line))
        return 0;
    const QDate today(2026, 12, 12);
    LastRun::parseDate(line, today);
    if (!LastRun::highsMayBeStale(line, today))
        LastRun::parseDate(line, today.addYears(-80));
    LastRun::resetQuestion(line);
    return 0;
}
