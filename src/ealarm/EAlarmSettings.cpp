#include "EAlarmSettings.h"

#include "util/AppFolder.h"
#include "util/IniFile.h"
#include "util/SecretStore.h"

#include <QFile>

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const QString kSection = QStringLiteral("mail");

// Trims blanks only, as the rule counts them.
QString trimBlanks(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from) == u' ')
        ++from;
    while (to > from && s.at(to - 1) == u' ')
        --to;
    return s.mid(from, to - from);
}

} // namespace

EAlarmSettingsData &EAlarmSettings()
{
    static EAlarmSettingsData data;
    return data;
}

QString eAlarmSettingsFile()
{
    return AppFolder::file(QStringLiteral("ealarmsettings.inf"));
}

QString ReadEAlarmSetting(const QString &section, const QString &key)
{
    QString v = IniFile::readString(eAlarmSettingsFile(), section, key, kEAlarmSettingDefault);
    const qsizetype nul = v.indexOf(QChar(0));
    return nul >= 0 ? v.left(nul) : v;
}

namespace {

// The secret store's name for a password: one per login and server.
QString secretKey(const QString &server, const QString &user)
{
    return QStringLiteral("smtp:") + user + u'@' + server.trimmed();
}

QString optionalSetting(const QString &key)
{
    return IniFile::readString(eAlarmSettingsFile(), kSection, key);
}

// Owner-only: the file may hold the password, and the user name and server
// tell whose mail account it is.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool write(const QList<QPair<QString, QString>> &values)
{
    return IniFile::writeStrings(eAlarmSettingsFile(), kSection, values, kOwnerOnly);
}

// Everything but the password.
void readFileSettings(EAlarmSettingsData &s)
{
    s.Servername = ReadEAlarmSetting(kSection, QStringLiteral("Servername"));
    s.Serverport = ReadEAlarmSetting(kSection, QStringLiteral("Serverport"));
    s.mailtext = ReadEAlarmSetting(kSection, QStringLiteral("mailtext"));
    // An unknown value goes to the client as it is, which refuses it with a
    // message: never a plain connection the user did not choose.
    const QString security = optionalSetting(QStringLiteral("Security")).trimmed().toLower();
    s.Security = security.isEmpty() ? QStringLiteral("none") : security;
    s.User = optionalSetting(QStringLiteral("User"));
    s.CaFile = optionalSetting(QStringLiteral("CaFile"));
}

} // namespace

void loadEAlarmSettings()
{
    EAlarmSettingsData &s = EAlarmSettings();
    readFileSettings(s);
    // A password is no setting of the classic kind: it comes back whole.
    s.Password = IniFile::readString(eAlarmSettingsFile(), kSection, QStringLiteral("Password"), QString(), -1);
    s.passwordPlace = PasswordPlace::Nowhere;
    if (!s.Password.isEmpty())
        s.passwordPlace = PasswordPlace::SettingsFile;
    else if (!s.User.isEmpty() && secretStore().read(secretKey(s.Servername, s.User), &s.Password))
        s.passwordPlace = PasswordPlace::SecretStore;
}

void takeSavedEAlarmSettings(const QString &password, PasswordPlace place)
{
    EAlarmSettingsData &s = EAlarmSettings();
    readFileSettings(s);
    s.Password = password;
    s.passwordPlace = place;
}

bool writeEAlarmSettings(const QString &server, const QString &port, const QString &address)
{
    return write({{QStringLiteral("Servername"), server},
                  {QStringLiteral("Serverport"), port},
                  {QStringLiteral("mailtext"), address}});
}

bool writeEAlarmLogin(const QString &security, const QString &user, const QString &caFile)
{
    return write({{QStringLiteral("Security"), securityName(security)},
                  {QStringLiteral("User"), user},
                  {QStringLiteral("CaFile"), caFile}});
}

PasswordPlace saveEAlarmPassword(const QString &server, const QString &user, const QString &password)
{
    const QString file = eAlarmSettingsFile();
    const QString key = secretKey(server, user);
    // A login given up for another leaves nothing behind in the store.
    const EAlarmSettingsData &was = EAlarmSettings();
    if (const QString old = secretKey(was.Servername, was.User);
        !was.User.isEmpty() && old != key && secretStore().available())
        secretStore().remove(old);
    if (password.isEmpty()) {
        if (secretStore().available())
            secretStore().remove(key);
        IniFile::removeKey(file, kSection, QStringLiteral("Password"), kOwnerOnly);
        return PasswordPlace::Nowhere;
    }
    if (secretStore().write(key, password)) {
        // A copy left in the file would still be read first.
        IniFile::removeKey(file, kSection, QStringLiteral("Password"), kOwnerOnly);
        return PasswordPlace::SecretStore;
    }
    // Owner-only from its first byte: the new file replaces the old one whole
    // with these permissions. In quotes: the reader trims a value and takes
    // off one pair of quotes, so blanks or quotes at the ends of a password
    // come back as typed.
    write({{QStringLiteral("Password"), u'"' + password + u'"'}});
    return PasswordPlace::SettingsFile;
}

QString securityName(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("starttls") || t == QLatin1String("tls"))
        return t;
    return QStringLiteral("none");
}

QString usualSecurity(const QString &port)
{
    switch (portNumber(port)) {
    case 587: return QStringLiteral("starttls");
    case 465: return QStringLiteral("tls");
    case 25: return QStringLiteral("none");
    default: return {};
    }
}

int portNumber(const QString &text)
{
    static const QRegularExpression leading(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // nearbyint rounds halves to the even neighbour.
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        return r > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return int(r);
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool portInRange(const QString &text)
{
    const int port = portNumber(text);
    return port >= 1 && port <= 65535;
}

bool IsValidEmailAddress(const QString &address)
{
    const QString s = trimBlanks(address);
    const qsizetype a = s.indexOf(u'@') + 1;           // 1-based, 0 when none
    const qsizetype b = s.indexOf(u'.', a) + 1;        // searched from position a + 1
    const qsizetype n = trimBlanks(s.mid(b, 3)).size(); // of the three after position b
    return a > 0 && b > 0 && n >= 2 && a != 1 && b != s.size();
}
