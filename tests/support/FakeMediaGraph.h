#pragma once
// A stand-in audio service for the alarm player: no sound, a clock the test
// moves by hand, and a record of what the player asked.
#include "sound/MediaGraph.h"

#include <QString>

class FakeMedia;

class FakeMediaGraph : public MediaGraph
{
public:
    explicit FakeMediaGraph(FakeMedia *owner);
    ~FakeMediaGraph() override;

    bool render(const QString &path, QString *error) override;
    void run() override { currentState = Running; }
    void pause() override { currentState = Paused; }
    void stop() override { currentState = Stopped; }
    int state() const override { return currentState; }
    double duration() const override { return length; }
    double position() const override { return at; }
    void setPosition(double seconds) override { at = seconds; }
    void setVolume(int hundredthsOfDb) override { volume = hundredthsOfDb; }
    QString inaudibleReason() const override;

    // Moves the clock on while the graph runs, never past the end.
    void advance(double seconds);

    QString file;
    int currentState = Stopped;
    double length = 0;
    double at = 0;
    int volume = 1; // 1 = never set (real volumes are 0 or below)

private:
    FakeMedia *m_owner;
};

// Installs itself as the graph factory for its lifetime.
class FakeMedia
{
public:
    FakeMedia();
    ~FakeMedia();
    // Installs the fake factory again (after a test used another one).
    void install();

    double nextDuration = 30;  // length of the sounds rendered from now on
    QString renderError;       // when set, every render fails with it
    QString inaudible;         // when set, every graph runs but cannot be heard
    int created = 0;           // graphs built so far
    FakeMediaGraph *current = nullptr; // the newest graph while it lives
};
