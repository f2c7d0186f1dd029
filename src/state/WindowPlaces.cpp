/*
 * Stores each window's rectangle as four integer keys in its own section of windows.inf and reads
 * them back, refusing any value out of range.
 */
#include "WindowPlaces.h"

#include "util/AppFolder.h"
#include "util/IniFile.h"

namespace {

QString file()
{
    return AppFolder::file(QStringLiteral("windows.inf"));
}

const char *const kKeys[4] = {"Left", "Top", "Width", "Height"};
constexpr int kLargest = 100000; // pixels: anything beyond is no real place

} // namespace

namespace WindowPlaces {

std::optional<QRect> load(const QString &window)
{
    int v[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = IniFile::readString(file(), window, QString::fromLatin1(kKeys[i])).trimmed().toInt(&ok);
        // An empty or non-numeric value, or one beyond 100000 pixels either way, makes the whole
        // place unusable rather than partly applied.
        if (!ok || v[i] < -kLargest || v[i] > kLargest)
            return std::nullopt;
    }
    // Width and height must be positive; left and top may be negative within the limit.
    if (v[2] <= 0 || v[3] <= 0)
        return std::nullopt;
    return QRect(v[0], v[1], v[2], v[3]);
}

bool save(const QString &window, const QRect &place)
{
    const int v[4] = {place.x(), place.y(), place.width(), place.height()};
    QList<QPair<QString, QString>> values;
    for (int i = 0; i < 4; ++i)
        values.append({QString::fromLatin1(kKeys[i]), QString::number(v[i])});
    return IniFile::writeStrings(file(), window, values);
}

} // namespace WindowPlaces
