#pragma once
// MH.txt: the date of the program's last run. A stock's HIGH misses the days
// the program did not run, so after a gap the user is offered to reset them.
#include <QDate>
#include <QString>

namespace LastRun {

QString path(); // MH.txt in the application folder

// A date as the system writes it in its short format, and read back.
// Two-digit years are taken in the century around today.
QString dateText(const QDate &date);
QDate parseDate(const QString &text, const QDate &today);

// Replaces MH.txt: the four banner lines and the date, nothing after it.
// Answers whether the write succeeded (callers ignore a failure).
bool write(const QDate &today);

// Line 5 of MH.txt. Answers false when the file is missing or unreadable;
// a file with fewer lines gives an empty text.
bool readDateLine(QString *line);

// True when the recorded run lies two or more days back, or the date cannot
// be read at all.
bool highsMayBeStale(const QString &line, const QDate &today);

// The question put to the user then.
QString resetQuestion(const QString &line);

} // namespace LastRun
