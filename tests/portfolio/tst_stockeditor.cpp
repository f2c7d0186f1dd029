/*
 * Qt Test suite that drives the stock editor window through a TestApp fixture, which records
 * dialogs, shell calls (trashed paths, opened URLs) and files under a test app folder. Each test
 * builds its own TestApp and gets the editor from Forms. It then acts on the editor with key
 * clicks, focus moves, Press and synthetic events, and checks box texts, dialog texts and icons,
 * checkbox states and files on disk. Tests that depend on focus go through shownEditor so the
 * window is really active; the others take Forms::stockEditor directly, whose load lists and loads
 * the first stock. Data-driven tests pair each _data slot with QFETCH, and any answer a dialog
 * needs is queued in app.dialogs.answers before the press that asks.
 */
#include "TestSeams.h"

#include "sound/SoundWindow.h"
#include "quotes/DetailsWindow.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "state/AlarmSwitch.h"
#include "state/AlarmState.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/RefreshGuard.h"
#include "util/AppFolder.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QtTest>

#include <optional>

namespace {

// The exact text the editor shows when a box is clicked while no name is entered;
// focusGuardOnAFreshWindow compares against it word for word.
const QString kGuard = "To create a new stock, enter name, symbol and the price you paid, then save. "
                       "To edit stock, select its name from the stock list.";

// Writes a stock with symbol "SYM" and price "10", the values listAndClickLoadTheStock later reads
// back. A failing QVERIFY here returns only from this helper, not from the calling test.
void addStock(const QString &name)
{
    StockRecord r;
    r.StockName = name;
    r.Symbol = "SYM";
    r.PricePaid = "10";
    QVERIFY(StockFile::write(r));
}

// The editor shown and active, so focus moves as a user's would.
StockEditor *shownEditor()
{
    StockEditor *w = Forms::stockEditor();
    w->show();
    QApplication::setActiveWindow(w);
    // If activation never comes the test goes on with a warning, and checks on
    // QApplication::focusWidget may then fail.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("editor not active");
    return w;
}

void tabTo(QWidget *w)
{
    // TabFocusReason makes the editor treat the move as a user's. Focus set with no reason, as in
    // focusGuardOnAFreshWindow, is expected never to ask.
    w->setFocus(Qt::TabFocusReason);
}

} // namespace

class TestStockEditor : public QObject
{
    Q_OBJECT
private slots:
    // Typing 31 characters keeps 30, so the name box caps typed input at 30.
    void nameBoxTakesThirtyCharacters()
    {
        TestApp app;
        StockEditor *w = shownEditor();
        tabTo(w->nameBox);
        QTest::keyClicks(w->nameBox, QString(31, u'N'));
        QCOMPARE(w->nameBox->text(), QString(30, u'N'));
    }

    // The name (40 characters) and the other values are longer than typing would allow. Loading
    // and then saving must keep them unchanged, so the limit applies only to typing.
    void longTextsFromAFileStayWhole()
    {
        TestApp app;
        StockRecord r;
        r.StockName = QString(40, u'L');
        r.Symbol = "BRK.B.X";
        r.PricePaid = "1234.567";
        r.DollarIncrease = "10000.5";
        QVERIFY(StockFile::write(r));
        StockEditor *w = Forms::stockEditor(); // its load lists and loads the first stock
        QCOMPARE(w->buffer(), r);
        Press(w->saveButton);
        StockRecord back;
        QVERIFY(StockFile::read(r.StockName, &back));
        QCOMPARE(back, r);
    }

    // Worked case: 35 characters set by code, End then Backspace gives 34, and "XY" is refused, so
    // the text stays 34. From empty, 29 N plus "XY" gives 30: the X fits, the Y does not.
    void aTooLongTextShrinksButDoesNotGrow()
    {
        TestApp app;
        StockEditor *w = shownEditor();
        w->nameBox->setText(QString(35, u'N'));
        tabTo(w->nameBox);
        QTest::keyClick(w->nameBox, Qt::Key_End);
        QTest::keyClick(w->nameBox, Qt::Key_Backspace);
        QTest::keyClicks(w->nameBox, "XY");
        QCOMPARE(w->nameBox->text(), QString(34, u'N'));
        w->nameBox->clear();
        QTest::keyClicks(w->nameBox, QString(29, u'N') + "XY");
        QCOMPARE(w->nameBox->text(), QString(29, u'N') + "X");
    }

    void typingIntoNumberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        // A lone "." typed in the price box or an alarm box becomes "0" and shows this hint with
        // an Information icon; "0.5" passes quietly.
        const QStringList dot{"To enter the value smaller then one, first enter zero, then dot and then value: (0.01)"};
        QTest::newRow("dot alone in the price") << "pricePaidBox" << "." << "0" << dot;
        QTest::newRow("dot alone in an alarm") << "gainBox" << "." << "0" << dot;
        QTest::newRow("0.5") << "pricePaidBox" << "0.5" << "0.5" << QStringList();
    }
    void typingIntoNumberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        TestApp app;
        StockEditor *w = shownEditor();
        w->nameBox->setText("ACME");
        // The box is found by object name from the data row, so each row's name must match a
        // widget's objectName.
        auto *edit = w->findChild<QLineEdit *>(box);
        tabTo(edit);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), text);
        QCOMPARE(app.dialogs.texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Information);
    }

    void leavingANumberBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("staysChecked");
        // refused means a Critical message, the box reset to "0" and focus sent back to it.
        // staysChecked is the alarm checkbox's state afterwards: letters and "0" uncheck it, while
        // an out-of-range or negative value is refused but leaves it checked.
        QTest::newRow("letters in an alarm") << "ceilingBox" << "abc" << true << false;
        QTest::newRow("over the range") << "ceilingBox" << "1e9" << true << true;
        QTest::newRow("negative") << "trailingStopBox" << "-1" << true << true;
        QTest::newRow("0 unchecks its alarm") << "floorBox" << "0" << false << false;
        QTest::newRow("a value keeps it") << "floorBox" << "2.5" << false << true;
        QTest::newRow("letters in the price") << "pricePaidBox" << "x" << true << true;
    }
    void leavingANumberBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        QFETCH(bool, staysChecked);
        TestApp app;
        StockEditor *w = shownEditor();
        w->nameBox->setText("ACME");
        // All four alarms start checked, so each row can show whether leaving the box clears its
        // own checkbox.
        for (QCheckBox *c : {w->floorOnBox, w->ceilingOnBox, w->trailingStopOnBox, w->gainOnBox})
            c->setChecked(true);
        auto *edit = w->findChild<QLineEdit *>(box);
        tabTo(edit);
        edit->setText(value);
        // Moving focus on to the note box is what makes the editor check the value just set.
        tabTo(w->noteBox);
        if (refused) {
            QCOMPARE(app.dialogs.texts(), QStringList{" Please enter numerical value only."});
            QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
            QCOMPARE(edit->text(), "0");
            QCOMPARE(QApplication::focusWidget(), edit);
        } else {
            QVERIFY(app.dialogs.messages.isEmpty());
            QCOMPARE(edit->text(), value);
        }
        const QStringList boxes{"floorBox", "ceilingBox", "trailingStopBox", "gainBox"};
        // The box's position in the list picks its checkbox by the same position. pricePaidBox is
        // not in the list, so indexOf gives -1 and no checkbox is checked.
        if (const int i = boxes.indexOf(box); i >= 0)
            QCOMPARE(w->findChild<QCheckBox *>(QString::fromLatin1(std::array{"floorOnBox", "ceilingOnBox", "trailingStopOnBox", "gainOnBox", "clearHighBox"}[i]))->isChecked(), staysChecked);
    }

    void armingAnAlarm_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("armed");
        // The text "0" unchecks the alarm and asks for a value, while "0.00" arms it without a
        // message.
        QTest::newRow("0 refused") << "0" << false;
        QTest::newRow("0.00 passes") << "0.00" << true;
    }
    void armingAnAlarm()
    {
        QFETCH(QString, value);
        QFETCH(bool, armed);
        TestApp app;
        StockEditor *w = shownEditor();
        w->nameBox->setText("ACME");
        w->trailingStopBox->setText(value);
        // Focus goes to the checkbox before it is checked and then on to the note box, in the
        // order a user's clicks would give.
        tabTo(w->trailingStopOnBox);
        w->trailingStopOnBox->setChecked(true);
        tabTo(w->noteBox);
        QCOMPARE(w->trailingStopOnBox->isChecked(), armed);
        if (armed) {
            QVERIFY(app.dialogs.messages.isEmpty());
        } else {
            QCOMPARE(app.dialogs.texts(), QStringList{"To enable Alarm, set it's value to more then zero:"});
            QCOMPARE(QApplication::focusWidget(), w->trailingStopBox);
        }
    }

    void focusGuardOnAFreshWindow()
    {
        TestApp app;
        StockEditor *w = shownEditor();
        // The list is hidden first, so the test can show that the guard both returns focus to the
        // name box and shows the list again.
        w->stockList->hide();
        w->symbolBox->setFocus(Qt::MouseFocusReason);
        QCOMPARE(app.dialogs.texts(), QStringList{kGuard});
        QCOMPARE(QApplication::focusWidget(), w->nameBox);
        QVERIFY(!w->stockList->isHidden());

        // With a name the boxes take the focus quietly; focus set by the
        // program never asks.
        app.dialogs.clear();
        w->nameBox->setText("ACME");
        w->symbolBox->setFocus(Qt::MouseFocusReason);
        w->nameBox->clear();
        w->pricePaidBox->setFocus();
        QVERIFY(app.dialogs.messages.isEmpty());
    }

    void aNameNoFileCanHoldIsRefusedAloud_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inRefresh");
        // Each name holds a path separator, a wildcard or a dot name; the last row repeats a slash
        // inside a refresh.
        QTest::newRow("up and out") << "../Escape" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("wildcard") << "Best*" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("inside a refresh") << "a/b" << true;
    }
    void aNameNoFileCanHoldIsRefusedAloud()
    {
        QFETCH(QString, name);
        QFETCH(bool, inRefresh);
        TestApp app;
        addStock("ACME");
        StockEditor *w = shownEditor();
        Press(w->newButton);
        w->nameBox->setText(name);
        w->symbolBox->setText("ESC");
        w->pricePaidBox->setText("12.5");
        w->noteBox->setPlainText("typed");
        {
            // The guard scope exists only for the refresh row and ends at the closing brace, so it
            // covers just the save press.
            std::optional<RefreshGuard::Scope> refresh;
            if (inRefresh)
                refresh.emplace();
            Press(w->saveButton);
        }
        // Nothing is written, inside the folder or beside it.
        QCOMPARE(filesUnder(app.folder()), QStringList{"Stocks/ACME"});
        // Inside a refresh the refusal is silent; otherwise it shows a message with no icon and
        // puts focus back on the name box.
        if (inRefresh) {
            QVERIFY(app.dialogs.messages.isEmpty());
        } else {
            QCOMPARE(app.dialogs.texts(),
                     QStringList{" Stock Name can't be used as a file name. A name can't hold any of the "
                                 "characters / \\ * ? and can't be . or .."});
            QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::None);
            QCOMPARE(QApplication::focusWidget(), w->nameBox);
        }
        // What was typed stays for the user to mend.
        QCOMPARE(w->nameBox->text(), name);
        QCOMPARE(w->symbolBox->text(), "ESC");
        QCOMPARE(w->pricePaidBox->text(), "12.5");
        QCOMPARE(w->noteBox->toPlainText(), "typed");
    }

    // The first stock is already loaded on open. New empties the buffer and hides the list, and
    // List shows the list and loads the stock again, so its price "10" returns.
    void listAndClickLoadTheStock()
    {
        TestApp app;
        addStock("ACME");
        StockEditor *w = Forms::stockEditor();
        QCOMPARE(w->nameBox->text(), "ACME"); // the load lists and loads the first
        QCOMPARE(w->symbolBox->text(), "SYM");
        Press(w->newButton);
        QCOMPARE(w->buffer(), StockRecord());
        QVERIFY(w->stockList->isHidden());
        Press(w->listButton);
        QVERIFY(!w->stockList->isHidden());
        QCOMPARE(w->pricePaidBox->text(), "10");
    }

    // With an empty name, Delete only shows a message and trashes nothing, then acts as if List
    // was pressed, which reloads ACME.
    void deleteWithAnEmptyName()
    {
        TestApp app;
        addStock("ACME");
        StockEditor *w = Forms::stockEditor();
        Press(w->newButton);
        Press(w->deleteButton);
        QCOMPARE(app.dialogs.texts(), QStringList{" Please select Stock Name "});
        QVERIFY(app.shell.trashed.isEmpty());
        QCOMPARE(w->nameBox->text(), "ACME"); // "List" was pressed
    }

    void deleteMovesToTheTrashAndTheLastSwitchesTheAlarmOff()
    {
        TestApp app;
        addStock("ACME");
        addStock("BETA");
        MainMenuWindow *m = Forms::mainMenu();
        alarmSwitch().switchOn();
        m->checkingTimer->start();
        // 17 is any nonzero count, so the later read through a fresh AlarmState() can show it was
        // reset to 0.
        AlarmState().checkTicks = 17;
        StockEditor *w = Forms::stockEditor();
        // The switch's mirrors on the other windows must follow every way off.
        const QList<QPushButton *> mirrors = {w->alarmSwitchButton, Forms::details()->alarmSwitchButton,
                                               Forms::sound()->alarmSwitchButton, Forms::eAlarmSetup()->alarmSwitchButton};
        for (QPushButton *mirror : mirrors)
            QCOMPARE(mirror->text(), "Alarm is ON");

        w->nameBox->setText("BETA");
        // Loading BETA makes it the stock that Delete sends to the trash.
        Press(w->loadStockButton);
        Press(w->deleteButton);
        QCOMPARE(app.shell.trashed, QStringList{AppFolder::stocksFolder() + "/BETA"});
        QCOMPARE(w->stockList->count(), 1);
        // Removing one of two stocks keeps the alarm on; removing the last one turns the switch
        // and all its mirrors off, stops the checking timer and zeroes the tick count.
        QCOMPARE(w->nameBox->text(), "ACME"); // the first entry is loaded
        QCOMPARE(m->alarmSwitchButton->text(), "Alarm is ON");

        Press(w->deleteButton);
        QCOMPARE(w->stockList->count(), 0);
        QCOMPARE(m->alarmSwitchButton->text(), "Alarm is off");
        for (QPushButton *mirror : mirrors)
            QCOMPARE(mirror->text(), "Alarm is off");
        QVERIFY(!m->checkingTimer->isActive());
        QCOMPARE(AlarmState().checkTicks, 0);
    }

    // Deleting a name with no file clears the boxes without any message, and the price box resets
    // to "0.00".
    void deleteOfANameWithoutFile()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        w->nameBox->setText("GHOST");
        w->symbolBox->setText("G");
        w->pricePaidBox->setText("5");
        Press(w->deleteButton);
        QCOMPARE(w->nameBox->text(), QString());
        QCOMPARE(w->symbolBox->text(), QString());
        QCOMPARE(w->pricePaidBox->text(), "0.00");
        QVERIFY(app.dialogs.messages.isEmpty());
    }

    // The queued answer replies to the trash's confirmation: Yes trashes all three and turns the
    // alarm off, No keeps all three and leaves the alarm on.
    void deleteAll_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("confirmed") << MsgAnswer::Yes << 0;
        QTest::newRow("refused") << MsgAnswer::No << 3;
    }
    void deleteAll()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(int, left);
        TestApp app;
        for (const char *name : {"A1", "B2", "C3"})
            addStock(name);
        MainMenuWindow *m = Forms::mainMenu();
        alarmSwitch().switchOn();
        StockEditor *w = Forms::stockEditor();
        app.dialogs.answers.enqueue(answer);
        Press(w->deleteAllButton);
        QCOMPARE(app.dialogs.messages.size(), 1); // the trash's question only
        QCOMPARE(app.shell.trashed.size(), 3 - left);
        QCOMPARE(w->stockList->count(), left);
        QCOMPARE(m->alarmSwitchButton->text(), left ? "Alarm is ON" : "Alarm is off");

        app.dialogs.clear();
        if (!left) {
            // A second Delete All on an empty list only reports that the list is empty.
            Press(w->deleteAllButton);
            QCOMPARE(app.dialogs.texts(), QStringList{"Stock List is Empty"});
        }
    }

    void hoverTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QString>("text");
        // Hover text for the ceiling and floor boxes depends on whether their alarm checkbox is
        // checked; the symbol row has fixed text.
        QTest::newRow("$ Increase armed")
            << "ceilingBox" << true
            << "Alarm 4 status ready. To enable/disable all alarms in ready status, click on the main menu alarm on/off button ";
        QTest::newRow("$ Increase not armed")
            << "ceilingBox" << false
            << "Alarm 4 status not ready: :  A dollar amount of your choosing above the Price Paid. To get this alarm in ready status enter some value and check on the alarm.";
        QTest::newRow("$ Decrease armed")
            << "floorBox" << true
            << "Alarm3 status ready. To enable/disable all alarms in ready status, click on the main menu alarm on/off button ";
        QTest::newRow("symbol") << "symbolBox" << false
                                << "Enter stock symbol here. Symbol must be exact or Valquor can't retrieve the data";
    }
    void hoverTexts()
    {
        QFETCH(QString, control);
        QFETCH(bool, armed);
        QFETCH(QString, text);
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        w->floorOnBox->setChecked(armed);
        w->ceilingOnBox->setChecked(armed);
        // The Enter event is sent straight to the control, so no real pointer movement is needed
        // to fill the hover line.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w->findChild<QWidget *>(control), &enter);
        QCOMPARE(w->hoverLine->text(), text);
    }

    void helpExitAndCloseBox()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        // Help opens its URL through the shell fixture, which records it instead of opening it.
        w->showHelp();
        QCOMPARE(app.shell.opened, QStringList{AppFolder::helpUrl("/help/valquor/editstocks.htm")});

        // Only one No is queued, so the first Exit press is refused and the second takes the
        // fixture's answer once the queue is empty, which ends the program. Both presses ask the
        // same question.
        app.dialogs.answers.enqueue(MsgAnswer::No);
        QVERIFY(!endsProgram([&] { Press(w->exitButton); }));
        QVERIFY(endsProgram([&] { Press(w->exitButton); }));
        QCOMPARE(app.dialogs.texts(), (QStringList{"Exit Valquor?", "Exit Valquor?"}));
        QVERIFY(!QFileInfo::exists(app.path("MH.txt"))); // "Exit" writes no last-run record

        // The close box while the main window is hidden: No keeps the window,
        // Yes writes the record and ends.
        w->show();
        // With the main window hidden, the close box asks to exit: No keeps the editor visible,
        // and ending through it writes MH.txt, unlike Exit.
        app.dialogs.answers.enqueue(MsgAnswer::No);
        QVERIFY(!endsProgram([&] { w->close(); }));
        QVERIFY(w->isVisible());
        QVERIFY(endsProgram([&] { w->close(); }));
        QVERIFY(QFileInfo::exists(app.path("MH.txt")));
    }

    // With the main menu shown, closing the editor asks nothing, unloads it and leaves the main
    // status panel at "Ready".
    void closeBoxWithTheMainWindowShownUnloads()
    {
        TestApp app;
        Forms::mainMenu()->show();
        StockEditor *w = Forms::stockEditor();
        w->show();
        w->close();
        QVERIFY(app.dialogs.messages.isEmpty());
        QVERIFY(!Forms::stockEditorIfLoaded());
        QCOMPARE(Forms::mainMenu()->statusPanels->panelText(1), "Ready");
    }

    // The main menu button unloads the editor and shows the main menu.
    void mainMenuButtonUnloadsTheEditor()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        w->show();
        Press(w->mainMenuButton);
        QVERIFY(!Forms::stockEditorIfLoaded());
        QVERIFY(Forms::mainMenu()->isVisible());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStockEditor)
#include "tst_stockeditor.moc"
