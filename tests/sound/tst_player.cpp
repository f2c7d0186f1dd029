// The alarm player of the sound window against a fake audio service whose
// clock the test moves.
#include "TestSeams.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "sound/PlayerMath.h"
#include "sound/SoundWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QtTest>

namespace {

// The gate's message. gateWithEmptyBox expects it once for each of four buttons, and
// gateWithVanishedFile expects it once.
const QString kMissing = QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound");

// A sound window with an existing sound file, ready to play.
SoundWindow *playerWith(TestApp &app, const QString &name = QStringLiteral("alarm.wav"))
{
    // The bytes are not audio. Only the file's existence and its name matter here, since the graph
    // the TestApp provides runs it all the same.
    app.writeFile(name, "sound");
    SoundWindow *p = Forms::sound();
    // The box gets the full path in the TestApp's folder, so later checks can compare it against
    // app.path(name).
    p->soundFileBox->setText(app.path(name));
    return p;
}

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so a volume, loop choice or alarm text
    // from one row cannot carry into the next.
    void init()
    {
        AppSettings() = AppSettingsData();
        AlarmState() = AlarmStateData();
    }

    void timeText_data();
    void timeText();
    void playStartsAndPlayAgainRestarts();
    void pauseTogglesAndPlayResumes();
    void seeking_data();
    void seeking();
    void endOfSoundStopsOrLoops_data();
    void endOfSoundStopsOrLoops();
    void tickShowsTimeAndMp3Progress_data();
    void tickShowsTimeAndMp3Progress();
    void volumeFollowsTheSlider_data();
    void volumeFollowsTheSlider();
    void failedStartIsUndoneQuietly();
    void whyNoSoundIsShown_data();
    void whyNoSoundIsShown();
    void gateWithEmptyBox();
    void gateWithVanishedFile();
    void playCopiesTheAlarmText();
};

void TestPlayer::timeText_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.0 << "00:00";
    QTest::newRow("75 s") << 75.0 << "01:15";
    QTest::newRow("3725 s") << 3725.0 << "01:02:05";
    QTest::newRow("1:59:59.4 rounds down") << 7199.4 << "01:59:59";
    QTest::newRow("59.6 rounds up") << 59.6 << "01:00";
    QTest::newRow("100 hours") << 360000.0 << "100:00:00";
}

void TestPlayer::timeText()
{
    QFETCH(double, position);
    QFETCH(QString, text);
    // Composing the two calls checks the rounding and the formatting together, as the window would
    // show them.
    QCOMPARE(PlayerMath::ToTimeValues(PlayerMath::wholeSeconds(position)), text);
}

void TestPlayer::playStartsAndPlayAgainRestarts()
{
    TestApp app;
    SoundWindow *p = playerWith(app);
    // Slider 5 gives -1000: the volume rows below go down 200 per step, 0, -2000 and -4000 at 0,
    // 10 and 20.
    p->volumeSlider->setValue(5);
    Press(p->playButton);
    QCOMPARE(app.media.created, 1);
    FakeMediaGraph *g = app.media.current;
    QVERIFY(g);
    QCOMPARE(g->file, app.path("alarm.wav"));
    QCOMPARE(g->state(), int(MediaGraph::Running));
    QCOMPARE(g->volume, -1000);
    QCOMPARE(p->playStatus->text(), QStringLiteral("Playing..."));
    QVERIFY(p->playTimer->isActive());
    QCOMPARE(p->playTimer->interval(), 1000);
    QVERIFY(!p->selectSoundButton->isEnabled());
    QVERIFY(!p->soundFileBox->isEnabled());
    QVERIFY(p->isPlaying());

    // Twelve seconds in, a second Play does not seek back. It builds a new graph, which is why
    // created goes to 2 and the position is 0.
    g->advance(12);
    Press(p->playButton);
    QCOMPARE(app.media.created, 2); // a fresh graph, from the beginning
    QCOMPARE(app.media.current->position(), 0.0);
    QCOMPARE(app.media.current->state(), int(MediaGraph::Running));

    Press(p->stopButton);
    QCOMPARE(app.media.current->state(), int(MediaGraph::Stopped));
    QCOMPARE(p->playStatus->text(), QStringLiteral("Stopped"));
    QVERIFY(!p->playTimer->isActive());
    QVERIFY(p->selectSoundButton->isEnabled());
    QVERIFY(p->soundFileBox->isEnabled());
    // Play after Stop never reuses the stopped graph, so the count reaches 3.
    Press(p->playButton); // a stopped graph starts over too
    QCOMPARE(app.media.created, 3);
}

void TestPlayer::pauseTogglesAndPlayResumes()
{
    TestApp app;
    SoundWindow *p = playerWith(app);
    Press(p->playButton);
    FakeMediaGraph *g = app.media.current;
    g->advance(4);

    // Pause toggles. The first press pauses, and the clock then stands still: advancing 3 s leaves
    // the position at 4.
    Press(p->pauseButton);
    QCOMPARE(g->state(), int(MediaGraph::Paused));
    QCOMPARE(p->playStatus->text(), QStringLiteral("Paused"));
    g->advance(3);
    QCOMPARE(g->position(), 4.0);
    Press(p->pauseButton);
    QCOMPARE(g->state(), int(MediaGraph::Running));
    QCOMPARE(p->playStatus->text(), QStringLiteral("Playing..."));

    // Play on a paused sound resumes the same graph at its position instead of building a new one.
    Press(p->pauseButton);
    Press(p->playButton);
    QCOMPARE(app.media.created, 1); // resumed, not restarted
    QCOMPARE(g->state(), int(MediaGraph::Running));
    QCOMPARE(g->position(), 4.0);
}

// Each press moves 5 s and is clamped to the sound. From 27.5 forward stops at 30, the end of the
// sound in these rows, and from 3 back stops at 0.
void TestPlayer::seeking_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("forward") << true << 10.0 << 15.0;
    QTest::newRow("forward in the last 5 s") << true << 27.5 << 30.0;
    QTest::newRow("rewind") << false << 12.0 << 7.0;
    QTest::newRow("rewind in the first 5 s") << false << 3.0 << 0.0;
}

void TestPlayer::seeking()
{
    QFETCH(bool, forward);
    QFETCH(double, from);
    QFETCH(double, to);
    TestApp app;
    SoundWindow *p = playerWith(app);
    Press(p->playButton);
    FakeMediaGraph *g = app.media.current;
    // Sets the graph's clock directly, so each row starts the seek from its own position.
    g->at = from;
    Press(forward ? p->forwardButton : p->rewindButton);
    QCOMPARE(g->position(), to);
    QCOMPARE(g->state(), int(MediaGraph::Running));
    QVERIFY(app.dialogs.messages.isEmpty());
}

void TestPlayer::endOfSoundStopsOrLoops_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("once") << false;
    QTest::newRow("Play Non-Stop") << true;
}

void TestPlayer::endOfSoundStopsOrLoops()
{
    QFETCH(bool, loop);
    TestApp app;
    SoundWindow *p = playerWith(app);
    // A value of 1 checks Play Non-Stop and 0 unchecks it, before Play, so the start reads the
    // choice.
    SoundWindow::setCheckValue(p->loopBox, loop ? 1 : 0);
    Press(p->playButton);
    FakeMediaGraph *first = app.media.current;
    // From 26, a forward step reaches the end (31 clamped to 30). The next tick of showPlayTime is
    // what notices the end and either starts a fresh graph from 0 or stops.
    first->at = 26;
    Press(p->forwardButton);
    p->showPlayTime();

    if (loop) {
        QCOMPARE(app.media.created, 2);
        QCOMPARE(app.media.current->position(), 0.0);
        QCOMPARE(app.media.current->state(), int(MediaGraph::Running));
        QCOMPARE(p->playStatus->text(), QStringLiteral("Playing..."));
        QVERIFY(p->playTimer->isActive());
        QVERIFY(p->isPlaying());
    } else {
        QCOMPARE(app.media.created, 1);
        QCOMPARE(first->state(), int(MediaGraph::Stopped));
        QCOMPARE(p->playStatus->text(), QStringLiteral("Stopped"));
        QVERIFY(!p->playTimer->isActive());
        QVERIFY(!p->isPlaying());
        // Stopping at the end clears the elapsed time. A further tick makes no new graph, so a
        // stopped sound is never restarted by the timer.
        QCOMPARE(p->elapsedLabel->text(), QString());
        p->showPlayTime(); // nothing more happens
        QCOMPARE(app.media.created, 1);
    }
}

// Only mp3 files get the progress bar, whatever the case of the extension; wav and midi keep it at
// width 0.
void TestPlayer::tickShowsTimeAndMp3Progress_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("bar");
    QTest::newRow("mp3") << "ring.mp3" << true;
    QTest::newRow("upper-case MP3") << "RING.MP3" << true;
    QTest::newRow("wav") << "ring.wav" << false;
    QTest::newRow("midi") << "ring.mid" << false;
}

void TestPlayer::tickShowsTimeAndMp3Progress()
{
    QFETCH(QString, file);
    QFETCH(bool, bar);
    TestApp app;
    // Gives the next graph a 100 s sound. 74.6 s rounds to 75, so the label reads 01:15 and the
    // bar is 75/100 of the inner width, computed from the rounded seconds.
    app.media.nextDuration = 100;
    SoundWindow *p = playerWith(app, file);
    Press(p->playButton);
    app.media.current->advance(74.6);
    p->showPlayTime();
    QCOMPARE(p->elapsedLabel->text(), QStringLiteral("01:15"));
    // The content rectangle leaves out the frame's border, so the bar's full width is what fits
    // inside it.
    const int inner = p->progressBack->contentsRect().width();
    if (bar) {
        QCOMPARE(p->progressBar->width(), int(0.75 * inner));
        QCOMPARE(p->progressBar->palette().color(QPalette::Window), QColor(0, 0, 255));
    } else {
        QCOMPARE(p->progressBar->width(), 0);
    }
}

// Slider 0 is loudest. The volume falls 200 per step, 20 × -200 = -4000, and the tooltip shows (20
// - slider) × 5 percent, so 10 gives 50.
void TestPlayer::volumeFollowsTheSlider_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("hover");
    QTest::newRow("top") << 0 << 0 << "Volume %100";
    QTest::newRow("middle") << 10 << -2000 << "Volume %50";
    QTest::newRow("bottom") << 20 << -4000 << "Volume %0";
}

void TestPlayer::volumeFollowsTheSlider()
{
    QFETCH(int, slider);
    QFETCH(int, volume);
    QFETCH(QString, hover);
    TestApp app;
    SoundWindow *p = playerWith(app);
    // Starts from a value other than the row's, so the setValue while playing is a real change and
    // the window reacts to it even for row 0.
    p->volumeSlider->setValue(slider == 0 ? 1 : 0);
    Press(p->playButton);
    p->volumeSlider->setValue(slider); // while it plays
    QCOMPARE(app.media.current->volume, volume);
    QCOMPARE(p->volumeSlider->toolTip(), hover);
}

// A start that fails leaves the window as if Play was never pressed: controls enabled, no timer,
// not playing. The reason goes into the status, with no message box.
void TestPlayer::failedStartIsUndoneQuietly()
{
    TestApp app;
    app.media.renderError = QStringLiteral("Cannot render the file");
    SoundWindow *p = playerWith(app);
    Press(p->playButton);
    QCOMPARE(p->playStatus->text(), QStringLiteral("Cannot render the file"));
    QVERIFY(p->selectSoundButton->isEnabled());
    QVERIFY(p->soundFileBox->isEnabled());
    QVERIFY(!p->playTimer->isActive());
    QVERIFY(!p->isPlaying());
    QVERIFY(app.dialogs.messages.isEmpty());

    // No audio service at all fails the same way.
    setMediaGraphFactory(nullptr);
    // With no factory at all, the status still says something other than Playing..., again without
    // a box.
    Press(p->playButton);
    QVERIFY(!p->playStatus->text().isEmpty());
    QVERIFY(p->playStatus->text() != u"Playing...");
    QVERIFY(app.dialogs.messages.isEmpty());
}

// renderError makes the start fail, noAudioService removes the graph factory, and inaudible lets
// the sound run silently. shown is the notice expected, and plays says whether the sound still
// runs.
void TestPlayer::whyNoSoundIsShown_data()
{
    QTest::addColumn<QString>("renderError");
    QTest::addColumn<bool>("noAudioService");
    QTest::addColumn<QString>("inaudible");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("plays");
    const QString noDecoder = QStringLiteral("No MIDI decoder is installed, so alarm.wav cannot play");
    const QString noServer = QStringLiteral("The alarm sound cannot be heard: no sound server ran");
    QTest::newRow("no decoder for the file") << noDecoder << false << QString() << noDecoder << false;
    QTest::newRow("no audio service") << QString() << true << QString()
                                      << QStringLiteral("No audio service is available") << false;
    // The sound runs on (time, loop) but nothing comes out: said all the same.
    QTest::newRow("no sound server") << QString() << false << noServer << noServer << true;
}

void TestPlayer::whyNoSoundIsShown()
{
    QFETCH(QString, renderError);
    QFETCH(bool, noAudioService);
    QFETCH(QString, inaudible);
    QFETCH(QString, shown);
    QFETCH(bool, plays);
    TestApp app;
    SoundWindow *p = playerWith(app);
    // The window must be shown, because isVisible of the notice is false while its window is
    // hidden.
    p->show();
    QLabel *notice = p->soundProblemLabel;
    QVERIFY(!notice->isVisible());
    app.media.renderError = renderError;
    app.media.inaudible = inaudible;
    if (noAudioService)
        setMediaGraphFactory(nullptr);
    Press(p->playButton);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), shown);
    QCOMPARE(p->isPlaying(), plays);
    // When the sound runs but is inaudible, the status stays Playing... and only the notice tells
    // why; when it fails, the status repeats the notice.
    QCOMPARE(p->playStatus->text(), plays ? QStringLiteral("Playing...") : shown);
    QVERIFY(app.dialogs.messages.isEmpty()); // told in the window, no box to click away
    // Where the user sees it: inside the window, over no other control.
    QVERIFY(p->centralWidget()->rect().contains(notice->geometry()));
    // Only direct children of the central widget are compared, and hidden ones are skipped, since
    // they cannot cover the notice.
    for (QWidget *other : p->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != notice && other->isVisible())
            QVERIFY2(!other->geometry().intersects(notice->geometry()), qPrintable(other->objectName()));
    }

    // Once the sound can be heard, the notice goes.
    app.media.renderError.clear();
    app.media.inaudible.clear();
    // Puts the test's graph factory back, which the no-audio-service row removed, so the next Play
    // can succeed.
    app.media.install();
    // Stop before Play, so the Play builds a new graph that reads the cleared errors.
    Press(p->stopButton);
    Press(p->playButton);
    QCOMPARE(p->playStatus->text(), QStringLiteral("Playing..."));
    QVERIFY(!notice->isVisible());

    // Another sound file: the reason for the old one no longer holds.
    app.media.renderError = renderError.isEmpty() ? QStringLiteral("Cannot play") : renderError;
    Press(p->stopButton);
    Press(p->playButton);
    QVERIFY(notice->isVisible());
    app.writeFile("other.wav", "sound");
    // Changing the file in the box is enough to hide the notice; no Play is needed.
    p->soundFileBox->setText(app.path("other.wav"));
    QVERIFY(!notice->isVisible());
}

// Play disables the box, so it is enabled and emptied by hand. Each of the four buttons then shows
// kMissing and opens the file chooser instead of doing its action.
void TestPlayer::gateWithEmptyBox()
{
    TestApp app;
    SoundWindow *p = playerWith(app);
    Press(p->playButton);
    FakeMediaGraph *g = app.media.current;
    p->soundFileBox->setEnabled(true);
    p->soundFileBox->clear();
    // Forgets earlier dialogs, so only the gate's four messages are counted.
    app.dialogs.clear();

    for (QPushButton *b : {p->pauseButton, p->stopButton, p->rewindButton, p->forwardButton}) {
        g->at = 10;
        Press(b);
        QCOMPARE(g->state(), int(MediaGraph::Running)); // the button's action did not run
        QCOMPARE(g->position(), 10.0);
    }
    // Four identical messages and four chooser openings: one for each press.
    QCOMPARE(app.dialogs.texts(), QStringList(4, kMissing));
    QCOMPARE(app.dialogs.fileChooserTitles.size(), 4);
    // After the gate, every player button is disabled, and the loop box is left partly checked.
    for (QPushButton *b : {p->playButton, p->pauseButton, p->stopButton, p->rewindButton, p->forwardButton})
        QVERIFY(!b->isEnabled());
    QCOMPARE(p->loopBox->checkState(), Qt::PartiallyChecked);
}

void TestPlayer::gateWithVanishedFile()
{
    TestApp app;
    SoundWindow *p = playerWith(app);
    p->show();
    Press(p->playButton);
    QFile::remove(app.path("alarm.wav"));
    // The answer the next file chooser will return; the file itself need not exist.
    app.dialogs.fileAnswers.enqueue(app.path("other.mid"));
    // Stop meets the removed file. It shows the message once, minimizes the window and leaves the
    // graph running, since the stop never happens.
    Press(p->stopButton);
    QCOMPARE(app.dialogs.texts(), QStringList{kMissing});
    QVERIFY(p->isMinimized());
    QCOMPARE(app.media.current->state(), int(MediaGraph::Running));
    // The chooser opened and its choice went into the box.
    QCOMPARE(p->soundFileBox->text(), app.path("other.mid"));
}

void TestPlayer::playCopiesTheAlarmText()
{
    TestApp app;
    SoundWindow *p = playerWith(app);
    // The alarm text is copied into the detail box on Play, with \r\n shown as \n.
    AlarmState().soundAlarmText = QStringLiteral("\r\n\r\nIBM: Alarm 3 ...");
    Press(p->playButton);
    QCOMPARE(p->alarmDetailText->toPlainText(), QStringLiteral("\n\nIBM: Alarm 3 ..."));
    QVERIFY(p->alarmBlinkTimer->isActive());
    // The blinking timer starts with the sound, at 400 ms.
    QCOMPARE(p->alarmBlinkTimer->interval(), 400);
}

// Creates the application object and runs every slot of TestPlayer, with its data rows.
QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
