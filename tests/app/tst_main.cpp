// The main menu: its buttons, the transition, the exits, and the alarm
// switch with its checking timer.
#include "TestSeams.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "state/LastRun.h"
#include "menu/MainMenuWindow.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/SendingWindow.h"
#include "portfolio/StockEditor.h"
#include "quotes/RefreshGuard.h"
#include "quotes/DetailsWindow.h"
#include "sound/SoundWindow.h"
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

    // The default alarm sound sits in the application folder. Its four bytes are written by
    // writePhone.
    QString phone() const { return app->path(QStringLiteral("phone.wav")); }
    void writePhone() const { app->writeFile(QStringLiteral("phone.wav"), "RIFF"); }

    // A saved stock, listed in the editor as its load lists the folder.
    void addStock(const QString &name)
    {
        // The editor's list is filled only by its load, so a file written later is also added to
        // the list by hand, without a duplicate entry.
        app->writeFile(QStringLiteral("Stocks/") + name, "stock");
        QListWidget *list = Forms::stockEditor()->stockList;
        if (list->findItems(name, Qt::MatchExactly).isEmpty())
            list->addItem(name);
    }

    // Stock and sound in place, alarm switched on (e-alarm question: No).
    MainMenuWindow *alarmOn()
    {
        addStock(QStringLiteral("Acme"));
        writePhone();
        // The queued No answers the e-alarm question that switching on asks.
        app->dialogs.answers.enqueue(MsgAnswer::No);
        MainMenuWindow *m = Forms::mainMenu();
        Press(m->alarmSwitchButton);
        // Clearing the dialogs leaves only the messages of the test's own steps.
        app->dialogs.clear();
        return m;
    }

    // Calls checkQuotes directly n times in place of waiting for the checking timer's ticks.
    static void ticks(MainMenuWindow *m, int n)
    {
        for (int i = 0; i < n; ++i)
            m->checkQuotes();
    }

private slots:
    void init()
    {
        app = std::make_unique<TestApp>();
        // AlarmState and AppSettings outlive each test, so both are reset before each one.
        AlarmState() = AlarmStateData();
        AppSettings() = AppSettingsData();
    }
    void cleanup() { app.reset(); }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("1") << "editStocksButton" << "Edit Stocks" << "Show Stock Edit Menu";
        QTest::newRow("2") << "detailsButton" << "Details"
                           << "Connect to Internet gather  informations about your stocks and display them";
        QTest::newRow("3") << "setupAlarmButton" << "Setup Alarm" << "Setup and save changes on your Alarm details";
        QTest::newRow("4") << "alarmSwitchButton" << "Alarm is off" << "Turn Alarm ON and OFF";
        QTest::newRow("5") << "eAlarmSetupButton" << "Setup E-Alarm" << "Setup and save changes on your E- Alarm details";
        QTest::newRow("6") << "hideButton" << "Hide" << "Minimize Valquor";
        QTest::newRow("7") << "exitButton" << "Exit" << "Close Valquor Program";
    }
    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        MainMenuWindow *m = Forms::mainMenu();
        auto *b = m->findChild<QPushButton *>(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), tip);
        QCOMPARE(b->size(), QSize(m->tw(735), m->tw(615)));
        QCOMPARE(backColor(b), QColor(0xC0, 0xC0, 0xFF));
        // One row, in table order.
        const int place = QString::fromLatin1(QTest::currentDataTag()).toInt();
        if (place > 1) {
            static const char *const order[] = {"editStocksButton", "detailsButton", "setupAlarmButton", "alarmSwitchButton",
                                                "eAlarmSetupButton", "hideButton", "exitButton"};
            auto *left = m->findChild<QPushButton *>(QString::fromLatin1(order[place - 2]));
            QCOMPARE(b->y(), left->y());
            QVERIFY(b->x() > left->x());
        }
    }

    void sharedPictures()
    {
        MainMenuWindow *m = Forms::mainMenu();
        const char *const icons[] = {"editStocksIcon", "detailsIcon", "setupAlarmIcon", "setupEAlarmIcon",
                                     "hideIcon", "exitIcon", "alarmOnIcon", "alarmOffIcon", "mainMenuIcon",
                                     "refreshIcon", "deleteIcon", "newIcon", "saveIcon", "listIcon",
                                     "deleteAllIcon", "clearAllHighsIcon", "browseIcon"};
        QList<QImage> seen;
        for (const char *name : icons) {
            auto *holder = m->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY2(holder, name);
            // The holders stay hidden; they only carry the pictures that other widgets show.
            QVERIFY(holder->isHidden());
            QCOMPARE(holder->pixmap().size(), QSize(48, 48));
            const QImage picture = holder->pixmap().toImage();
            // QImage equality compares pixels, so two icons with the same picture fail here.
            QVERIFY2(!seen.contains(picture), name); // every icon is its own
            seen << picture;
        }
        // Sixteen transition frames, each 480 by 360.
        for (int n = 1; n <= 16; ++n)
            QCOMPARE(m->findChild<QLabel *>(QStringLiteral("transitionFrame%1").arg(n))->pixmap().size(), QSize(480, 360));
        QVERIFY(m->frame(1).toImage() != m->frame(16).toImage());
        QVERIFY(!m->indicatorOnPicture->pixmap().isNull());
        QVERIFY(m->indicatorOnPicture->pixmap().toImage() != m->indicatorOffPicture->pixmap().toImage());
    }

    void hintPictureFollowsThePointer()
    {
        MainMenuWindow *m = Forms::mainMenu();
        const auto enter = [](QWidget *w) {
            // The enter event is sent directly, so no real pointer is needed for the hint picture
            // to change.
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(w, &e);
        };
        const auto shows = [m](QLabel *icon) {
            return m->hintIcon->pixmap().toImage() == icon->pixmap().toImage();
        };
        enter(m->detailsButton);
        QVERIFY(shows(m->detailsIcon));
        enter(m->alarmSwitchButton);
        // The switch's hint shows the off picture while the alarm is off, and the on picture once
        // it is on.
        QVERIFY(shows(m->alarmOffIcon)); // off
        alarmOn();
        enter(m->alarmSwitchButton);
        QVERIFY(shows(m->alarmOnIcon));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m->centralWidget(), &move);
        // A move over the form's own surface, away from any button, clears the hint picture.
        QVERIFY(m->hintIcon->pixmap().isNull());
    }

    void statusPanels()
    {
        MainMenuWindow *m = Forms::mainMenu();
        QCOMPARE(m->windowTitle(), QStringLiteral("Valquor Main Menu"));
        QCOMPARE(m->statusPanels->panelCount(), 4);
        QCOMPARE(m->statusPanels->panelText(1), QStringLiteral("Ready"));
        QCOMPARE(m->statusPanels->panelText(2), QStringLiteral("Ready"));
        // Panel 3 shows today's date in the locale's short format.
        QCOMPARE(m->statusPanels->panelText(3), QLocale().toString(QDate(2026, 12, 12), QLocale::ShortFormat));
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
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        app->dialogs.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        // endsProgram runs the action and reports whether it asked the program to end.
        const bool ended = endsProgram([&] {
            if (closeBox)
                m->close();
            else
                Press(m->exitButton);
        });
        QCOMPARE(ended, yes);
        QCOMPARE(app->dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
        QCOMPARE(app->dialogs.messages.first().buttons, MsgButtons::YesNo);
        // MH.txt is written only when the exit is confirmed.
        QCOMPARE(QFileInfo::exists(app->path(QStringLiteral("MH.txt"))), yes);
        if (yes) {
            // The record ends with the date and no line end, so the last piece after splitting on
            // LF is the date itself.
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
        QTest::newRow("Details") << "detailsButton" << "frmDetails";
        QTest::newRow("Edit Stocks") << "editStocksButton" << "frmNewStock";
    }
    void transition()
    {
        QFETCH(QString, button);
        QFETCH(QString, opens);
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        QSignalSpy refresh(Forms::details()->refreshButton, &QPushButton::clicked);
        Press(m->findChild<QPushButton *>(button));
        QVERIFY(m->transitionTimer->isActive());
        // The transition advances every 20 ms.
        QCOMPARE(m->transitionTimer->interval(), 20);
        auto *background = m->findChild<PictureBackground *>(QStringLiteral("background"));
        // Steps 1 to 16 each put frame n on the background while the menu stays visible and the
        // hint stays hidden.
        for (int n = 1; n <= 16; ++n) {
            m->animateTransition();
            QCOMPARE(background->picture().toImage(), m->frame(n).toImage());
            // Quotes are on their way from the fifth frame on.
            QCOMPARE(refresh.count(), opens == QLatin1String("frmDetails") && n >= 5 ? 1 : 0);
            QVERIFY(m->isVisible());
            QVERIFY(m->hintIcon->isHidden());
        }
        // The seventeenth step ends the transition. It shows the target form, hides the menu,
        // stops the timer and resets the frame count.
        m->animateTransition();
        FormBase *target = opens == QLatin1String("frmDetails") ? static_cast<FormBase *>(Forms::details())
                                                                : Forms::stockEditor();
        QVERIFY(target->isVisible());
        QVERIFY(!m->isVisible());
        QVERIFY(!m->transitionTimer->isActive());
        QCOMPARE(m->frameCount(), 0);
    }

    void transitionGoesWhereThePanelSaysAtTheEnd()
    {
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        Press(m->editStocksButton);
        for (int n = 1; n <= 10; ++n)
            m->animateTransition();
        // Panel 1 is changed before the last step, and the final step reads it: with "Sending" the
        // menu stays in place and no form opens.
        m->statusPanels->setPanelText(1, QStringLiteral("Sending"));
        // Steps 11 to 17 complete the seventeen-step run.
        for (int n = 11; n <= 17; ++n)
            m->animateTransition();
        QVERIFY(m->isVisible());
        QVERIFY(!Forms::stockEditor()->isVisible());
        QVERIFY(!m->transitionTimer->isActive());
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
        MainMenuWindow *m = Forms::mainMenu();
        for (int i = 0; i < files; ++i)
            app->writeFile(QStringLiteral("Stocks/S%1").arg(i), "x");
        // Fifty stock files are allowed. The fifty-first brings one message and ends the program.
        const bool ended = endsProgram([&] { Press(m->editStocksButton); });
        QCOMPARE(ended, files > 50);
        QCOMPARE(app->dialogs.messages.size(), files > 50 ? 1 : 0);
        // The transition starts only while the count is within the limit.
        QCOMPARE(m->transitionTimer->isActive(), files <= 50);
    }

    void editStocksRestoresAMinimisedEditor()
    {
        MainMenuWindow *m = Forms::mainMenu();
        StockEditor *editor = Forms::stockEditor();
        // A minimised editor must come back to normal when Edit Stocks is pressed.
        editor->showMinimized();
        Press(m->editStocksButton);
        QVERIFY(!editor->isMinimized());
    }

    // A fresh install: the start's refresh finds no stock, and "Edit Stocks"
    // must bring the editor up normal, also in the window system's eyes.
    void editStocksOnAFreshInstallComesUpNormal()
    {
        MainMenuWindow *m = Forms::mainMenu(); // its load runs the start's refresh
        m->show();
        Press(m->editStocksButton);
        // Seventeen steps complete the transition to the editor.
        for (int n = 1; n <= 17; ++n)
            m->animateTransition();
        StockEditor *editor = Forms::stockEditor();
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isMinimized());
        QVERIFY(editor->windowHandle());
        // The check asks the window handle as well as the widget, since both must agree the editor
        // is not minimised.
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
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        SoundWindow *player = Forms::sound();
        player->soundFileBox->setText(chosen);
        QSignalSpy browse(player->selectSoundButton, &QPushButton::clicked);
        Press(m->setupAlarmButton);
        // "<phone>" in the table stands for the path of the default sound file.
        QCOMPARE(player->soundFileBox->text(), expected == QLatin1String("<phone>") ? phone() : expected);
        QVERIFY(player->isVisible());
        QVERIFY(!m->isVisible());
        QCOMPARE(app->dialogs.texts(), asks ? QStringList{QStringLiteral(" Please select the Alarm file")}
                                            : QStringList());
        // With neither a chosen sound nor the default file, the user is asked to pick one, and the
        // browse button is pressed once.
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
        // The presence of ealarmsettings.inf alone marks the e-alarm as configured.
        if (configured)
            app->writeFile(QStringLiteral("ealarmsettings.inf"), "[mail]\r\n");
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        Press(m->eAlarmSetupButton);
        // Pressing the e-alarm setup button creates the Alarm folder.
        QVERIFY(QFileInfo(app->path(QStringLiteral("Alarm"))).isDir());
        QVERIFY(Forms::eAlarmSetup()->isVisible());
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
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        Press(m->hideButton);
        QVERIFY(m->isMinimized());
        QTest::mouseClick(m->helpIcon, Qt::LeftButton);
        // The help icon opens its page through the shell, which records the URL instead of
        // launching a program.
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
        MainMenuWindow *m = Forms::mainMenu();
        QSignalSpy newStock(Forms::stockEditor()->newButton, &QPushButton::clicked);
        // The answer goes to the question that asks to create a new stock.
        app->dialogs.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        Press(m->alarmSwitchButton);
        QCOMPARE(app->dialogs.texts(),
                 QStringList{QStringLiteral("You need at least one saved stock file in order to enable alarm. "
                                            "Do you want to start creating new stock file now ?")});
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->checkingTimer->isActive());
        QCOMPARE(newStock.count(), yes ? 1 : 0);
        // Answering Yes presses Edit Stocks, which starts the transition timer; No leaves it
        // stopped.
        QCOMPARE(m->transitionTimer->isActive(), yes); // "Edit Stocks" pressed
    }

    void switchNeedsASound()
    {
        addStock(QStringLiteral("Acme"));
        MainMenuWindow *m = Forms::mainMenu();
        QSignalSpy browse(Forms::sound()->selectSoundButton, &QPushButton::clicked);
        Press(m->alarmSwitchButton);
        QVERIFY(app->dialogs.texts().contains(QStringLiteral("Please select Alarm Sound")));
        // At least one browse press is expected when no sound is set.
        QVERIFY(browse.count() >= 1);
        QVERIFY(Forms::sound()->isVisible());
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->checkingTimer->isActive());
    }

    void switchOnAndOff()
    {
        MainMenuWindow *m = alarmOn();
        QCOMPARE(Forms::sound()->soundFileBox->text(), phone());
        // Switching on selects the first stock in the editor's list.
        QCOMPARE(Forms::stockEditor()->stockList->currentRow(), 0);
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is ON"));
        QVERIFY(m->checkingTimer->isActive());
        // The checking timer ticks every 750 ms.
        QCOMPARE(m->checkingTimer->interval(), 750);
        const QList<QPushButton *> mirrors{Forms::stockEditor()->alarmSwitchButton, Forms::details()->alarmSwitchButton,
                                           Forms::sound()->alarmSwitchButton, Forms::eAlarmSetup()->alarmSwitchButton};
        for (QPushButton *mirror : mirrors)
            QCOMPARE(mirror->text(), QStringLiteral("Alarm is ON"));

        // Each tick switches the colour between green and blue, so an odd number of ticks ends on
        // green.
        ticks(m, 3); // blinks: green, blue, green
        QCOMPARE(backColor(m->alarmSwitchButton), QColor(0, 255, 0));
        QCOMPARE(AlarmState().checkTicks, 3);

        // A mirror is the switch itself.
        Press(Forms::details()->alarmSwitchButton);
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->checkingTimer->isActive());
        QCOMPARE(backColor(m->alarmSwitchButton), QColor(0xC0, 0xC0, 0xFF));
        // Switching off resets the tick count and the colour, and every copy of the switch shows
        // off.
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
        MainMenuWindow *m = Forms::mainMenu();
        m->show();
        QSignalSpy eAlarmSwitch(Forms::eAlarmSetup()->eAlarmSwitchButton, &QPushButton::clicked);
        // No answer is queued for the e-alarm question, and the test expects it to be taken as
        // Yes.
        Press(m->alarmSwitchButton); // answered Yes
        QCOMPARE(app->dialogs.texts().first(),
                 QStringLiteral("E-Alarm is currently off...\r\nTurn the e-alarm alarm on?"));
        QVERIFY(Forms::eAlarmSetup()->isVisible());
        // The e-alarm switch is pressed only when mail settings have been saved.
        QCOMPARE(eAlarmSwitch.count(), configured ? 1 : 0);
    }

    void checkingPeriod()
    {
        // With a period of "1", the sixtieth tick presses refresh and sets checkTicks back to 0.
        // The next refresh then needs another sixty ticks: 20 and then 40 here.
        AppSettings().checkingPeriod = QStringLiteral("1");
        MainMenuWindow *m = alarmOn();
        QSignalSpy refresh(Forms::details()->refreshButton, &QPushButton::clicked);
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
        // A hundred ticks are not enough for the default period.
        MainMenuWindow *m = alarmOn(); // every 5 minutes
        QSignalSpy refresh(Forms::details()->refreshButton, &QPushButton::clicked);
        ticks(m, 100);
        QCOMPARE(refresh.count(), 0);
        // The sound window's scroll bar holds the live frequency.
        Forms::sound()->frequencyScroll->setValue(1);
        ticks(m, 1);
        QCOMPARE(refresh.count(), 1);
    }

    void offAndOnRestartsTheCount()
    {
        AppSettings().checkingPeriod = QStringLiteral("1");
        MainMenuWindow *m = alarmOn();
        QSignalSpy refresh(Forms::details()->refreshButton, &QPushButton::clicked);
        ticks(m, 50);
        // Switching off and on again drops the fifty ticks already counted, so a full sixty are
        // needed again.
        Press(m->alarmSwitchButton);
        app->dialogs.answers.enqueue(MsgAnswer::No);
        Press(m->alarmSwitchButton);
        ticks(m, 59);
        QCOMPARE(refresh.count(), 0);
        ticks(m, 1);
        QCOMPARE(refresh.count(), 1);
    }

    void checkSkippedWhileARefreshRuns()
    {
        AppSettings().checkingPeriod = QStringLiteral("1");
        MainMenuWindow *m = alarmOn();
        QSignalSpy refresh(Forms::details()->refreshButton, &QPushButton::clicked);
        ticks(m, 59);
        {
            // While a refresh is marked as running, the sixtieth tick skips the refresh but still
            // resets the count, so another full sixty ticks are needed.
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
        MainMenuWindow *m = alarmOn();
        ticks(m, 2);
        const QColor colour = backColor(m->alarmSwitchButton);
        // While the sending window is visible, ticks neither count nor change the switch's colour.
        Forms::sending()->show();
        ticks(m, 5);
        QCOMPARE(AlarmState().checkTicks, 2);
        QCOMPARE(backColor(m->alarmSwitchButton), colour);
    }

    void firedAlarmBringsUpTheSoundWindow()
    {
        AppSettings().checkingPeriod = QStringLiteral("1");
        MainMenuWindow *m = alarmOn();
        m->show();
        SoundWindow *player = Forms::sound();
        player->onTopBox->setChecked(true);
        // Two fired alarms; the markers between them never show.
        const QString text = QStringLiteral("\r\n</p><Acme>: price fell below the stop\r\n</p>Acme & Co: rose");
        // The connection makes the sixtieth tick's refresh leave two fired alarms, as a real check
        // would.
        connect(Forms::details()->refreshButton, &QPushButton::clicked, this, [text] {
            AlarmState().alarmText = text;
            AlarmState().soundAlarmText = text;
        });
        QSignalSpy play(player->playButton, &QPushButton::clicked);
        QSignalSpy onTop(player->applyOnTopButton, &QPushButton::clicked);
        ticks(m, 60);
        QVERIFY(player->isVisible());
        QVERIFY(!m->isVisible());
        QVERIFY(!Forms::stockEditor()->isVisible());
        // Play is pressed twice, and "keep on top" is applied once.
        QCOMPARE(play.count(), 2); // the sound file exists
        QCOMPARE(onTop.count(), 1);
        QVERIFY(player->stopButton->isEnabled());
        QVERIFY(!m->alarmTextScroll->isHidden());
        QCOMPARE(m->alarmTextScroll->text(), QStringLiteral("<Acme>: price fell below the stop     Acme & Co: rose"));
        // Plain text keeps "<Acme>" and "&" from being read as markup.
        QCOMPARE(m->alarmTextScroll->textFormat(), Qt::PlainText);
        m->scrollAlarmText(); // the scrolling keeps the same text
        QCOMPARE(m->alarmTextScroll->text(), QStringLiteral("<Acme>: price fell below the stop     Acme & Co: rose"));
    }

    void quietCheckShowsTheMainMenu()
    {
        AppSettings().checkingPeriod = QStringLiteral("1");
        MainMenuWindow *m = alarmOn();
        // The sound window is shown first, so the quiet check's hiding of it can be seen.
        Forms::sound()->show(); // the check hides it
        ticks(m, 60);
        QVERIFY(!Forms::sound()->isVisible());
        QVERIFY(m->isVisible());
        QVERIFY(m->alarmTextScroll->isHidden());
    }

    void vanishedSoundFileSwitchesOff()
    {
        MainMenuWindow *m = alarmOn();
        // With the sound file gone, the next tick clears the sound box, switches the alarm off,
        // disables Stop and sets the loop box to partially checked.
        QFile::remove(phone());
        SoundWindow *player = Forms::sound();
        ticks(m, 1);
        QCOMPARE(player->soundFileBox->text(), QString());
        QCOMPARE(m->alarmSwitchButton->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!m->checkingTimer->isActive());
        QCOMPARE(backColor(m->alarmSwitchButton), QColor(0xC0, 0xC0, 0xFF));
        for (QPushButton *mirror : {Forms::stockEditor()->alarmSwitchButton, Forms::details()->alarmSwitchButton, player->alarmSwitchButton,
                                    Forms::eAlarmSetup()->alarmSwitchButton})
            QCOMPARE(mirror->text(), QStringLiteral("Alarm is off"));
        QVERIFY(!player->stopButton->isEnabled());
        QCOMPARE(player->loopBox->checkState(), Qt::PartiallyChecked);
        QCOMPARE(app->dialogs.texts().last(),
                 QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound"));
    }

    void alarmTextScrolls()
    {
        MainMenuWindow *m = Forms::mainMenu();
        QCOMPARE(m->alarmScrollTimer->interval(), 10);
        // The text starts at 120 and moves left by 20 per step.
        QCOMPARE(m->alarmTextLeft(), 120);
        for (int i = 0; i < 306; ++i) // reaches -6000 and comes back at the right
            m->scrollAlarmText();
        QCOMPARE(m->alarmTextLeft(), 6000);
        // The label's x is the tw conversion of the stored left position.
        QCOMPARE(m->alarmTextScroll->x(), m->tw(6000));
        // Six hundred steps of 20 take it from 6000 to -6000, where it wraps again to 6000. One
        // further step then gives 5980.
        for (int i = 0; i < 600; ++i)
            m->scrollAlarmText();
        QCOMPARE(m->alarmTextLeft(), 6000);
        m->scrollAlarmText();
        QCOMPARE(m->alarmTextLeft(), 5980);
    }
};

QTEST_MAIN(TestMain)
#include "tst_main.moc"
