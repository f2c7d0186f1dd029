#pragma once
// The SMTP settings of the e-alarm: server, port and the sender's address,
// kept in section "mail" of ealarmsettings.inf.
#include <QString>

struct EAlarmSettingsData
{
    QString Servername;
    QString Serverport; // as typed; portNumber() turns it into the port
    QString mailtext;   // the sender's address
};

// The settings the message window read when it was loaded.
EAlarmSettingsData &EAlarmSettings();

inline const QString kEAlarmSettingDefault = QStringLiteral("You must enter correct information in here");

// <app folder>/ealarmsettings.inf
QString eAlarmSettingsFile();

// One value of the settings file; the default text when it is missing.
QString ReadEAlarmSetting(const QString &section, const QString &key);

// Reads all three values into EAlarmSettings().
void loadEAlarmSettings();

// Writes the three values, as typed, in the order Servername, Serverport,
// mailtext. False when the file could not be written.
bool writeEAlarmSettings(const QString &server, const QString &port, const QString &address);

// The port the client uses: the leading number of the text rounded to the
// nearest whole number (halves to even), 0 when the text has no number.
int portNumber(const QString &text);

// Whether the text holds a CR or an LF: such a value would break a line of
// the settings file or of the SMTP dialogue.
bool holdsLineBreak(const QString &text);

// Whether the port text gives a port the client can connect to (1..65535).
bool portInRange(const QString &text);
inline const QString kPortOutOfRange =
    QStringLiteral("The e-alarm could not be send. The SMTP port number must be between 1 and 65535.");

// The e-mail syntax rule every sender applies.
bool IsValidEmailAddress(const QString &address);
