// The real audio service: WAV, MP3 and MIDI files made here, played through
// Qt Multimedia (on a machine without a sound card GStreamer plays them on its
// fake sink, in real time).
#include "SoundFiles.h"
#include "TestSeams.h"

#include "state/AppSettings.h"
#include "sound/DesktopMediaGraph.h"
#include "sound/SoundWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Runs an external tool and waits up to 60 s; true only on a normal exit with code 0, so a tool
// that is not installed or fails counts as failure.
bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestMediaGraph : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsPausesSeeksAndEnds_data();
    void playsPausesSeeksAndEnds();
    void renderFailsWithADescription_data();
    void renderFailsWithADescription();
    void volumeInHundredthsOfDecibel();
    void theWindowPlaysARealFile();

private:
    // Lives as long as the test object, so the files made in initTestCase serve every test and are
    // removed together at the end.
    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }
};

void TestMediaGraph::initTestCase()
{
    // The whole class is skipped when Qt Multimedia has no backend to create a player with.
    if (!QMediaPlayer().isAvailable())
        QSKIP("No media backend can be created on this machine");
    QVERIFY(m_dir.isValid());
    // A 4-second, 44.1 kHz, 16-bit stereo sine tone, which is also the source for the MP3.
    QVERIFY2(run(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "2", "-b", "16", file("tone.wav"),
                                         "synth", "4", "sine", "440", "vol", "0.5"}),
             "sox could not make the WAV file");
    QVERIFY2(run(QStringLiteral("lame"), {"--quiet", "-b", "128", file("tone.wav"), file("tone.mp3")}),
             "lame could not make the MP3 file");
    QFile mid(file("tune.mid"));
    QVERIFY(mid.open(QIODevice::WriteOnly));
    mid.write(SoundFiles::midi());
    mid.close();
    // 4096 bytes of one repeated letter, which render is expected to refuse.
    QFile junk(file("junk.mp3"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'z'));
}

void TestMediaGraph::playsPausesSeeksAndEnds_data()
{
    QTest::addColumn<QString>("name");
    // The expected length in seconds; the measured one may differ by under one second.
    QTest::addColumn<double>("length");
    QTest::newRow("wav") << "tone.wav" << 4.0;
    QTest::newRow("mp3") << "tone.mp3" << 4.0;
    QTest::newRow("midi") << "tune.mid" << 6.0;
}

void TestMediaGraph::playsPausesSeeksAndEnds()
{
    QFETCH(QString, name);
    QFETCH(double, length);
    DesktopMediaGraph g;
    QString error;
    QVERIFY2(g.render(file(name), &error), qPrintable(error));
    QCOMPARE(g.state(), int(MediaGraph::Stopped));
    // Volume is in hundredths of a decibel, so 0 means full gain, as volumeInHundredthsOfDecibel
    // shows.
    g.setVolume(0);
    g.run();
    // State changes arrive asynchronously from the backend, hence the polling waits throughout.
    QTRY_COMPARE_WITH_TIMEOUT(g.state(), int(MediaGraph::Running), 5000);
    // Some files only know their length once they play.
    QTRY_VERIFY_WITH_TIMEOUT(std::isfinite(g.duration()) && g.duration() > 0, 5000);
    QVERIFY2(std::abs(g.duration() - length) < 1.0, qPrintable(QString::number(g.duration())));
    // Waiting for some progress proves that the sound actually runs before it is paused.
    QTRY_VERIFY_WITH_TIMEOUT(g.position() > 0.3, 5000);

    g.pause();
    QTRY_COMPARE_WITH_TIMEOUT(g.state(), int(MediaGraph::Paused), 5000);
    // Seeking while paused moves the position, which then stays put.
    g.setPosition(2.0);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(g.position() - 2.0) < 0.15, 5000);
    QCOMPARE(g.state(), int(MediaGraph::Paused));
    g.run();
    QTRY_VERIFY_WITH_TIMEOUT(g.position() > 2.3, 5000);
    QVERIFY(g.position() < length);

    // Near the end: the end of the sound is seen.
    g.setPosition(g.duration() - 0.6);
    QTRY_VERIFY2_WITH_TIMEOUT(g.position() >= g.duration(),
                              qPrintable(QStringLiteral("at %1 of %2, state %3")
                                             .arg(g.position()).arg(g.duration()).arg(g.state())),
                              8000);

    g.stop();
    QTRY_COMPARE_WITH_TIMEOUT(g.state(), int(MediaGraph::Stopped), 5000);
}

void TestMediaGraph::renderFailsWithADescription_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "nothing-here.wav";
    QTest::newRow("garbage") << "junk.mp3";
}

void TestMediaGraph::renderFailsWithADescription()
{
    QFETCH(QString, name);
    DesktopMediaGraph g;
    QString error;
    QVERIFY(!g.render(file(name), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(g.state(), int(MediaGraph::Stopped));
}

void TestMediaGraph::volumeInHundredthsOfDecibel()
{
    DesktopMediaGraph g;
    // The graph owns the QAudioOutput it plays through, so the resulting linear gain can be read
    // back from it.
    auto *out = g.findChild<QAudioOutput *>();
    QVERIFY(out);
    g.setVolume(0);
    QCOMPARE(out->volume(), 1.0f);
    // -4000 is -40 dB, and 10^(-40/20) gives a gain of 0.01; -2000 gives 0.1 in the same way.
    g.setVolume(-4000); // -40 dB
    QVERIFY(std::abs(out->volume() - 0.01f) < 1e-4f);
    g.setVolume(-2000);
    QVERIFY(std::abs(out->volume() - 0.1f) < 1e-3f);
    // -100 dB would give 10^-5, yet exactly 0 is expected.
    g.setVolume(-10000);
    QCOMPARE(out->volume(), 0.0f);
}

void TestMediaGraph::theWindowPlaysARealFile()
{
    TestApp app;
    AppSettings() = AppSettingsData();
    // Puts the real backend in place of the test fake for this one test; app.media.install() at
    // the end puts the fake back.
    installDesktopMediaGraph();
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(file("tone.mp3"));
    SoundWindow::setCheckValue(p->loopBox, 0); // once, no loop
    Press(p->playButton);
    QCOMPARE(p->playStatus->text(), QStringLiteral("Playing..."));
    // Without a sound server the sound runs on nothing, and the window says so.
    const bool heard = !QMediaDevices::audioOutputs().isEmpty();
    QCOMPARE(p->soundProblemLabel->isHidden(), heard);
    QCOMPARE(p->soundProblemLabel->text().contains(u"no sound server"), !heard);
    QTRY_VERIFY_WITH_TIMEOUT(p->graph()->position() >= 1.0, 5000);
    p->showPlayTime();
    // Shown as mm:ss; the position has passed one second and may have moved on before this read,
    // so either value is accepted.
    QVERIFY(p->elapsedLabel->text() == u"00:01" || p->elapsedLabel->text() == u"00:02");
    QVERIFY(p->progressBar->width() > 0);
    Press(p->forwardButton);
    // Two forward jumps pass the end of the 4-second tone; the window is then expected to report
    // Stopped and no longer be playing.
    Press(p->forwardButton); // past the end: clamped to it
    QTRY_VERIFY_WITH_TIMEOUT(p->graph()->position() >= p->graph()->duration(), 5000);
    p->showPlayTime();
    QCOMPARE(p->playStatus->text(), QStringLiteral("Stopped"));
    QVERIFY(!p->isPlaying());
    app.media.install();
}

// A hand-written main, so the environment is set before QApplication starts the media backend; a
// value the caller already set is left alone.
int main(int argc, char *argv[])
{
    // As the program does: a MIDI decoder that can seek, chosen before the
    // media backend starts.
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "wildmididec:MAX");
    QApplication app(argc, argv);
    TestMediaGraph test;
    // Sets the source folder so that test data paths resolve relative to this file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediagraph.moc"
