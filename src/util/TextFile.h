#pragma once
// Text files of the application folder: written in the system's 8-bit
// encoding and replaced atomically, so a failed or interrupted write leaves
// the old file whole.
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace TextFile {

// Replaces path with text (encoded with the system's 8-bit encoding).
// Returns false, and leaves any old file untouched, when the write fails.
// A file that holds a secret passes owner-only permissions, which the new
// file has before any byte of it is written.
bool write(const QString &path, const QString &text, QFileDevice::Permissions permissions = {});

// The whole file decoded from the system's 8-bit encoding; *ok is false when
// it cannot be read.
QString read(const QString &path, bool *ok = nullptr);

// The file split into lines at CR LF, LF or CR. A file that ends with a line
// end gives an empty last line; an empty file gives one empty line.
QStringList readLines(const QString &path, bool *ok = nullptr);

// Splits text into lines as readLines does.
QStringList splitLines(const QString &text);

} // namespace TextFile
