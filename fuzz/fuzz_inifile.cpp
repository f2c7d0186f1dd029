// An INI file read through the profile reader; a value written into it reads
// back exactly, and the other keys keep their values.
#include "FuzzFolder.h"

#include "util/IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = fuzz::writeInput(QStringLiteral("fuzz.ini"), data, size);
    const QString other = IniFile::readString(file, QStringLiteral("hosts"), QStringLiteral("WebHost"), QStringLiteral("none"));
    IniFile::readString(file, QString(), QString());
    const QString value = QStringLiteral("127.0.0.1:8080");
    if (!IniFile::writeString(file, QStringLiteral("hosts"), QStringLiteral("QuoteHost"), value))
        std::abort();
    if (IniFile::readString(file, QStringLiteral("HOSTS"), QStringLiteral("quotehost")) != value)
        std::abort();
    if (IniFile::readString(file, QStringLiteral("hosts"), QStringLiteral("WebHost"), QStringLiteral("none")) != other)
        std::abort();
    return 0;
}
