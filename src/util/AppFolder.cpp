#include "AppFolder.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString g_override;

const QString kDefaultQuoteHost = QStringLiteral("download.finance.yahoo.com");
const QString kDefaultWebHost = QStringLiteral("www.valquor.com");

QString serviceHost(const QString &key, const QString &fallback)
{
    const QString v = IniFile::readString(AppFolder::file(QStringLiteral("services.inf")),
                                          QStringLiteral("hosts"), key)
                          .trimmed();
    return v.isEmpty() ? fallback : v;
}

} // namespace

namespace AppFolder {

QString path()
{
    if (!g_override.isEmpty())
        return g_override;
    static const QString resolved = [] {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(exeDir);
        if (!exeDir.isEmpty() && info.isDir() && info.isWritable())
            return QDir::cleanPath(exeDir);
        QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(data);
        return QDir::cleanPath(data);
    }();
    return resolved;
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

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c.unicode() == 0)
            return false;
    }
    return true;
}

} // namespace AppFolder
