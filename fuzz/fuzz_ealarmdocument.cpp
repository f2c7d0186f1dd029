// An e-alarm document (*.mail) read from its file; a document that reads
// must write and read back to the same fields.
#include "FuzzFolder.h"

#include "ealarm/EAlarmDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("Alarm/fuzz@localhost.mail"), data, size);
    EAlarmDocument doc;
    if (!EAlarmDocument::read(path, &doc))
        return 0;
    // A document as the program writes it (one-line fields) reads back
    // whole, whatever the fields hold.
    const auto oneLine = [](const QString &s) { return !s.contains(u'\r') && !s.contains(u'\n'); };
    if (!oneLine(doc.mailTO) || !oneLine(doc.mailFrom) || !oneLine(doc.SUBJECT))
        return 0;
    if (doc.toText().size() > 32767) // too long to be read again: not written so
        return 0;
    EAlarmDocument again;
    if (!EAlarmDocument::fromText(doc.toText(), &again)
        || (again.mailTO != doc.mailTO || again.mailFrom != doc.mailFrom
            || again.SUBJECT != doc.SUBJECT || again.mailDATA != doc.mailDATA))
        std::abort();
    EAlarmDocument::fileNameFor(doc.mailTO);
    return 0;
}
