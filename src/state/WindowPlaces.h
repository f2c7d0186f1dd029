#pragma once
// Where the user left the windows that remember their place: windows.inf in
// the application folder, one section per window (named after it) with the
// outer left and top and the inner width and height, in pixels.
#include <QRect>
#include <QString>

#include <optional>

namespace WindowPlaces {

// The stored place of the window, or nothing when none is stored or the
// stored one does not read as four whole numbers with a positive size.
std::optional<QRect> load(const QString &window);

// Stores the place, replacing the file atomically; false when it could not
// be written.
bool save(const QString &window, const QRect &place);

} // namespace WindowPlaces
