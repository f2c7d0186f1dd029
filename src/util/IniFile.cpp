/*
 * Reads and edits INI files as lists of lines loaded through TextFile. Reads scan for the section,
 * then the key. Writes edit the line list in memory with setKey, or drop lines, and then write the
 * whole file back joined by CR LF. Sections and keys are compared case-insensitively, and every
 * line not touched keeps its text and place.
 */
#include "IniFile.h"

#include "TextFile.h"

#include <QStringList>

namespace {

// The name between the brackets with outer blanks trimmed, e.g. "[ Mail ]" gives "Mail"; an empty
// text for any line that is not a section.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

// The key of a "key=value" line, or an empty text for other lines.
QString keyOf(const QString &line)
{
    // eq is -1 without '=' and 0 for a line starting with it; neither has a key.
    const int eq = line.indexOf(u'=');
    if (eq <= 0)
        return {};
    return line.left(eq).trimmed();
}

QString stripQuotes(QString v)
{
    // Only a matching pair is stripped, e.g. "\"a b\"" becomes a b. A mixed pair, or a lone quote
    // character, stays as it is.
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"'))
                          || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Sets key in section of the file's lines, adding both where missing.
void setKey(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + u'=' + value;
    // The first section with the name is the one edited; later ones of the same name are left
    // alone.
    int sectionStart = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i]) && sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0) {
            sectionStart = i;
            break;
        }
    }
    // A missing section is appended at the end of the file, followed by its one entry.
    if (sectionStart < 0) {
        lines << u'[' + section + u']' << entry;
    } else {
        int end = sectionStart + 1;
        int found = -1;
        // Scans to the next section header or to the end. Only the first matching key is
        // remembered, so later duplicates keep their values.
        for (; end < lines.size() && !isSection(lines[end]); ++end) {
            const QString k = keyOf(lines[end]);
            if (found < 0 && !k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0)
                found = end;
        }
        if (found >= 0) {
            lines[found] = entry;
        } else {
            // After the section's last non-empty line.
            int at = end;
            // E.g. lines "[A]", "x=1", "", "[B]": end is 3, at steps back to 2, and the entry goes
            // before the blank line, keeping the gap before "[B]".
            while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
}

} // namespace

namespace IniFile {

QString readString(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue, qsizetype maxLength)
{
    bool ok = false;
    const QStringList lines = TextFile::readLines(file, &ok);
    // An unreadable or missing file answers the default, cut to maxLength like a found value.
    if (!ok)
        return defaultValue.left(maxLength);
    bool inSection = false;
    for (const QString &line : lines) {
        if (isSection(line)) {
            // Every section of the name is searched in file order, so duplicate sections act as
            // one. The first matching key in any of them wins.
            inSection = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const QString k = keyOf(line);
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
            // The value is everything after the first '=', trimmed and unquoted, e.g. "Name =
            // 'a=b' " reads a=b.
            const QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
            return stripQuotes(v).left(maxLength);
        }
    }
    return defaultValue.left(maxLength);
}

bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value)
{
    return writeStrings(file, section, {{key, value}});
}

bool writeStrings(const QString &file, const QString &section,
                  const QList<QPair<QString, QString>> &values, QFileDevice::Permissions permissions)
{
    bool ok = false;
    QStringList lines = TextFile::readLines(file, &ok);
    // A file that cannot be read is written fresh from the new keys alone.
    if (!ok)
        lines.clear();
    // A trailing empty line comes from the final line end; keep it out of
    // the edit and put one line end after the last line again.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Keys are set in list order, so a key given twice ends with its later value.
    for (const auto &[key, value] : values)
        setKey(lines, section, key, value);
    // Every line ends in CR LF, including the last.
    return TextFile::write(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), permissions);
}

bool removeKey(const QString &file, const QString &section, const QString &key,
               QFileDevice::Permissions permissions)
{
    bool ok = false;
    QStringList lines = TextFile::readLines(file, &ok);
    // A missing or unreadable file holds no key, so there is nothing to remove.
    if (!ok)
        return true;
    bool inSection = false;
    bool removed = false;
    // Unlike setKey, this removes every matching key in every section of the name. A removed line
    // is not followed by ++i, since the next line has moved into place i.
    for (int i = 0; i < lines.size();) {
        if (isSection(lines[i]))
            inSection = sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0;
        const QString k = inSection ? keyOf(lines[i]) : QString();
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            removed = true;
            continue;
        }
        ++i;
    }
    // The file is left untouched, not even rewritten, when no line matched.
    if (!removed)
        return true;
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return TextFile::write(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), permissions);
}

} // namespace IniFile
