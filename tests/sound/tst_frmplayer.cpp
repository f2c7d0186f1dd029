// The sound alarm window: its settings controls, blinking, topmost, the way
// out to other windows and its unload.
#include "TestSeams.h"

#include "portfolio/StockEditor.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "state/AlarmSwitch.h"
#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "menu/MainMenuWindow.h"
#include "sound/SoundWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

// Each slot builds a fresh TestApp and gets the window from Forms::sound(), so the window loads
// with whatever AppSettings holds at that moment.
class TestFrmPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // AppSettings() and AlarmState() return shared state that outlives a single test;
        // resetting it keeps one test's values from reaching the next window load.
        AppSettings() = AppSettingsData();
        AlarmState() = AlarmStateData();
    }

    void controlsAndCaptions();
    void fileBoxRules_data();
    void fileBoxRules();
    void frequencyWarning();
    void loadAppliesTheSettings();
    void activationChecksTheSoundFile();
    void onTopAndThePointer();
    void alarmTextBlinks();
    void selectSound();
    void soundChooserOpensNearTheSound_data();
    void soundChooserOpensNearTheSound();
    void unloadCopiesSettingsAndSwitchesAlarmOff_data();
    void unloadCopiesSettingsAndSwitchesAlarmOff();
    void mainMenuAfterAnAlarm_data();
    void mainMenuAfterAnAlarm();
    void otherNavigation();
    void exitAndCloseBox();
    void hintsAndHelp();
};

void TestFrmPlayer::controlsAndCaptions()
{
    TestApp app;
    SoundWindow *p = Forms::sound();
    QCOMPARE(p->windowTitle(), QStringLiteral("Valquor Sound Alarm"));
    const QList<QPair<const char *, QString>> tips{
        {"playButton", "Start playing"}, {"pauseButton", "Pause playing"}, {"stopButton", "Stop playing"},
        {"rewindButton", " Back"}, {"forwardButton", "Forward"}, {"selectSoundButton", "Browse files "},
        {"loopBox", "Check on will loop playback untill Stop button is selected"},
        {"showHighBox", "Enable tools for setting the stock HIGH numbers to zero"},
        {"onTopBox", "Check on will atempt to display Alarm on the top of otherWindows programs"},
        {"frequencyCaption", "Scrolls from left to right and adjust how often are data updated off the internet"},
        {"detailsButton", "Connect to Internet gather  informations about your stocks and display them"},
        {"exitButton", "Exit  Valquor Program"}, {"alarmSwitchButton", "Turn Alarm ON and OFF"}};
    for (const auto &[name, tip] : tips) {
        QWidget *w = p->findChild<QWidget *>(QString::fromLatin1(name));
        // A missing child fails with its object name as the message.
        QVERIFY2(w, name);
        QCOMPARE(w->toolTip(), tip);
    }
    QCOMPARE(p->frequencyCaption->text(), QStringLiteral("     Internet  Checking  Frequency:         min"));
    QCOMPARE(p->eAlarmSetupButton->text(), QStringLiteral("Setup EAlarm"));
    // Right after loading, with no sound file and no alarm, nothing plays or blinks; the warning
    // blink interval of 400 ms is already set although its timer is idle.
    QVERIFY(p->applyOnTopButton->isHidden());
    QVERIFY(p->playStatus->isHidden());
    QVERIFY(!p->playTimer->isActive());
    QVERIFY(!p->alarmBlinkTimer->isActive());
    QCOMPARE(p->warningBlinkTimer->interval(), 400);
    QVERIFY(p->warningIcon->isHidden());
}

void TestFrmPlayer::fileBoxRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("loop");
    // The ending is matched regardless of case; every known ending enables the player and sets the
    // loop box to 1.
    QTest::newRow("upper-case MP3") << "C:/sounds/bell.MP3" << true << 1;
    QTest::newRow("wav") << "/x/bell.wav" << true << 1;
    QTest::newRow("midi") << "/x/bell.mid" << true << 1;
    // An unknown ending changes nothing, so the buttons and loop box stay as the clear left them.
    QTest::newRow("other ending changes nothing") << "/x/bell.ogg" << false << 2;
}

void TestFrmPlayer::fileBoxRules()
{
    QFETCH(QString, file);
    QFETCH(bool, enabled);
    QFETCH(int, loop);
    TestApp app;
    SoundWindow *p = Forms::sound();
    // The box is given text first so that clearing it is a real change to empty.
    p->soundFileBox->setText(QStringLiteral("/x/a.wav"));
    p->soundFileBox->clear(); // an empty box disables the player and greys the loop box
    for (QPushButton *b : {p->playButton, p->pauseButton, p->stopButton, p->rewindButton, p->forwardButton})
        QVERIFY(!b->isEnabled());
    QCOMPARE(SoundWindow::checkValue(p->loopBox), 2);

    // Each row starts from the disabled state reached by the clear above.
    p->soundFileBox->setText(file);
    for (QPushButton *b : {p->playButton, p->pauseButton, p->stopButton, p->rewindButton, p->forwardButton})
        QCOMPARE(b->isEnabled(), enabled);
    QCOMPARE(SoundWindow::checkValue(p->loopBox), loop);
}

void TestFrmPlayer::frequencyWarning()
{
    TestApp app;
    SoundWindow *p = Forms::sound();
    // A period of 1 minute shows the warning icon and starts its blink timer; 2 hides it and stops
    // the timer.
    p->frequencyScroll->setValue(1);
    QCOMPARE(p->frequencyLabel->text(), QStringLiteral("1"));
    QVERIFY(!p->warningIcon->isHidden());
    QVERIFY(p->warningBlinkTimer->isActive());
    // Taken before the first blink; each blinkWarning() call switches the height between p->tw(1)
    // and this full height.
    const int full = p->warningIcon->height();
    p->blinkWarning();
    QCOMPARE(p->warningIcon->height(), p->tw(1));
    p->blinkWarning();
    QCOMPARE(p->warningIcon->height(), full);

    p->frequencyScroll->setValue(2);
    QCOMPARE(p->frequencyLabel->text(), QStringLiteral("2"));
    QVERIFY(p->warningIcon->isHidden());
    QVERIFY(!p->warningBlinkTimer->isActive());
}

void TestFrmPlayer::loadAppliesTheSettings()
{
    TestApp app;
    // The file must exist on disk, since window activation clears a sound file that is missing.
    app.writeFile("bell.wav", "x");
    AppSettingsData &s = AppSettings();
    // Settings are held as strings and are set before Forms::sound() loads the window that reads
    // them.
    s.loopSound = "0";
    s.volume = "6";
    s.checkingPeriod = "1";
    s.soundFile = app.path("bell.wav");
    s.onTop = "1";
    s.showHighControls = "1";
    s.showAlarmDetail = "0";
    SoundWindow *p = Forms::sound();
    // The stored choice stays, also when the file box is set after it.
    QCOMPARE(SoundWindow::checkValue(p->loopBox), 0);
    QCOMPARE(p->volumeSlider->value(), 6);
    // A slider value of 6 is expected to show as this tooltip text.
    QCOMPARE(p->volumeSlider->toolTip(), QStringLiteral("Volume %70"));
    QCOMPARE(p->soundFileBox->text(), app.path("bell.wav"));
    QVERIFY(p->showHighBox->isChecked());
    QVERIFY(!p->alarmDetailBox->isChecked());
    // With showAlarmDetail "0" the detail text is hidden and progressBack shown in its place.
    QVERIFY(p->alarmDetailText->isHidden());
    QVERIFY(!p->progressBack->isHidden());
    // A checking period of "1" starts the warning blink at load, the same rule the frequency
    // scroll follows.
    QVERIFY(p->warningBlinkTimer->isActive());
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestFrmPlayer::activationChecksTheSoundFile()
{
    TestApp app;
    app.writeFile("bell.wav", "x");
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(app.path("bell.wav"));
    p->frequencyScroll->setValue(1);
    // Hidden by hand so the next activation can be seen showing it again.
    p->warningIcon->hide();
    // Each activation checks the sound file again: while it exists the player stays enabled and
    // the short-period warning returns.
    p->activated();
    QVERIFY(!p->warningIcon->isHidden());
    QVERIFY(p->pauseButton->isEnabled());

    QFile::remove(app.path("bell.wav"));
    // With the file gone, activation empties the box, disables the player, greys the loop box and
    // shows no message.
    p->activated();
    QCOMPARE(p->soundFileBox->text(), QString());
    for (QPushButton *b : {p->pauseButton, p->stopButton, p->rewindButton, p->forwardButton})
        QVERIFY(!b->isEnabled());
    QCOMPARE(SoundWindow::checkValue(p->loopBox), 2);
    QVERIFY(app.dialogs.messages.isEmpty());
}

void TestFrmPlayer::onTopAndThePointer()
{
    TestApp app;
    SoundWindow *p = Forms::sound();
    p->show();
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
    // Toggling the box is expected to go through applyOnTopButton, clicked once per toggle.
    QSignalSpy onTop(p->applyOnTopButton, &QPushButton::clicked);
    p->onTopBox->click();
    QCOMPARE(onTop.count(), 1);
    QVERIFY(!(p->windowFlags() & Qt::WindowStaysOnTopHint));
    // Changing window flags in Qt hides a visible widget, so the window must be shown again after
    // each toggle.
    QVERIFY(p->isVisible());
    p->onTopBox->click();
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);

    // The pointer over the background gives the place up, whatever the box says.
    p->hintIcon->setPixmap(QPixmap(8, 8));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p->centralWidget(), &move);
    QVERIFY(!(p->windowFlags() & Qt::WindowStaysOnTopHint));
    // Only the flag is dropped; the box keeps the user's choice.
    QVERIFY(p->onTopBox->isChecked());
    QVERIFY(p->hintIcon->pixmap().isNull());
    QVERIFY(p->isVisible());
}

void TestFrmPlayer::alarmTextBlinks()
{
    TestApp app;
    app.writeFile("bell.wav", "x");
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(app.path("bell.wav"));
    AlarmState().soundAlarmText = QStringLiteral("\r\n\r\nIBM alarm");
    // Playing while AlarmState holds alarm text starts the alarm blink timer.
    Press(p->playButton);
    QVERIFY(p->alarmBlinkTimer->isActive());
    // Each tick switches the detail text between red and light grey, starting with red.
    p->blinkAlarmText();
    QCOMPARE(p->alarmDetailText->palette().color(QPalette::Text), QColor(255, 0, 0));
    p->blinkAlarmText();
    QCOMPARE(p->alarmDetailText->palette().color(QPalette::Text), QColor(224, 224, 224));

    p->alarmDetailBox->click(); // off during the alarm
    // The box writes showAlarmDetail at once, as "0" or "1", and swaps which of alarmDetailText
    // and progressBack is shown.
    QCOMPARE(AppSettings().showAlarmDetail, QStringLiteral("0"));
    QVERIFY(p->alarmDetailText->isHidden());
    QVERIFY(!p->progressBack->isHidden());
    // With the detail hidden, the next tick stops the blink timer.
    p->blinkAlarmText();
    QVERIFY(!p->alarmBlinkTimer->isActive());
    p->alarmDetailBox->click();
    QCOMPARE(AppSettings().showAlarmDetail, QStringLiteral("1"));
    QVERIFY(!p->alarmDetailText->isHidden());
    QVERIFY(p->progressBack->isHidden());
}

void TestFrmPlayer::selectSound()
{
    TestApp app;
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(QStringLiteral("/x/old.wav"));
    // With no queued file answer the chooser returns nothing, and the box keeps its text.
    Press(p->selectSoundButton); // cancelled
    QCOMPARE(p->soundFileBox->text(), QStringLiteral("/x/old.wav"));
    // "Play Non-Stop" switched off for the old sound comes back with the new one.
    p->loopBox->setChecked(false);
    app.dialogs.fileAnswers.enqueue(QStringLiteral("/y/new.mid"));
    Press(p->selectSoundButton);
    QCOMPARE(p->soundFileBox->text(), QStringLiteral("/y/new.mid"));
    // The new sound's known ending sets the loop box back to 1.
    QCOMPARE(SoundWindow::checkValue(p->loopBox), 1);
    // Two entries, one title per press, including the cancelled one.
    QCOMPARE(app.dialogs.fileChooserTitles,
             QStringList(2, QStringLiteral("Browse For Alarm Sound Files")));
}

void TestFrmPlayer::soundChooserOpensNearTheSound_data()
{
    // "" leaves the box empty, so the chooser has no sound to start from.
    QTest::addColumn<QString>("sound"); // relative to the test's folder; "" for none
    QTest::addColumn<bool>("inItsFolder");
    QTest::newRow("no sound yet") << "" << false;
    QTest::newRow("a sound in a folder") << "sounds/bell.wav" << true;
    // The file does not exist but its folder does, and the folder is enough.
    QTest::newRow("the sound is gone, its folder stays") << "sounds/gone.wav" << true;
    // The "gone" folder is never created, so the chooser falls back to HOME.
    QTest::newRow("its folder is gone") << "gone/bell.wav" << false;
}

void TestFrmPlayer::soundChooserOpensNearTheSound()
{
    QFETCH(QString, sound);
    QFETCH(bool, inItsFolder);
    TestApp app;
    app.writeFile("sounds/bell.wav", "sound");
    const QString home = app.path("home");
    QVERIFY(QDir().mkpath(home));
    // HOME is pointed at a folder inside the test area so that the fallback folder is known, and
    // it is put back straight after the press, before a QCOMPARE could return early.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(sound.isEmpty() ? QString() : app.path(sound));
    Press(p->selectSoundButton);
    qputenv("HOME", oldHome);
    QCOMPARE(app.dialogs.fileChooserFolders,
             QStringList(inItsFolder ? app.path("sounds") : home));
}

void TestFrmPlayer::unloadCopiesSettingsAndSwitchesAlarmOff_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("no sound file") << false;
    QTest::newRow("sound file") << true;
}

void TestFrmPlayer::unloadCopiesSettingsAndSwitchesAlarmOff()
{
    QFETCH(bool, withFile);
    TestApp app;
    app.writeFile("bell.wav", "x");
    MainMenuWindow *m = Forms::mainMenu();
    alarmSwitch().switchOn();
    m->checkingTimer->start();
    // A non-zero count so that its reset to 0 can be seen.
    AlarmState().checkTicks = 33;
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(withFile ? app.path("bell.wav") : QString());
    p->volumeSlider->setValue(9);
    p->frequencyScroll->setValue(17);
    p->onTopBox->setChecked(false);
    p->showHighBox->setChecked(true);
    // Starts playback, so unloading has something to stop and release.
    Press(p->playButton);
    // Hidden so that unload showing the main menu again can be seen.
    m->hide();
    // Both switch buttons are taken before the unload so their captions can be read afterwards.
    QPushButton *editorSwitch = Forms::stockEditor()->alarmSwitchButton;
    QPushButton *configSwitch = Forms::eAlarmSetup()->alarmSwitchButton;

    // Unloading copies the controls into AppSettings, stops playback and brings the main menu
    // back.
    Forms::unload(p);
    QVERIFY(!Forms::soundIfLoaded());
    const AppSettingsData &s = AppSettings();
    QCOMPARE(QStringList({s.volume, s.checkingPeriod, s.soundFile, s.onTop, s.showHighControls}),
             QStringList({"9", "17", withFile ? app.path("bell.wav") : QString(), "0", "1"}));
    QVERIFY(!app.media.current); // playback stopped and released
    QVERIFY(m->isVisible());
    // With a sound file the alarm stays on and checking goes on; without one the alarm is switched
    // off everywhere, the checking timer stops and checkTicks returns to 0.
    if (withFile) {
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is ON"));
        QVERIFY(m->checkingTimer->isActive());
    } else {
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is off"));
        // Every mirror says so: the e-alarm window must not act on "Alarm is ON".
        QCOMPARE(editorSwitch->text(), QStringLiteral("Alarm is off"));
        QCOMPARE(configSwitch->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->checkingTimer->isActive());
        QCOMPARE(AlarmState().checkTicks, 0);
    }
    // A sound put into the box plays non-stop.
    QCOMPARE(s.loopSound, withFile ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestFrmPlayer::mainMenuAfterAnAlarm_data()
{
    QTest::addColumn<bool>("alarm");
    QTest::newRow("after an alarm") << true;
    QTest::newRow("no alarm text") << false;
}

void TestFrmPlayer::mainMenuAfterAnAlarm()
{
    QFETCH(bool, alarm);
    TestApp app;
    app.writeFile("bell.wav", "x");
    MainMenuWindow *m = Forms::mainMenu();
    SoundWindow *p = Forms::sound();
    p->soundFileBox->setText(app.path("bell.wav"));
    alarmSwitch().switchOn();
    if (alarm) {
        AlarmState().soundAlarmText = QStringLiteral("\r\n\r\nIBM alarm");
        Press(p->playButton);
    }
    // From here to the end of the function this spy's name hides alarmSwitch().
    QSignalSpy alarmSwitch(m->alarmSwitchButton, &QPushButton::clicked);
    QSignalSpy stop(p->stopButton, &QPushButton::clicked);
    m->hide();
    p->show();

    // After an alarm the main menu button clicks Stop and the main menu's alarm switch once each;
    // with no alarm text it clicks neither. Either way the sound window unloads and the main menu
    // shows.
    Press(p->mainMenuButton);
    QCOMPARE(stop.count(), alarm ? 1 : 0);
    QCOMPARE(alarmSwitch.count(), alarm ? 1 : 0);
    if (alarm)
        QCOMPARE(p->playStatus->text(), QStringLiteral("Stopped"));
    QVERIFY(m->isVisible());
    QVERIFY(!Forms::soundIfLoaded());
}

void TestFrmPlayer::otherNavigation()
{
    TestApp app;
    MainMenuWindow *m = Forms::mainMenu();
    QSignalSpy editStocks(m->editStocksButton, &QPushButton::clicked);
    QSignalSpy details(m->detailsButton, &QPushButton::clicked);
    QSignalSpy setupEAlarm(m->eAlarmSetupButton, &QPushButton::clicked);
    QSignalSpy alarmSwitch(m->alarmSwitchButton, &QPushButton::clicked);

    SoundWindow *p = Forms::sound();
    p->show();
    // EAlarm setup only hides the sound window, keeping it loaded, and is passed on as a click of
    // the main menu's button.
    Press(p->eAlarmSetupButton);
    QVERIFY(p->isHidden());
    QVERIFY(Forms::soundIfLoaded());
    QCOMPARE(setupEAlarm.count(), 1);

    app.dialogs.answers.enqueue(MsgAnswer::No); // no stocks: do not go and create one
    // The alarm switch is passed on to the main menu's own switch button.
    Press(p->alarmSwitchButton);
    QCOMPARE(alarmSwitch.count(), 1);

    // Details and stock editing both unload the sound window, so p is fetched again from
    // Forms::sound() before the next press.
    Press(p->detailsButton);
    QVERIFY(!Forms::soundIfLoaded());
    QCOMPARE(details.count(), 1);

    p = Forms::sound();
    Press(p->editStocksButton);
    QVERIFY(!Forms::soundIfLoaded());
    QCOMPARE(editStocks.count(), 1);

    p = Forms::sound();
    p->show();
    // Hide minimizes the window rather than hiding or unloading it.
    Press(p->hideButton);
    QVERIFY(p->isMinimized());
}

void TestFrmPlayer::exitAndCloseBox()
{
    TestApp app;
    SoundWindow *p = Forms::sound();
    app.dialogs.answers.enqueue(MsgAnswer::No);
    // The first press meets the queued No and the program goes on; the question and its Yes/No
    // buttons are checked next.
    QVERIFY(!endsProgram([&] { Press(p->exitButton); }));
    QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
    QCOMPARE(app.dialogs.messages.first().buttons, MsgButtons::YesNo);
    // With no answer queued, the second press ends the program.
    QVERIFY(endsProgram([&] { Press(p->exitButton); }));
    QVERIFY(!QFile::exists(app.path("MH.txt"))); // "Exit" leaves no last-run record

    // With the main menu on screen the close box simply unloads.
    app.dialogs.clear();
    // With the main menu on screen, the close box neither asks nor ends the program.
    Forms::mainMenu()->show();
    p->show();
    p->close();
    QVERIFY(app.dialogs.messages.isEmpty());
    QVERIFY(!Forms::soundIfLoaded());

    // While the main menu is hidden it asks first.
    Forms::mainMenu()->hide();
    p = Forms::sound();
    p->show();
    app.dialogs.answers.enqueue(MsgAnswer::No);
    // No keeps the window loaded and visible and writes no MH.txt.
    p->close();
    QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
    QVERIFY(Forms::soundIfLoaded());
    QVERIFY(p->isVisible());
    QVERIFY(!QFile::exists(app.path("MH.txt")));
    // The next close has no queued answer and ends the program; unlike the Exit button, this path
    // leaves MH.txt behind.
    QVERIFY(endsProgram([&] { p->close(); }));
    QVERIFY(QFile::exists(app.path("MH.txt")));
}

void TestFrmPlayer::hintsAndHelp()
{
    TestApp app;
    SoundWindow *p = Forms::sound();
    // The hint icon is cleared before each control, so each Enter event must set the pixmap by
    // itself.
    for (QWidget *w : std::initializer_list<QWidget *>{p->mainMenuButton, p->playButton, p->volumeSlider, p->saveSettingsButton}) {
        p->hintIcon->clear();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w, &enter);
        QVERIFY2(!p->hintIcon->pixmap().isNull(), qPrintable(w->objectName()));
    }
    // A left-button release on the help icon opens the setup help page once through the shell
    // fake.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(p->helpIcon, &release);
    QCOMPARE(app.shell.opened.size(), 1);
    QVERIFY(app.shell.opened.first().endsWith(QStringLiteral("/help/valquor/setupalarm.htm")));
}

// A full QApplication, since the test builds widgets and sends them mouse events.
QTEST_MAIN(TestFrmPlayer)
#include "tst_frmplayer.moc"
