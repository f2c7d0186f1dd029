// The real audio service on a system without a MIDI decoder (as a Debian
// without gstreamer1.0-plugins-bad is): this program hides the installed ones
// from GStreamer before the media backend starts. A MIDI alarm sound then
// cannot play, and the sound window says why, in words the user can act on.
#include "SoundFiles.h"
#include "TestSeams.h"

#include "state/AppSettings.h"
#include "sound/DesktopMediaGraph.h"
#include "sound/SoundWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QApplication>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtTest>

class TestMissingDecoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QMediaPlayer().isAvailable())
            QSKIP("No media backend can be created on this machine");
        QVERIFY(m_dir.isValid());
        QFile mid(m_dir.filePath("tune.mid"));
        QVERIFY(mid.open(QIODevice::WriteOnly));
        mid.write(SoundFiles::midi());
    }

    void renderSaysWhichDecoderIsMissing()
    {
        DesktopMediaGraph g;
        QString error;
        QVERIFY(!g.render(m_dir.filePath("tune.mid"), &error));
        QVERIFY2(error.startsWith(u"No MIDI decoder is installed, so tune.mid cannot play"), qPrintable(error));
        QVERIFY2(error.contains(u"gstreamer1.0-plugins-bad") && error.contains(u"freepats"), qPrintable(error));
    }

    void theWindowShowsIt()
    {
        TestApp app;
        AppSettings() = AppSettingsData();
        installDesktopMediaGraph();
        SoundWindow *p = Forms::sound();
        p->show();
        p->soundFileBox->setText(m_dir.filePath("tune.mid"));
        Press(p->playButton);
        QVERIFY(!p->isPlaying());
        QVERIFY(p->soundProblemLabel->isVisible());
        QVERIFY2(p->soundProblemLabel->text().startsWith(u"No MIDI decoder is installed"),
                 qPrintable(p->soundProblemLabel->text()));
        QVERIFY(app.dialogs.messages.isEmpty());
        app.media.install();
    }

private:
    QTemporaryDir m_dir;
};

int main(int argc, char *argv[])
{
    // Both MIDI decoders out of the automatic choice, before the backend starts.
    qputenv("GST_PLUGIN_FEATURE_RANK", "wildmididec:NONE,fluiddec:NONE");
    QApplication app(argc, argv);
    TestMissingDecoder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_missingdecoder.moc"
