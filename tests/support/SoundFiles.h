#pragma once
// Small sound files made in code, for the tests of the real audio service.
#include <QByteArray>

namespace SoundFiles {

// A format-0 MIDI file: twelve half-second notes at 120 beats a minute.
QByteArray midi();

} // namespace SoundFiles
