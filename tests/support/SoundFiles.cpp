/*
 * Builds a MIDI file byte by byte: a header chunk, then one track chunk whose length is measured
 * after all its events are appended.
 */
#include "SoundFiles.h"

namespace SoundFiles {

QByteArray midi()
{
    auto be32 = [](quint32 v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(b, 4);
    };
    QByteArray track;
    track += QByteArray::fromHex("00C000"); // piano
    for (int i = 0; i < 12; ++i) {
        const char on[4] = {0x00, char(0x90), char(60 + i), 100};
        const char off[4] = {0x60, char(0x80), char(60 + i), 0}; // 96 ticks later
        track += QByteArray(on, 4) + QByteArray(off, 4);
    }
    track += QByteArray::fromHex("00FF2F00");
    // Twelve notes of 8 bytes each plus 3 and 4 bytes give a track length of 103, written
    // big-endian by be32.
    return "MThd" + be32(6) + QByteArray::fromHex("000000010060") + "MTrk" + be32(quint32(track.size())) + track;
}

} // namespace SoundFiles
