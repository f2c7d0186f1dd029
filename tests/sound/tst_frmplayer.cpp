// The sound alarm window: its settings controls, blinking, topmost, the way
// out to other windows and its unload.
#include "TestSeams.h"

#include "portfolio/frmNewStock.h"
#include "ealarm/frmConfig.h"
#include "state/AlarmSwitch.h"
#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "menu/frmMain.h"
#include "sound/frmPlayer.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

class TestFrmPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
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
    frmPlayer *p = Forms::player();
    QCOMPARE(p->windowTitle(), QStringLiteral("Valquor Sound Alarm"));
    const QList<QPair<const char *, QString>> tips{
        {"cmdPlay", "Start playing"}, {"cmdPause", "Pause playing"}, {"cmdStop", "Stop playing"},
        {"cmdRew", " Back"}, {"cmdFF", "Forward"}, {"cmdBrowse", "Browse files "},
        {"chkLoop", "Check on will loop playback untill Stop button is selected"},
        {"WarningCheck", "Enable tools for setting the stock HIGH numbers to zero"},
        {"OnTopCheck", "Check on will atempt to display Alarm on the top of otherWindows programs"},
        {"Label3", "Scrolls from left to right and adjust how often are data updated off the internet"},
        {"Command6", "Connect to Internet gather  informations about your stocks and display them"},
        {"Command11", "Exit  Valquor Program"}, {"Command10", "Turn Alarm ON and OFF"}};
    for (const auto &[name, tip] : tips) {
        QWidget *w = p->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(w, name);
        QCOMPARE(w->toolTip(), tip);
    }
    QCOMPARE(p->Label3->text(), QStringLiteral("     Internet  Checking  Frequency:         min"));
    QCOMPARE(p->Command7->text(), QStringLiteral("Setup EAlarm"));
    QVERIFY(p->cmdontop->isHidden());
    QVERIFY(p->lblStatus->isHidden());
    QVERIFY(!p->playTimer->isActive());
    QVERIFY(!p->Timer1->isActive());
    QCOMPARE(p->Timer2->interval(), 400);
    QVERIFY(p->Image1->isHidden());
}

void TestFrmPlayer::fileBoxRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("loop");
    QTest::newRow("upper-case MP3") << "C:/sounds/bell.MP3" << true << 1;
    QTest::newRow("wav") << "/x/bell.wav" << true << 1;
    QTest::newRow("midi") << "/x/bell.mid" << true << 1;
    QTest::newRow("other ending changes nothing") << "/x/bell.ogg" << false << 2;
}

void TestFrmPlayer::fileBoxRules()
{
    QFETCH(QString, file);
    QFETCH(bool, enabled);
    QFETCH(int, loop);
    TestApp app;
    frmPlayer *p = Forms::player();
    p->textFile->setText(QStringLiteral("/x/a.wav"));
    p->textFile->clear(); // an empty box disables the player and greys the loop box
    for (QPushButton *b : {p->cmdPlay, p->cmdPause, p->cmdStop, p->cmdRew, p->cmdFF})
        QVERIFY(!b->isEnabled());
    QCOMPARE(frmPlayer::checkValue(p->chkLoop), 2);

    p->textFile->setText(file);
    for (QPushButton *b : {p->cmdPlay, p->cmdPause, p->cmdStop, p->cmdRew, p->cmdFF})
        QCOMPARE(b->isEnabled(), enabled);
    QCOMPARE(frmPlayer::checkValue(p->chkLoop), loop);
}

void TestFrmPlayer::frequencyWarning()
{
    TestApp app;
    frmPlayer *p = Forms::player();
    p->HScroll2->setValue(1);
    QCOMPARE(p->lblFrequency->text(), QStringLiteral("1"));
    QVERIFY(!p->Image1->isHidden());
    QVERIFY(p->Timer2->isActive());
    const int full = p->Image1->height();
    p->Timer2_Timer();
    QCOMPARE(p->Image1->height(), p->tw(1));
    p->Timer2_Timer();
    QCOMPARE(p->Image1->height(), full);

    p->HScroll2->setValue(2);
    QCOMPARE(p->lblFrequency->text(), QStringLiteral("2"));
    QVERIFY(p->Image1->isHidden());
    QVERIFY(!p->Timer2->isActive());
}

void TestFrmPlayer::loadAppliesTheSettings()
{
    TestApp app;
    app.writeFile("bell.wav", "x");
    AppSettingsData &s = AppSettings();
    s.lbl1 = "0";
    s.lbl2 = "6";
    s.lbl3 = "1";
    s.lbl4 = app.path("bell.wav");
    s.lbl5 = "1";
    s.lbl6 = "1";
    s.lbl8 = "0";
    frmPlayer *p = Forms::player();
    // The stored choice stays, also when the file box is set after it.
    QCOMPARE(frmPlayer::checkValue(p->chkLoop), 0);
    QCOMPARE(p->VolSlider->value(), 6);
    QCOMPARE(p->VolSlider->toolTip(), QStringLiteral("Volume %70"));
    QCOMPARE(p->textFile->text(), app.path("bell.wav"));
    QVERIFY(p->WarningCheck->isChecked());
    QVERIFY(!p->AlarmCheck->isChecked());
    QVERIFY(p->txtAlarm->isHidden());
    QVERIFY(!p->picProgBack->isHidden());
    QVERIFY(p->Timer2->isActive());
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestFrmPlayer::activationChecksTheSoundFile()
{
    TestApp app;
    app.writeFile("bell.wav", "x");
    frmPlayer *p = Forms::player();
    p->textFile->setText(app.path("bell.wav"));
    p->HScroll2->setValue(1);
    p->Image1->hide();
    p->Form_Activate();
    QVERIFY(!p->Image1->isHidden());
    QVERIFY(p->cmdPause->isEnabled());

    QFile::remove(app.path("bell.wav"));
    p->Form_Activate();
    QCOMPARE(p->textFile->text(), QString());
    for (QPushButton *b : {p->cmdPause, p->cmdStop, p->cmdRew, p->cmdFF})
        QVERIFY(!b->isEnabled());
    QCOMPARE(frmPlayer::checkValue(p->chkLoop), 2);
    QVERIFY(app.dialogs.messages.isEmpty());
}

void TestFrmPlayer::onTopAndThePointer()
{
    TestApp app;
    frmPlayer *p = Forms::player();
    p->show();
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
    QSignalSpy onTop(p->cmdontop, &QPushButton::clicked);
    p->OnTopCheck->click();
    QCOMPARE(onTop.count(), 1);
    QVERIFY(!(p->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(p->isVisible());
    p->OnTopCheck->click();
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);

    // The pointer over the background gives the place up, whatever the box says.
    p->lblActiveItem->setPixmap(QPixmap(8, 8));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p->centralWidget(), &move);
    QVERIFY(!(p->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(p->OnTopCheck->isChecked());
    QVERIFY(p->lblActiveItem->pixmap().isNull());
    QVERIFY(p->isVisible());
}

void TestFrmPlayer::alarmTextBlinks()
{
    TestApp app;
    app.writeFile("bell.wav", "x");
    frmPlayer *p = Forms::player();
    p->textFile->setText(app.path("bell.wav"));
    AlarmState().lblSOUNDALARM = QStringLiteral("\r\n\r\nIBM alarm");
    Press(p->cmdPlay);
    QVERIFY(p->Timer1->isActive());
    p->Timer1_Timer();
    QCOMPARE(p->txtAlarm->palette().color(QPalette::Text), QColor(255, 0, 0));
    p->Timer1_Timer();
    QCOMPARE(p->txtAlarm->palette().color(QPalette::Text), QColor(224, 224, 224));

    p->AlarmCheck->click(); // off during the alarm
    QCOMPARE(AppSettings().lbl8, QStringLiteral("0"));
    QVERIFY(p->txtAlarm->isHidden());
    QVERIFY(!p->picProgBack->isHidden());
    p->Timer1_Timer();
    QVERIFY(!p->Timer1->isActive());
    p->AlarmCheck->click();
    QCOMPARE(AppSettings().lbl8, QStringLiteral("1"));
    QVERIFY(!p->txtAlarm->isHidden());
    QVERIFY(p->picProgBack->isHidden());
}

void TestFrmPlayer::selectSound()
{
    TestApp app;
    frmPlayer *p = Forms::player();
    p->textFile->setText(QStringLiteral("/x/old.wav"));
    Press(p->cmdBrowse); // cancelled
    QCOMPARE(p->textFile->text(), QStringLiteral("/x/old.wav"));
    // "Play Non-Stop" switched off for the old sound comes back with the new one.
    p->chkLoop->setChecked(false);
    app.dialogs.fileAnswers.enqueue(QStringLiteral("/y/new.mid"));
    Press(p->cmdBrowse);
    QCOMPARE(p->textFile->text(), QStringLiteral("/y/new.mid"));
    QCOMPARE(frmPlayer::checkValue(p->chkLoop), 1);
    QCOMPARE(app.dialogs.fileChooserTitles,
             QStringList(2, QStringLiteral("Browse For Alarm Sound Files")));
}

void TestFrmPlayer::soundChooserOpensNearTheSound_data()
{
    QTest::addColumn<QString>("sound"); // relative to the test's folder; "" for none
    QTest::addColumn<bool>("inItsFolder");
    QTest::newRow("no sound yet") << "" << false;
    QTest::newRow("a sound in a folder") << "sounds/bell.wav" << true;
    QTest::newRow("the sound is gone, its folder stays") << "sounds/gone.wav" << true;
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
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    frmPlayer *p = Forms::player();
    p->textFile->setText(sound.isEmpty() ? QString() : app.path(sound));
    Press(p->cmdBrowse);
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
    frmMain *m = Forms::main();
    alarmSwitch().switchOn();
    m->AlarmTimer->start();
    AlarmState().checkTicks = 33;
    frmPlayer *p = Forms::player();
    p->textFile->setText(withFile ? app.path("bell.wav") : QString());
    p->VolSlider->setValue(9);
    p->HScroll2->setValue(17);
    p->OnTopCheck->setChecked(false);
    p->WarningCheck->setChecked(true);
    Press(p->cmdPlay);
    m->hide();
    QPushButton *editorSwitch = Forms::newStock()->Command10;
    QPushButton *configSwitch = Forms::config()->Command10;

    Forms::unload(p);
    QVERIFY(!Forms::playerIfLoaded());
    const AppSettingsData &s = AppSettings();
    QCOMPARE(QStringList({s.lbl2, s.lbl3, s.lbl4, s.lbl5, s.lbl6}),
             QStringList({"9", "17", withFile ? app.path("bell.wav") : QString(), "0", "1"}));
    QVERIFY(!app.media.current); // playback stopped and released
    QVERIFY(m->isVisible());
    if (withFile) {
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is ON"));
        QVERIFY(m->AlarmTimer->isActive());
    } else {
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is off"));
        // Every mirror says so: the e-alarm window must not act on "Alarm is ON".
        QCOMPARE(editorSwitch->text(), QStringLiteral("Alarm is off"));
        QCOMPARE(configSwitch->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->AlarmTimer->isActive());
        QCOMPARE(AlarmState().checkTicks, 0);
    }
    // A sound put into the box plays non-stop.
    QCOMPARE(s.lbl1, withFile ? QStringLiteral("1") : QStringLiteral("0"));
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
    frmMain *m = Forms::main();
    frmPlayer *p = Forms::player();
    p->textFile->setText(app.path("bell.wav"));
    alarmSwitch().switchOn();
    if (alarm) {
        AlarmState().lblSOUNDALARM = QStringLiteral("\r\n\r\nIBM alarm");
        Press(p->cmdPlay);
    }
    QSignalSpy alarmSwitch(m->Command4, &QPushButton::clicked);
    QSignalSpy stop(p->cmdStop, &QPushButton::clicked);
    m->hide();
    p->show();

    Press(p->Command3);
    QCOMPARE(stop.count(), alarm ? 1 : 0);
    QCOMPARE(alarmSwitch.count(), alarm ? 1 : 0);
    if (alarm)
        QCOMPARE(p->lblStatus->text(), QStringLiteral("Stopped"));
    QVERIFY(m->isVisible());
    QVERIFY(!Forms::playerIfLoaded());
}

void TestFrmPlayer::otherNavigation()
{
    TestApp app;
    frmMain *m = Forms::main();
    QSignalSpy editStocks(m->Command2, &QPushButton::clicked);
    QSignalSpy details(m->Command6, &QPushButton::clicked);
    QSignalSpy setupEAlarm(m->Command7, &QPushButton::clicked);
    QSignalSpy alarmSwitch(m->Command4, &QPushButton::clicked);

    frmPlayer *p = Forms::player();
    p->show();
    Press(p->Command7);
    QVERIFY(p->isHidden());
    QVERIFY(Forms::playerIfLoaded());
    QCOMPARE(setupEAlarm.count(), 1);

    app.dialogs.answers.enqueue(MsgAnswer::No); // no stocks: do not go and create one
    Press(p->Command10);
    QCOMPARE(alarmSwitch.count(), 1);

    Press(p->Command6);
    QVERIFY(!Forms::playerIfLoaded());
    QCOMPARE(details.count(), 1);

    p = Forms::player();
    Press(p->Command2);
    QVERIFY(!Forms::playerIfLoaded());
    QCOMPARE(editStocks.count(), 1);

    p = Forms::player();
    p->show();
    Press(p->Command5);
    QVERIFY(p->isMinimized());
}

void TestFrmPlayer::exitAndCloseBox()
{
    TestApp app;
    frmPlayer *p = Forms::player();
    app.dialogs.answers.enqueue(MsgAnswer::No);
    QVERIFY(!endsProgram([&] { Press(p->Command11); }));
    QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
    QCOMPARE(app.dialogs.messages.first().buttons, MsgButtons::YesNo);
    QVERIFY(endsProgram([&] { Press(p->Command11); }));
    QVERIFY(!QFile::exists(app.path("MH.txt"))); // "Exit" leaves no last-run record

    // With the main menu on screen the close box simply unloads.
    app.dialogs.clear();
    Forms::main()->show();
    p->show();
    p->close();
    QVERIFY(app.dialogs.messages.isEmpty());
    QVERIFY(!Forms::playerIfLoaded());

    // While the main menu is hidden it asks first.
    Forms::main()->hide();
    p = Forms::player();
    p->show();
    app.dialogs.answers.enqueue(MsgAnswer::No);
    p->close();
    QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
    QVERIFY(Forms::playerIfLoaded());
    QVERIFY(p->isVisible());
    QVERIFY(!QFile::exists(app.path("MH.txt")));
    QVERIFY(endsProgram([&] { p->close(); }));
    QVERIFY(QFile::exists(app.path("MH.txt")));
}

void TestFrmPlayer::hintsAndHelp()
{
    TestApp app;
    frmPlayer *p = Forms::player();
    for (QWidget *w : std::initializer_list<QWidget *>{p->Command3, p->cmdPlay, p->VolSlider, p->Command1}) {
        p->lblActiveItem->clear();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w, &enter);
        QVERIFY2(!p->lblActiveItem->pixmap().isNull(), qPrintable(w->objectName()));
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(p->Image3, &release);
    QCOMPARE(app.shell.opened.size(), 1);
    QVERIFY(app.shell.opened.first().endsWith(QStringLiteral("/help/valquor/setupalarm.htm")));
}

QTEST_MAIN(TestFrmPlayer)
#include "tst_frmplayer.moc"
