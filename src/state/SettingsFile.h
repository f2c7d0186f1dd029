#pragma once
// alarmsettings.inf: 86 lines of text in the application folder. A 5-line
// banner, the seven values of the sound window's controls, then the column
// layout, the detail view and the alarm highlight style.
#include "state/AppSettings.h"

#include <QString>
#include <QStringList>

namespace SettingsFile {

inline constexpr int kLineCount = 86;

QString path(); // <app>/alarmsettings.inf

enum class ReadResult {
    Missing, // no file: every field keeps what it held
    Read,    // all 86 lines taken
    Failed   // short file, a value that is not a number, or an unreadable file
};

// Reads the file into settings, line by line. On a failure the fields read
// before the failing line keep their new values and the rest keep theirs.
ReadResult read(AppSettingsData &settings);

// The seven values of lines 6..12, as the controls hold them at save time.
struct ControlValues
{
    QString loop, volume, frequency, soundFile, onTop, showHigh, detailsNoWarning;
};

// The whole file text: banner, the control values, then lines 13..86 from
// settings; every line ends with CR LF.
QString compose(const ControlValues &controls, const AppSettingsData &settings);

// Replaces the file atomically; false when it could not be written.
bool write(const ControlValues &controls, const AppSettingsData &settings);

// Reads a stored control value as a whole number in lo..hi; false when the
// control could not take it.
bool storedInt(const QString &text, int lo, int hi, int *value);

// Whether the controls can take loopSound..checkingPeriod, onTop..hideDailyNotice as stored.
bool controlValuesUsable(const AppSettingsData &settings);

// The message shown when the file cannot be read.
inline const QString kReadFailureText = QStringLiteral(
    "Valquor was unable to read your settings file. You may need to set the alarm details again");

} // namespace SettingsFile
