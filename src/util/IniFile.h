#pragma once
// INI files read and written like the classic profile functions: sections and
// keys are matched without regard to letter case, other sections and keys are
// kept as they are, a value reads back exactly as it was written, and a read
// answers at most 255 characters.
#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>

namespace IniFile {

// The value of key in section, or defaultValue when the file, the section or
// the key is missing; at most maxLength characters (-1: the whole value).
QString readString(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue = QString(), qsizetype maxLength = 255);

// Sets key in section (both created when missing) and replaces the file
// atomically. Returns false when the file could not be written.
bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value);

// Takes key out of section and replaces the file atomically (with the
// permissions given; none: the default ones). True when the key is gone
// afterwards (also when it was never there).
bool removeKey(const QString &file, const QString &section, const QString &key,
               QFileDevice::Permissions permissions = {});

// Sets several keys of one section in one atomic replacement of the file,
// with the permissions given (none: the default ones).
bool writeStrings(const QString &file, const QString &section,
                  const QList<QPair<QString, QString>> &values,
                  QFileDevice::Permissions permissions = {});

} // namespace IniFile
