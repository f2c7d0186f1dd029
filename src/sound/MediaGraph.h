#pragma once
// The audio service of the alarm player: one graph renders one sound file.
// The player builds a fresh graph for every start and drops the old one.
#include <QString>

#include <functional>
#include <memory>

class MediaGraph
{
public:
    enum State { Stopped = 0, Paused = 1, Running = 2 };

    virtual ~MediaGraph() = default;

    // Builds the playback chain for the file. False, with a description of
    // the reason, for a missing or unplayable file.
    virtual bool render(const QString &path, QString *error) = 0;
    virtual void run() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // The state now, without waiting.
    virtual int state() const = 0;
    // Length and position of the sound in seconds.
    virtual double duration() const = 0;
    virtual double position() const = 0;
    virtual void setPosition(double seconds) = 0;
    // Hundredths of a decibel: 0 is full volume, -10000 silence.
    virtual void setVolume(int hundredthsOfDb) = 0;
    // Why a sound that runs cannot be heard (nowhere to play it), in words
    // the user can act on; empty when it can be heard.
    virtual QString inaudibleReason() const { return {}; }
};

using MediaGraphFactory = std::function<std::unique_ptr<MediaGraph>()>;

// The factory in force: the desktop installs the real one, tests a fake.
void setMediaGraphFactory(MediaGraphFactory factory);
// A new graph, or null when no audio service is installed.
std::unique_ptr<MediaGraph> createMediaGraph();
