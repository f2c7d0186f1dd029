#pragma once
// A scratch application folder for fuzz targets whose reader takes a file:
// each input is written to the file, then read back through the reader.
#include "util/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The folder lives in memory when /dev/shm exists, so the disk is spared.
inline QTemporaryDir &folder()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/valquor-fuzz-XXXXXX")
                                                       : QDir::tempPath() + QStringLiteral("/valquor-fuzz-XXXXXX"));
    static const bool set = [] {
        AppFolder::setPath(dir.path());
        QDir(dir.path()).mkdir(QStringLiteral("Stocks"));
        QDir(dir.path()).mkdir(QStringLiteral("Alarm"));
        return true;
    }();
    (void)set;
    return dir;
}

inline QString writeInput(const QString &relative, const uint8_t *data, size_t size)
{
    const QString path = folder().path() + u'/' + relative;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

// Some readers pump events or use QLocale; one application object for all.
inline void ensureApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromLocal8Bit(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz
