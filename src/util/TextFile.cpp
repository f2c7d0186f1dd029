/*
 * Reads and writes whole text files in the system's 8-bit encoding. Writes go through QSaveFile,
 * so the target changes only when commit() succeeds; every failure path cancels the write and
 * returns false. readLines is read followed by splitLines, and it returns an empty list whenever
 * the read fails.
 */
#include "TextFile.h"

#include <QFile>
#include <QSaveFile>

namespace TextFile {

bool write(const QString &path, const QString &text, QFileDevice::Permissions permissions)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The temporary file gets its permissions before any byte goes in, so a secret is never held
    // in a file with looser rights. An empty permission set skips this step.
    if (permissions && !f.setPermissions(permissions)) {
        f.cancelWriting();
        return false;
    }
    const QByteArray bytes = text.toLocal8Bit();
    // The bytes reach the disk only in flush(): a full disk shows there, and
    // commit() would otherwise put the cut-off copy in place of the old file.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString read(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    // A read error after a successful open still returns whatever bytes came in, but *ok is false.
    if (ok)
        *ok = f.error() == QFileDevice::NoError;
    return QString::fromLocal8Bit(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR, LF and the pair CR LF each end one line. For "a\r\nb\r", the loop pushes "a"
        // (skipping the LF), then "b", and the final push adds "", giving three lines.
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

QStringList readLines(const QString &path, bool *ok)
{
    bool readOk = false;
    const QString text = read(path, &readOk);
    if (ok)
        *ok = readOk;
    if (!readOk)
        return {};
    return splitLines(text);
}

} // namespace TextFile
