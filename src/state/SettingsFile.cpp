/*
 * Carries alarmsettings.inf in a fixed line order: read splits the file into lines and readInto
 * walks them with LineReader, filling AppSettingsData field by field, while compose writes the
 * same order for write to store. A missing line or a number line that is not numeric ends the read
 * as Failed. storedInt and controlValuesUsable are the range checks for the control values, which
 * readInto copies unchecked.
 */
#include "SettingsFile.h"

#include "util/FileBanner.h"

#include "util/AppFolder.h"
#include "util/FileHelpers.h"
#include "util/TextFile.h"
#include "util/Values.h"

#include <QDir>

#include <cmath>

namespace SettingsFile {

QString path()
{
    return AppFolder::file(QStringLiteral("alarmsettings.inf"));
}

namespace {

// Line-by-line reader: a line past the end of the file is a failure, as is a
// number line that does not read as a number.
class LineReader
{
public:
    explicit LineReader(QStringList lines) : m_lines(std::move(lines)) {}

    bool next(QString *line)
    {
        if (m_index >= m_lines.size())
            return false;
        *line = m_lines.at(m_index++);
        return true;
    }

    bool nextNumber(QString *line, double *value)
    {
        if (!next(line))
            return false;
        bool ok = false;
        *value = Values::toNumber(*line, &ok);
        return ok;
    }

private:
    QStringList m_lines;
    qsizetype m_index = 0;
};

QStringList fileLines(const QString &text)
{
    QStringList lines = TextFile::splitLines(text);
    // The line end after the last line does not start another line.
    if (text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r'))
        lines.removeLast();
    return lines;
}

bool readInto(LineReader &in, AppSettingsData &s)
{
    QString line;
    double v = 0;
    for (int i = 0; i < 5; ++i)
        if (!in.next(&line))
            return false;

    QString *const plain[] = {&s.loopSound, &s.volume, &s.checkingPeriod, &s.soundFile, &s.onTop, &s.showHighControls, &s.hideDailyNotice};
    for (QString *field : plain) {
        if (!in.next(&line))
            return false;
        *field = line;
    }
    for (auto &title : s.columnName) {
        if (!in.next(&line))
            return false;
        // An empty title line keeps the title already held, at first the default.
        if (!line.isEmpty())
            title = line;
    }
    // Only the hidden mark has a meaning; other values are what the layout
    // wrote when a column was shown and stay as they are.
    for (auto &c : s.clmw) {
        if (!in.nextNumber(&line, &v))
            return false;
        // A column already marked hidden stays hidden even when the file shows it, since only 255
        // is ever copied in.
        if (v == 255)
            c.hidden = 255;
    }
    for (auto &c : s.clmw) {
        if (!in.nextNumber(&line, &v))
            return false;
        // The width keeps its text as written, so "1099.276" stays exact; a width outside 0..5000
        // still counts as read but leaves the old width.
        if (v >= 0 && v <= 5000)
            c.width = line;
    }
    // An empty position line means none recorded yet.
    for (auto &c : s.clmw) {
        if (!in.next(&line))
            return false;
        if (line.isEmpty()) {
            c.position.clear();
            continue;
        }
        bool ok = false;
        v = Values::toNumber(line, &ok);
        // A non-empty position must be numeric even when out of range; a value outside 0..19 is
        // skipped without failing the read.
        if (!ok)
            return false;
        if (v >= 0 && v <= 19)
            c.position = line;
    }
    if (!in.nextNumber(&line, &v))
        return false;
    // Only a stored 0 changes the field; any other number leaves it, so a 1 in the file cannot
    // turn back on a "0" already held.
    if (v == 0)
        s.showAlarmDetail = QStringLiteral("0");
    if (!in.next(&line))
        return false;
    s.flashingLight = line;
    return true;
}

} // namespace

ReadResult read(AppSettingsData &settings)
{
    const QString file = path();
    if (!FileExists(file))
        return ReadResult::Missing;
    bool ok = false;
    const QString text = TextFile::read(file, &ok);
    if (!ok)
        return ReadResult::Failed;
    LineReader in(fileLines(text));
    return readInto(in, settings) ? ReadResult::Read : ReadResult::Failed;
}

bool storedInt(const QString &text, int lo, int hi, int *value)
{
    bool ok = false;
    const double v = Values::toNumber(text, &ok);
    // Example: "7.6" in 1..240 passes and rounds to 8, while "0.4" fails, because the range test
    // comes before rounding.
    if (!ok || v < lo || v > hi)
        return false;
    *value = int(std::lround(v));
    return true;
}

bool controlValuesUsable(const AppSettingsData &s)
{
    int v = 0;
    return storedInt(s.loopSound, 0, 2, &v) && storedInt(s.volume, 0, 20, &v) && storedInt(s.checkingPeriod, 1, 240, &v)
           && storedInt(s.onTop, 0, 2, &v) && storedInt(s.showHighControls, 0, 2, &v) && storedInt(s.hideDailyNotice, 0, 2, &v);
}

QString compose(const ControlValues &c, const AppSettingsData &s)
{
    QStringList lines;
    lines << fileBanner() << QString();
    lines << c.loop << c.volume << c.frequency << c.soundFile << c.onTop << c.showHigh
          << c.detailsNoWarning;
    for (const auto &title : s.columnName)
        lines << title;
    // Hidden marks, widths and positions go out as three blocks of 18 in column order, as readInto
    // expects them.
    for (const auto &col : s.clmw)
        lines << QString::number(col.hidden);
    for (const auto &col : s.clmw)
        lines << col.width;
    for (const auto &col : s.clmw)
        lines << col.position;
    lines << s.showAlarmDetail << s.flashingLight;
    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + QStringLiteral("\r\n");
    return text;
}

bool write(const ControlValues &controls, const AppSettingsData &settings)
{
    // The application folder is made first so the write can succeed on a first run.
    QDir().mkpath(AppFolder::path());
    return TextFile::write(path(), compose(controls, settings));
}

} // namespace SettingsFile
