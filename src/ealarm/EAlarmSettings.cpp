#include "EAlarmSettings.h"

#include "util/AppFolder.h"
#include "util/IniFile.h"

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

void loadEAlarmSettings()
{
    EAlarmSettingsData &s = EAlarmSettings();
    s.Servername = ReadEAlarmSetting(kSection, QStringLiteral("Servername"));
    s.Serverport = ReadEAlarmSetting(kSection, QStringLiteral("Serverport"));
    s.mailtext = ReadEAlarmSetting(kSection, QStringLiteral("mailtext"));
}

bool writeEAlarmSettings(const QString &server, const QString &port, const QString &address)
{
    const QString file = eAlarmSettingsFile();
    bool ok = IniFile::writeString(file, kSection, QStringLiteral("Servername"), server);
    ok = IniFile::writeString(file, kSection, QStringLiteral("Serverport"), port) && ok;
    ok = IniFile::writeString(file, kSection, QStringLiteral("mailtext"), address) && ok;
    return ok;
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
