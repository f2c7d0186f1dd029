#include "LastRun.h"

#include "util/FileBanner.h"

#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/TextFile.h"

#include <QFileInfo>
#include <QLocale>

namespace LastRun {

QString path()
{
    return AppFolder::file(QStringLiteral("MH.txt"));
}

QString dateText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QDate parseDate(const QString &text, const QDate &today)
{
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text.trimmed(), format);
    if (!date.isValid())
        return date;
    // A short format with a two-digit year reads "26" as 1926: place the
    // year in the hundred years around today instead.
    if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy"))) {
        // Each pass shifts by a whole century until the year lies within 50 years of today's year,
        // on either side.
        while (date.year() < today.year() - 50)
            date = date.addYears(100);
        while (date.year() > today.year() + 50)
            date = date.addYears(-100);
    }
    return date;
}

bool write(const QDate &today)
{
    // The banner lines and the date are joined by CR LF, with no line end after the date.
    const QString text = (fileBanner() << dateText(today)).join(QStringLiteral("\r\n"));
    return TextFile::write(path(), text);
}

bool readDateLine(QString *line)
{
    if (!QFileInfo(path()).isFile())
        return false;
    bool ok = false;
    const QStringList lines = TextFile::readLines(path(), &ok);
    if (!ok)
        return false;
    *line = lines.size() >= 5 ? lines.at(4) : QString();
    return true;
}

bool highsMayBeStale(const QString &line, const QDate &today)
{
    const QDate last = parseDate(line, today);
    return !last.isValid() || last < today.addDays(-1);
}

QString resetQuestion(const QString &line)
{
    return QStringLiteral("Last time you run ") + kAppTitle + QStringLiteral(" was on ") + line
           + QStringLiteral(". Your HIGH Numbers could be wrong. Do you want to set all stocks HIGH numbers to zero?");
}

} // namespace LastRun
