// The main menu: its buttons, the transition, the exits, and the alarm
// switch with its checking timer.
#include "TestSeams.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "state/LastRun.h"
#include "menu/frmMain.h"
#include "ealarm/frmConfig.h"
#include "ealarm/frmSENDEALARM.h"
#include "portfolio/frmNewStock.h"
#include "quotes/RefreshGuard.h"
#include "quotes/frmDetails.h"
#include "sound/frmPlayer.h"
#include "util/AppFolder.h"
#include "ui/FormBase.h"
#include "ui/Forms.h"
#include "ui/PictureBackground.h"
#include "ui/PictureButton.h"
#include "ui/Press.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

class TestMain : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestApp> app;

    QString phone() const { return app->path(QStringLiteral("phone.wav")); }
    void writePhone() const { app->writeFile(QStringLiteral("phone.wav"), "RIFF"); }

    // A saved stock, listed in the editor as its load lists the folder.
    void addStock(const QString &name)
    {
        app->writeFile(QStringLiteral("Stocks/") + name, "stock");
        QListWidget *list = Forms::newStock()->List1;
        if (list->findItems(name, Qt::MatchExactly).isEmpty())
            list->addItem(name);
    }

    // Stock and sound in place, alarm switched on (e-alarm question: No).
    frmMain *alarmOn()
    {
        addStock(QStringLiteral("Acme"));
        writePhone();
        app->dialogs.answers.enqueue(MsgAnswer::No);
        frmMain *m = Forms::main();
        Press(m->Command4);
        app->dialogs.clear();
        return m;
    }

    static void ticks(frmMain *m, int n)
    {
        for (int i = 0; i < n; ++i)
            m->AlarmTimer_Timer();
    }

private slots:
    void init()
    {
        app = std::make_unique<TestApp>();
        AlarmState() = AlarmStateData();
        AppSettings() = AppSettingsData();
    }
    void cleanup() { app.reset(); }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("1") << "Command2" << "Edit Stocks" << "Show Stock Edit Menu";
        QTest::newRow("2") << "Command6" << "Details"
                           << "Connect to Internet gather  informations about your stocks and display them";
        QTest::newRow("3") << "Command5" << "Setup Alarm" << "Setup and save changes on your Alarm details";
        QTest::newRow("4") << "Command4" << "Alarm is off" << "Turn Alarm ON and OFF";
        QTest::newRow("5") << "Command7" << "Setup E-Alarm" << "Setup and save changes on your E- Alarm details";
        QTest::newRow("6") << "Command1" << "Hide" << "Minimize Valquor";
        QTest::newRow("7") << "Command11" << "Exit" << "Close Valquor Program";
    }
    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        frmMain *m = Forms::main();
        auto *b = m->findChild<QPushButton *>(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), tip);
        QCOMPARE(b->size(), QSize(m->tw(735), m->tw(615)));
        QCOMPARE(backColor(b), QColor(0xC0, 0xC0, 0xFF));
        // One row, in table order.
        const int place = QString::fromLatin1(QTest::currentDataTag()).toInt();
        if (place > 1) {
            static const char *const order[] = {"Command2", "Command6", "Command5", "Command4",
                                                "Command7", "Command1", "Command11"};
            auto *left = m->findChild<QPushButton *>(QString::fromLatin1(order[place - 2]));
            QCOMPARE(b->y(), left->y());
            QVERIFY(b->x() > left->x());
        }
    }

    void sharedPictures()
    {
        frmMain *m = Forms::main();
        const char *const icons[] = {"lblEditStocks", "lblDetails", "lblSetupAlarm", "lblsetupealarm",
                                     "lblHide", "lblExit", "lblAlarm1", "lblAlarm2", "lblMainMenu",
                                     "lblRefresh", "lblDelete", "lblNew", "lblSave", "lblList",
                                     "lblDeleteAll", "lblAllMaxHigh", "lblBrowse"};
        QList<QImage> seen;
        for (const char *name : icons) {
            auto *holder = m->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY2(holder, name);
            QVERIFY(holder->isHidden());
            QCOMPARE(holder->pixmap().size(), QSize(48, 48));
            const QImage picture = holder->pixmap().toImage();
            QVERIFY2(!seen.contains(picture), name); // every icon is its own
            seen << picture;
        }
        for (int n = 1; n <= 16; ++n)
            QCOMPARE(m->findChild<QLabel *>(QStringLiteral("Image%1").arg(n))->pixmap().size(), QSize(480, 360));
        QVERIFY(m->frame(1).toImage() != m->frame(16).toImage());
        QVERIFY(!m->imgStatusON->pixmap().isNull());
        QVERIFY(m->imgStatusON->pixmap().toImage() != m->imgStatusOFF->pixmap().toImage());
    }

    void hintPictureFollowsThePointer()
    {
        frmMain *m = Forms::main();
        const auto enter = [](QWidget *w) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(w, &e);
        };
        const auto shows = [m](QLabel *icon) {
            return m->lblActiveItem->pixmap().toImage() == icon->pixmap().toImage();
        };
        enter(m->Command6);
        QVERIFY(shows(m->lblDetails));
        enter(m->Command4);
        QVERIFY(shows(m->lblAlarm2)); // off
        alarmOn();
        enter(m->Command4);
        QVERIFY(shows(m->lblAlarm1));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m->centralWidget(), &move);
        QVERIFY(m->lblActiveItem->pixmap().isNull());
    }

    void statusPanels()
    {
        frmMain *m = Forms::main();
        QCOMPARE(m->windowTitle(), QStringLiteral("Valquor Main Menu"));
        QCOMPARE(m->sbStatusBar->panelCount(), 4);
        QCOMPARE(m->sbStatusBar->panelText(1), QStringLiteral("Ready"));
        QCOMPARE(m->sbStatusBar->panelText(2), QStringLiteral("Ready"));
        QCOMPARE(m->sbStatusBar->panelText(3), QLocale().toString(QDate(2026, 12, 12), QLocale::ShortFormat));
    }

    void exitAsks_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Exit, No") << false << false;
        QTest::newRow("Exit, Yes") << false << true;
        QTest::newRow("close box, No") << true << false;
        QTest::newRow("close box, Yes") << true << true;
    }
    void exitAsks()
    {
        QFETCH(bool, closeBox);
        QFETCH(bool, yes);
        frmMain *m = Forms::main();
        m->show();
        app->dialogs.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        const bool ended = endsProgram([&] {
            if (closeBox)
                m->close();
            else
                Press(m->Command11);
        });
        QCOMPARE(ended, yes);
        QCOMPARE(app->dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
        QCOMPARE(app->dialogs.messages.first().buttons, MsgButtons::YesNo);
        QCOMPARE(QFileInfo::exists(app->path(QStringLiteral("MH.txt"))), yes);
        if (yes) {
            const QStringList lines = QString::fromLocal8Bit(app->readFile(QStringLiteral("MH.txt"))).split(u'\n');
            QCOMPARE(lines.last(), LastRun::dateText(QDate(2026, 12, 12)));
        } else {
            QVERIFY(m->isVisible());
        }
    }

    void transition_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Details") << "Command6" << "frmDetails";
        QTest::newRow("Edit Stocks") << "Command2" << "frmNewStock";
    }
    void transition()
    {
        QFETCH(QString, button);
        QFETCH(QString, opens);
        frmMain *m = Forms::main();
        m->show();
        QSignalSpy refresh(Forms::details()->Command1, &QPushButton::clicked);
        Press(m->findChild<QPushButton *>(button));
        QVERIFY(m->Timer1->isActive());
        QCOMPARE(m->Timer1->interval(), 20);
        auto *background = m->findChild<PictureBackground *>(QStringLiteral("background"));
        for (int n = 1; n <= 16; ++n) {
            m->Timer1_Timer();
            QCOMPARE(background->picture().toImage(), m->frame(n).toImage());
            // Quotes are on their way from the fifth frame on.
            QCOMPARE(refresh.count(), opens == QLatin1String("frmDetails") && n >= 5 ? 1 : 0);
            QVERIFY(m->isVisible());
            QVERIFY(m->lblActiveItem->isHidden());
        }
        m->Timer1_Timer();
        FormBase *target = opens == QLatin1String("frmDetails") ? static_cast<FormBase *>(Forms::details())
                                                                : Forms::newStock();
        QVERIFY(target->isVisible());
        QVERIFY(!m->isVisible());
        QVERIFY(!m->Timer1->isActive());
        QCOMPARE(m->frameCount(), 0);
    }

    void transitionGoesWhereThePanelSaysAtTheEnd()
    {
        frmMain *m = Forms::main();
        m->show();
        Press(m->Command2);
        for (int n = 1; n <= 10; ++n)
            m->Timer1_Timer();
        m->sbStatusBar->setPanelText(1, QStringLiteral("Sending"));
        for (int n = 11; n <= 17; ++n)
            m->Timer1_Timer();
        QVERIFY(m->isVisible());
        QVERIFY(!Forms::newStock()->isVisible());
        QVERIFY(!m->Timer1->isActive());
    }

    void editStocksStockLimit_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("50") << 50;
        QTest::newRow("51") << 51;
    }
    void editStocksStockLimit()
    {
        QFETCH(int, files);
        frmMain *m = Forms::main();
        for (int i = 0; i < files; ++i)
            app->writeFile(QStringLiteral("Stocks/S%1").arg(i), "x");
        const bool ended = endsProgram([&] { Press(m->Command2); });
        QCOMPARE(ended, files > 50);
        QCOMPARE(app->dialogs.messages.size(), files > 50 ? 1 : 0);
        QCOMPARE(m->Timer1->isActive(), files <= 50);
    }

    void editStocksRestoresAMinimisedEditor()
    {
        frmMain *m = Forms::main();
        frmNewStock *editor = Forms::newStock();
        editor->showMinimized();
        Press(m->Command2);
        QVERIFY(!editor->isMinimized());
    }

    // A fresh install: the start's refresh finds no stock, and "Edit Stocks"
    // must bring the editor up normal, also in the window system's eyes.
    void editStocksOnAFreshInstallComesUpNormal()
    {
        frmMain *m = Forms::main(); // its load runs the start's refresh
        m->show();
        Press(m->Command2);
        for (int n = 1; n <= 17; ++n)
            m->Timer1_Timer();
        frmNewStock *editor = Forms::newStock();
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isMinimized());
        QVERIFY(editor->windowHandle());
        QVERIFY(!(editor->windowHandle()->windowStates() & Qt::WindowMinimized));
    }

    void setupAlarm_data()
    {
        QTest::addColumn<bool>("phonePresent");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected"); // "<phone>" for the default sound
        QTest::addColumn<bool>("asks");
        QTest::newRow("default sound taken") << true << "" << "<phone>" << false;
        QTest::newRow("chosen sound kept") << true << "/music/bell.mp3" << "/music/bell.mp3" << false;
        QTest::newRow("no default, chosen") << false << "/music/bell.mp3" << "/music/bell.mp3" << false;
        QTest::newRow("nothing at all") << false << "" << "" << true;
    }
    void setupAlarm()
    {
        QFETCH(bool, phonePresent);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QFETCH(bool, asks);
        if (phonePresent)
            writePhone();
        frmMain *m = Forms::main();
        m->show();
        frmPlayer *player = Forms::player();
        player->textFile->setText(chosen);
        QSignalSpy browse(player->cmdBrowse, &QPushButton::clicked);
        Press(m->Command5);
        QCOMPARE(player->textFile->text(), expected == QLatin1String("<phone>") ? phone() : expected);
        QVERIFY(player->isVisible());
        QVERIFY(!m->isVisible());
        QCOMPARE(app->dialogs.texts(), asks ? QStringList{QStringLiteral(" Please select the Alarm file")}
                                            : QStringList());
        QCOMPARE(browse.count(), asks ? 1 : 0);
    }

    void setupEAlarm_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("first time") << false;
        QTest::newRow("configured") << true;
    }
    void setupEAlarm()
    {
        QFETCH(bool, configured);
        if (configured)
            app->writeFile(QStringLiteral("ealarmsettings.inf"), "[mail]\r\n");
        frmMain *m = Forms::main();
        m->show();
        Press(m->Command7);
        QVERIFY(QFileInfo(app->path(QStringLiteral("Alarm"))).isDir());
        QVERIFY(Forms::config()->isVisible());
        QVERIFY(!m->isVisible());
        if (configured) {
            QVERIFY(app->dialogs.messages.isEmpty());
        } else {
            QCOMPARE(app->dialogs.messages.size(), 1);
            const RecordedMessage &msg = app->dialogs.messages.first();
            QCOMPARE(msg.text, QStringLiteral("Your email alarm needs to be setup and tested before you can use it "));
            QCOMPARE(msg.icon, MsgIcon::Information);
            QCOMPARE(msg.title, QStringLiteral("Setup E Alarm!"));
        }
    }

    void hideAndHelp()
    {
        frmMain *m = Forms::main();
        m->show();
        Press(m->Command1);
        QVERIFY(m->isMinimized());
        QTest::mouseClick(m->imgHELP, Qt::LeftButton);
        QCOMPARE(app->shell.opened, QStringList{AppFolder::helpUrl(QStringLiteral("/help/valquor/mainmenu.htm"))});
    }

    void switchNeedsAStock_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void switchNeedsAStock()
    {
        QFETCH(bool, yes);
        writePhone();
        frmMain *m = Forms::main();
        QSignalSpy newStock(Forms::newStock()->cmdNew, &QPushButton::clicked);
        app->dialogs.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        Press(m->Command4);
        QCOMPARE(app->dialogs.texts(),
                 QStringList{QStringLiteral("You need at least one saved stock file in order to enable alarm. "
                                            "Do you want to start creating new stock file now ?")});
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->AlarmTimer->isActive());
        QCOMPARE(newStock.count(), yes ? 1 : 0);
        QCOMPARE(m->Timer1->isActive(), yes); // "Edit Stocks" pressed
    }

    void switchNeedsASound()
    {
        addStock(QStringLiteral("Acme"));
        frmMain *m = Forms::main();
        QSignalSpy browse(Forms::player()->cmdBrowse, &QPushButton::clicked);
        Press(m->Command4);
        QVERIFY(app->dialogs.texts().contains(QStringLiteral("Please select Alarm Sound")));
        QVERIFY(browse.count() >= 1);
        QVERIFY(Forms::player()->isVisible());
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->AlarmTimer->isActive());
    }

    void switchOnAndOff()
    {
        frmMain *m = alarmOn();
        QCOMPARE(Forms::player()->textFile->text(), phone());
        QCOMPARE(Forms::newStock()->List1->currentRow(), 0);
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is ON"));
        QVERIFY(m->AlarmTimer->isActive());
        QCOMPARE(m->AlarmTimer->interval(), 750);
        const QList<QPushButton *> mirrors{Forms::newStock()->Command10, Forms::details()->Command10,
                                           Forms::player()->Command10, Forms::config()->Command10};
        for (QPushButton *mirror : mirrors)
            QCOMPARE(mirror->text(), QStringLiteral("Alarm is ON"));

        ticks(m, 3); // blinks: green, blue, green
        QCOMPARE(backColor(m->Command4), QColor(0, 255, 0));
        QCOMPARE(AlarmState().checkTicks, 3);

        // A mirror is the switch itself.
        Press(Forms::details()->Command10);
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->AlarmTimer->isActive());
        QCOMPARE(backColor(m->Command4), QColor(0xC0, 0xC0, 0xFF));
        QCOMPARE(AlarmState().checkTicks, 0);
        for (QPushButton *mirror : mirrors) {
            QCOMPARE(mirror->text(), QStringLiteral("Alarm is off"));
            QCOMPARE(backColor(mirror), QColor(0xC0, 0xC0, 0xFF));
        }
    }

    void switchOffersTheEAlarm_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("mail settings saved") << true;
        QTest::newRow("no mail settings") << false;
    }
    void switchOffersTheEAlarm()
    {
        QFETCH(bool, configured);
        addStock(QStringLiteral("Acme"));
        writePhone();
        if (configured)
            app->writeFile(QStringLiteral("ealarmsettings.inf"), "[mail]\r\n");
        frmMain *m = Forms::main();
        m->show();
        QSignalSpy eAlarmSwitch(Forms::config()->Command9, &QPushButton::clicked);
        Press(m->Command4); // answered Yes
        QCOMPARE(app->dialogs.texts().first(),
                 QStringLiteral("E-Alarm is currently off...\r\nTurn the e-alarm alarm on?"));
        QVERIFY(Forms::config()->isVisible());
        QCOMPARE(eAlarmSwitch.count(), configured ? 1 : 0);
    }

    void checkingPeriod()
    {
        AppSettings().lbl3 = QStringLiteral("1");
        frmMain *m = alarmOn();
        QSignalSpy refresh(Forms::details()->Command1, &QPushButton::clicked);
        ticks(m, 59);
        QCOMPARE(refresh.count(), 0);
        ticks(m, 1);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(AlarmState().checkTicks, 0);
        ticks(m, 20);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(AlarmState().checkTicks, 20);
        ticks(m, 40);
        QCOMPARE(refresh.count(), 2);
    }

    void loweredFrequencyChecksAtOnce()
    {
        frmMain *m = alarmOn(); // every 5 minutes
        QSignalSpy refresh(Forms::details()->Command1, &QPushButton::clicked);
        ticks(m, 100);
        QCOMPARE(refresh.count(), 0);
        // The sound window's scroll bar holds the live frequency.
        Forms::player()->HScroll2->setValue(1);
        ticks(m, 1);
        QCOMPARE(refresh.count(), 1);
    }

    void offAndOnRestartsTheCount()
    {
        AppSettings().lbl3 = QStringLiteral("1");
        frmMain *m = alarmOn();
        QSignalSpy refresh(Forms::details()->Command1, &QPushButton::clicked);
        ticks(m, 50);
        Press(m->Command4);
        app->dialogs.answers.enqueue(MsgAnswer::No);
        Press(m->Command4);
        ticks(m, 59);
        QCOMPARE(refresh.count(), 0);
        ticks(m, 1);
        QCOMPARE(refresh.count(), 1);
    }

    void checkSkippedWhileARefreshRuns()
    {
        AppSettings().lbl3 = QStringLiteral("1");
        frmMain *m = alarmOn();
        QSignalSpy refresh(Forms::details()->Command1, &QPushButton::clicked);
        ticks(m, 59);
        {
            RefreshGuard::Scope running;
            ticks(m, 1);
        }
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(AlarmState().checkTicks, 0);
        ticks(m, 60);
        QCOMPARE(refresh.count(), 1);
    }

    void noTickWhileMailIsSent()
    {
        frmMain *m = alarmOn();
        ticks(m, 2);
        const QColor colour = backColor(m->Command4);
        Forms::sendEAlarm()->show();
        ticks(m, 5);
        QCOMPARE(AlarmState().checkTicks, 2);
        QCOMPARE(backColor(m->Command4), colour);
    }

    void firedAlarmBringsUpTheSoundWindow()
    {
        AppSettings().lbl3 = QStringLiteral("1");
        frmMain *m = alarmOn();
        m->show();
        frmPlayer *player = Forms::player();
        player->OnTopCheck->setChecked(true);
        // Two fired alarms; the markers between them never show.
        const QString text = QStringLiteral("\r\n</p><Acme>: price fell below the stop\r\n</p>Acme & Co: rose");
        connect(Forms::details()->Command1, &QPushButton::clicked, this, [text] {
            AlarmState().lblALARM = text;
            AlarmState().lblSOUNDALARM = text;
        });
        QSignalSpy play(player->cmdPlay, &QPushButton::clicked);
        QSignalSpy onTop(player->cmdontop, &QPushButton::clicked);
        ticks(m, 60);
        QVERIFY(player->isVisible());
        QVERIFY(!m->isVisible());
        QVERIFY(!Forms::newStock()->isVisible());
        QCOMPARE(play.count(), 2); // the sound file exists
        QCOMPARE(onTop.count(), 1);
        QVERIFY(player->cmdStop->isEnabled());
        QVERIFY(!m->lblALARM->isHidden());
        QCOMPARE(m->lblALARM->text(), QStringLiteral("<Acme>: price fell below the stop     Acme & Co: rose"));
        QCOMPARE(m->lblALARM->textFormat(), Qt::PlainText);
        m->Timer2_Timer(); // the scrolling keeps the same text
        QCOMPARE(m->lblALARM->text(), QStringLiteral("<Acme>: price fell below the stop     Acme & Co: rose"));
    }

    void quietCheckShowsTheMainMenu()
    {
        AppSettings().lbl3 = QStringLiteral("1");
        frmMain *m = alarmOn();
        Forms::player()->show(); // the check hides it
        ticks(m, 60);
        QVERIFY(!Forms::player()->isVisible());
        QVERIFY(m->isVisible());
        QVERIFY(m->lblALARM->isHidden());
    }

    void vanishedSoundFileSwitchesOff()
    {
        frmMain *m = alarmOn();
        QFile::remove(phone());
        frmPlayer *player = Forms::player();
        ticks(m, 1);
        QCOMPARE(player->textFile->text(), QString());
        QCOMPARE(m->Command4->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->AlarmTimer->isActive());
        QCOMPARE(backColor(m->Command4), QColor(0xC0, 0xC0, 0xFF));
        for (QPushButton *mirror : {Forms::newStock()->Command10, Forms::details()->Command10, player->Command10,
                                    Forms::config()->Command10})
            QCOMPARE(mirror->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!player->cmdStop->isEnabled());
        QCOMPARE(player->chkLoop->checkState(), Qt::PartiallyChecked);
        QCOMPARE(app->dialogs.texts().last(),
                 QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound"));
    }

    void alarmTextScrolls()
    {
        frmMain *m = Forms::main();
        QCOMPARE(m->Timer2->interval(), 10);
        QCOMPARE(m->alarmTextLeft(), 120);
        for (int i = 0; i < 306; ++i) // reaches -6000 and comes back at the right
            m->Timer2_Timer();
        QCOMPARE(m->alarmTextLeft(), 6000);
        QCOMPARE(m->lblALARM->x(), m->tw(6000));
        for (int i = 0; i < 600; ++i)
            m->Timer2_Timer();
        QCOMPARE(m->alarmTextLeft(), 6000);
        m->Timer2_Timer();
        QCOMPARE(m->alarmTextLeft(), 5980);
    }
};

QTEST_MAIN(TestMain)
#include "tst_main.moc"
