#pragma once
// The desktop session's D-Bus, asked without freezing: Qt's sessionBus()
// and its plain calls wait 25 s on a stalled bus and for ever on one that
// takes the connection and never answers.
#include <QString>

#include <chrono>

namespace SessionBus {

// Whether the session bus answers its first handshake line within bound
// (no bus configured, or none running, answers false at once).
bool answers(std::chrono::milliseconds bound = std::chrono::seconds(1));

// Whether a program owns name on the session bus now; false when the bus
// does not answer within bound.
bool hasService(const QString &name, std::chrono::milliseconds bound = std::chrono::seconds(1));

} // namespace SessionBus
