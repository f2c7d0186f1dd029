#pragma once
// The alarm player's audio service over Qt Multimedia (GStreamer backend).
#include "sound/MediaGraph.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;
class QTimer;

class DesktopMediaGraph : public QObject, public MediaGraph
{
    Q_OBJECT
public:
    DesktopMediaGraph();
    ~DesktopMediaGraph() override;

    bool render(const QString &path, QString *error) override;
    void run() override;
    void pause() override;
    void stop() override;
    int state() const override;
    double duration() const override;
    double position() const override;
    void setPosition(double seconds) override;
    void setVolume(int hundredthsOfDb) override;
    QString inaudibleReason() const override;

    // How long render() waits for the backend to open a file.
    static constexpr int kRenderTimeoutMs = 10000;

private:
    void watchEnd();

    QMediaPlayer *m_player;
    QTimer *m_endWatch;
    qint64 m_lastPositionMs = -1;
    int m_stalledTicks = 0;
    QAudioOutput *m_output;
    qint64 m_durationMs = 0;
    bool m_atEnd = false;
};

// Makes every new alarm player graph a DesktopMediaGraph.
void installDesktopMediaGraph();
