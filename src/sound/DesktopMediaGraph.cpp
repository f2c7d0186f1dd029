#include "DesktopMediaGraph.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

// What the GStreamer backend says when no installed plugin decodes the file.
const QString kMissingPlugin = QStringLiteral("Your GStreamer installation is missing a plug-in.");

// The reason a file that exists cannot be opened, in words the user can act
// on: which kind of file lacks a decoder, and where a decoder comes from.
QString openFailure(const QFileInfo &info, const QString &backendReason)
{
    if (backendReason == kMissingPlugin) {
        const QString kind = info.suffix().toLower();
        if (kind == u"mid")
            return QStringLiteral("No MIDI decoder is installed, so %1 cannot play "
                                  "(install gstreamer1.0-plugins-bad and freepats)")
                .arg(info.fileName());
        return QStringLiteral("No decoder for %1 files is installed, so %2 cannot play "
                              "(install gstreamer1.0-plugins-good)")
            .arg(kind.toUpper(), info.fileName());
    }
    if (backendReason.isEmpty())
        return QStringLiteral("Cannot play the sound file %1").arg(info.filePath());
    return QStringLiteral("Cannot play the sound file %1: %2").arg(info.fileName(), backendReason);
}

} // namespace

DesktopMediaGraph::DesktopMediaGraph()
    : m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    m_endWatch = new QTimer(this);
    m_endWatch->setInterval(250);
    connect(m_endWatch, &QTimer::timeout, this, &DesktopMediaGraph::watchEnd);
    // Some MP3s only know their length once they play.
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { m_durationMs = ms; });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia)
            m_atEnd = true;
    });
}

DesktopMediaGraph::~DesktopMediaGraph()
{
    m_player->stop();
}

bool DesktopMediaGraph::render(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("Cannot find the sound file %1").arg(path);
        return false;
    }
    QEventLoop wait;
    bool failed = false;
    QString reason;
    auto settled = [this] {
        const auto s = m_player->mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia
               || s == QMediaPlayer::InvalidMedia;
    };
    const auto onStatus = connect(m_player, &QMediaPlayer::mediaStatusChanged, &wait, [&] {
        if (settled())
            wait.quit();
    });
    const auto onError = connect(m_player, &QMediaPlayer::errorOccurred, &wait,
                                 [&](QMediaPlayer::Error, const QString &text) {
                                     failed = true;
                                     reason = text;
                                     wait.quit();
                                 });
    QTimer::singleShot(kRenderTimeoutMs, &wait, &QEventLoop::quit);
    m_atEnd = false;
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!settled() && !failed)
        wait.exec();
    disconnect(onStatus);
    disconnect(onError);

    if (!failed && m_player->mediaStatus() == QMediaPlayer::InvalidMedia) {
        failed = true;
        reason = m_player->errorString();
    }
    if (!failed && !settled()) {
        failed = true;
        reason = QStringLiteral("The sound file could not be opened in time");
    }
    if (failed) {
        *error = openFailure(info, reason);
        m_player->setSource(QUrl());
        return false;
    }
    return true;
}

void DesktopMediaGraph::run()
{
    if (m_atEnd) {
        // A run after the end starts the sound over, as a stopped graph does.
        m_atEnd = false;
        m_player->setPosition(0);
    }
    m_player->play();
    m_stalledTicks = 0;
    m_endWatch->start();
}

void DesktopMediaGraph::watchEnd()
{
    // Through a sound server the last few milliseconds of a sound sometimes
    // never drain, and the end is never announced: a sound that stands still
    // right before its end has ended.
    if (m_atEnd || m_player->playbackState() != QMediaPlayer::PlayingState || m_durationMs <= 0) {
        m_stalledTicks = 0;
        return;
    }
    const qint64 at = m_player->position();
    m_stalledTicks = at == m_lastPositionMs ? m_stalledTicks + 1 : 0;
    m_lastPositionMs = at;
    if (m_stalledTicks >= 4 && at >= m_durationMs - 500)
        m_atEnd = true;
}

void DesktopMediaGraph::pause()
{
    m_player->pause();
}

void DesktopMediaGraph::stop()
{
    m_endWatch->stop();
    m_player->stop();
}

int DesktopMediaGraph::state() const
{
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: return Running;
    case QMediaPlayer::PausedState: return Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return Stopped;
}

double DesktopMediaGraph::duration() const
{
    if (m_durationMs > 0)
        return m_durationMs / 1000.0;
    // Not known yet: the sound has not ended until the backend says so.
    return m_atEnd ? position() : std::numeric_limits<double>::infinity();
}

double DesktopMediaGraph::position() const
{
    // At the end the backend may already have rewound; the sound is over.
    if (m_atEnd)
        return m_durationMs > 0 ? m_durationMs / 1000.0 : m_player->position() / 1000.0;
    return m_player->position() / 1000.0;
}

void DesktopMediaGraph::setPosition(double seconds)
{
    m_atEnd = false;
    m_player->setPosition(qint64(std::llround(std::max(0.0, seconds) * 1000.0)));
}

void DesktopMediaGraph::setVolume(int hundredthsOfDb)
{
    const float linear = hundredthsOfDb <= -10000
                             ? 0.0f
                             : QAudio::convertVolume(hundredthsOfDb / 100.0f, QAudio::DecibelVolumeScale,
                                                     QAudio::LinearVolumeScale);
    m_output->setVolume(std::clamp(linear, 0.0f, 1.0f));
}

QString DesktopMediaGraph::inaudibleReason() const
{
    // The backend lists the outputs of the sound server that ran when the
    // program started; without one the sound plays on nothing.
    if (m_output->device().isNull())
        return QStringLiteral("The alarm sound cannot be heard: no sound server ran when Valquor "
                              "started. Start PipeWire or PulseAudio, then Valquor again.");
    return {};
}

void installDesktopMediaGraph()
{
    setMediaGraphFactory([] { return std::make_unique<DesktopMediaGraph>(); });
}
