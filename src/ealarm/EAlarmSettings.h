#pragma once
// The SMTP settings of the e-alarm: server, port, the sender's address, the
// connection security and the login, kept in section "mail" of
// ealarmsettings.inf. The password lives in the desktop's secret store when
// one runs, otherwise in that file. The file is readable by its owner only,
// whatever it holds.
#include <QString>

// Where the mail password is kept.
enum class PasswordPlace { Nowhere, SecretStore, SettingsFile };

struct EAlarmSettingsData
{
    QString Servername;
    QString Serverport; // as typed; portNumber() turns it into the port
    QString mailtext;   // the sender's address
    QString Security;   // "none", "starttls" or "tls" (anything else is refused at send)
    QString User;       // empty: no login
    QString Password;
    QString CaFile;     // a certificate authority to trust besides the system's
    PasswordPlace passwordPlace = PasswordPlace::Nowhere;
};

// The settings every send uses: read when the message window loads, and
// replaced by a Save in the setup window.
EAlarmSettingsData &EAlarmSettings();

inline const QString kEAlarmSettingDefault = QStringLiteral("You must enter correct information in here");

// <app folder>/ealarmsettings.inf
QString eAlarmSettingsFile();

// One value of the settings file; the default text when it is missing.
QString ReadEAlarmSetting(const QString &section, const QString &key);

// Reads every value into EAlarmSettings(). A file without the security and
// login keys means no security and no login. A Password key in the file is
// always taken; otherwise the password comes from the secret store.
void loadEAlarmSettings();

// After a Save: the settings the file holds now, with the password just
// kept (no second trip to the secret store).
void takeSavedEAlarmSettings(const QString &password, PasswordPlace place);

// Writes the three values, as typed, in the order Servername, Serverport,
// mailtext. False when the file could not be written.
bool writeEAlarmSettings(const QString &server, const QString &port, const QString &address);

// Writes the keys Security, User and CaFile.
bool writeEAlarmLogin(const QString &security, const QString &user, const QString &caFile);

// Keeps the password of user at server: in the secret store when one takes
// it, otherwise in the file, which is first made readable by its owner only.
// An empty password is taken out of both. Answers where it went.
PasswordPlace saveEAlarmPassword(const QString &server, const QString &user, const QString &password);

// The security text as stored: "none", "starttls" or "tls"; anything else
// (a missing key too) is "none".
QString securityName(const QString &text);

// The security a port usually takes: 587 STARTTLS, 465 TLS, 25 none; empty
// for any other port.
QString usualSecurity(const QString &port);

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
