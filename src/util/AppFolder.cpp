/*
 * Resolves the application folder, the paths inside it, the service hosts and the help addresses.
 * path() returns setPath's override when one is set; otherwise it resolves once and caches the
 * result. That result is the executable's folder for a writable portable copy, or else the
 * per-user data folder, stocked with the alarm sound from the install's share folder. Hosts are
 * read from services.inf inside that folder on every call, so they follow an override.
 */
#include "AppFolder.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString g_override;

const QString kDefaultQuoteHost = QStringLiteral("download.finance.yahoo.com");
const QString kDefaultWebHost = QStringLiteral("www.valquor.com");

// <prefix>/share/valquor of an installed program (the executable in
// <prefix>/bin), empty for a portable one.
QString installShareFolder(const QString &exeDir)
{
    const QString share = QDir::cleanPath(exeDir + QStringLiteral("/../share/valquor"));
    // An install is recognised by the sound file in the share folder, not just by the folder
    // existing.
    return QFileInfo::exists(share + QStringLiteral("/phone.wav")) ? share : QString();
}

QString serviceHost(const QString &key, const QString &fallback)
{
    const QString v = IniFile::readString(AppFolder::file(QStringLiteral("services.inf")),
                                          QStringLiteral("hosts"), key)
                          .trimmed();
    // A blank or whitespace-only value falls back to the default.
    return v.isEmpty() ? fallback : v;
}

} // namespace

namespace AppFolder {

QString path()
{
    // The override is checked before the cached value, so setPath takes effect even after the
    // first resolution.
    if (!g_override.isEmpty())
        return g_override;
    static const QString resolved = [] {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(exeDir);
        const QString share = installShareFolder(exeDir);
        // An installed program keeps its files per user, even where it could
        // write beside the executable (root, a prefix of one's own).
        if (!exeDir.isEmpty() && info.isDir() && info.isWritable() && share.isEmpty())
            return QDir::cleanPath(exeDir);
        const QString data = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        prepareUserFolder(data, share);
        return data;
    }();
    return resolved;
}

bool prepareUserFolder(const QString &folder, const QString &shareFolder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString sound = folder + QStringLiteral("/phone.wav");
    // An existing sound file is never overwritten.
    if (!shareFolder.isEmpty() && !QFileInfo::exists(sound))
        QFile::copy(shareFolder + QStringLiteral("/phone.wav"), sound);
    return true;
}

void setPath(const QString &folder)
{
    g_override = QDir::cleanPath(folder);
}

QString file(const QString &name) { return path() + u'/' + name; }
QString stocksFolder() { return file(QStringLiteral("Stocks")); }
QString alarmFolder() { return file(QStringLiteral("Alarm")); }

QString quoteHost() { return serviceHost(QStringLiteral("QuoteHost"), kDefaultQuoteHost); }
QString webHost() { return serviceHost(QStringLiteral("WebHost"), kDefaultWebHost); }

QString webUrl(const QString &p) { return QStringLiteral("http://") + webHost() + p; }

// The empty fallback means only a host written in services.inf counts as chosen.
bool webHostChosen() { return !serviceHost(QStringLiteral("WebHost"), QString()).isEmpty(); }

QString shippedWebFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString share = installShareFolder(exeDir);
    return (share.isEmpty() ? QDir::cleanPath(exeDir) : share) + QStringLiteral("/www");
}

QString helpUrl(const QString &p)
{
    if (webHostChosen())
        return webUrl(p);
    // For example, "/help/x/" becomes "/help/x/index.htm" under the shipped folder and is then
    // turned into a file URL.
    const QString page = p.endsWith(u'/') ? p + QStringLiteral("index.htm") : p;
    return QUrl::fromLocalFile(shippedWebFolder() + page).toString();
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        // NUL is tested separately because refusedNameCharacters holds only characters a user can
        // type; "a?b" is refused.
        if (c.unicode() == 0 || refusedNameCharacters().contains(c))
            return false;
    }
    return true;
}

QString refusedNameCharacters()
{
    return QStringLiteral("/\\*?");
}

} // namespace AppFolder
