#include "TestSeams.h"

#include "sound/frmPlayer.h"
#include "quotes/frmDetails.h"
#include "ealarm/frmConfig.h"
#include "state/AlarmSwitch.h"
#include "state/AlarmState.h"
#include "menu/frmMain.h"
#include "portfolio/StockFile.h"
#include "portfolio/frmNewStock.h"
#include "quotes/RefreshGuard.h"
#include "util/AppFolder.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QtTest>

#include <optional>

namespace {

const QString kGuard = "To create a new stock, enter name, symbol and the price you paid, then save. "
                       "To edit stock, select its name from the stock list.";

void addStock(const QString &name)
{
    StockRecord r;
    r.StockName = name;
    r.Symbol = "SYM";
    r.PricePaid = "10";
    QVERIFY(StockFile::write(r));
}

// The editor shown and active, so focus moves as a user's would.
frmNewStock *shownEditor()
{
    frmNewStock *w = Forms::newStock();
    w->show();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("editor not active");
    return w;
}

void tabTo(QWidget *w)
{
    w->setFocus(Qt::TabFocusReason);
}

} // namespace

class TestStockEditor : public QObject
{
    Q_OBJECT
private slots:
    void nameBoxTakesThirtyCharacters()
    {
        TestApp app;
        frmNewStock *w = shownEditor();
        tabTo(w->txtStockName);
        QTest::keyClicks(w->txtStockName, QString(31, u'N'));
        QCOMPARE(w->txtStockName->text(), QString(30, u'N'));
    }

    void longTextsFromAFileStayWhole()
    {
        TestApp app;
        StockRecord r;
        r.StockName = QString(40, u'L');
        r.Symbol = "BRK.B.X";
        r.PricePaid = "1234.567";
        r.DollarIncrease = "10000.5";
        QVERIFY(StockFile::write(r));
        frmNewStock *w = Forms::newStock(); // its load lists and loads the first stock
        QCOMPARE(w->buffer(), r);
        Press(w->Command1);
        StockRecord back;
        QVERIFY(StockFile::read(r.StockName, &back));
        QCOMPARE(back, r);
    }

    void aTooLongTextShrinksButDoesNotGrow()
    {
        TestApp app;
        frmNewStock *w = shownEditor();
        w->txtStockName->setText(QString(35, u'N'));
        tabTo(w->txtStockName);
        QTest::keyClick(w->txtStockName, Qt::Key_End);
        QTest::keyClick(w->txtStockName, Qt::Key_Backspace);
        QTest::keyClicks(w->txtStockName, "XY");
        QCOMPARE(w->txtStockName->text(), QString(34, u'N'));
        w->txtStockName->clear();
        QTest::keyClicks(w->txtStockName, QString(29, u'N') + "XY");
        QCOMPARE(w->txtStockName->text(), QString(29, u'N') + "X");
    }

    void typingIntoNumberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        const QStringList dot{"To enter the value smaller then one, first enter zero, then dot and then value: (0.01)"};
        QTest::newRow("dot alone in the price") << "txtPrice" << "." << "0" << dot;
        QTest::newRow("dot alone in an alarm") << "txtAlarm4" << "." << "0" << dot;
        QTest::newRow("0.5") << "txtPrice" << "0.5" << "0.5" << QStringList();
    }
    void typingIntoNumberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        TestApp app;
        frmNewStock *w = shownEditor();
        w->txtStockName->setText("ACME");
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
        QTest::newRow("letters in an alarm") << "txtAlarm2" << "abc" << true << false;
        QTest::newRow("over the range") << "txtAlarm2" << "1e9" << true << true;
        QTest::newRow("negative") << "txtAlarm3" << "-1" << true << true;
        QTest::newRow("0 unchecks its alarm") << "txtAlarm" << "0" << false << false;
        QTest::newRow("a value keeps it") << "txtAlarm" << "2.5" << false << true;
        QTest::newRow("letters in the price") << "txtPrice" << "x" << true << true;
    }
    void leavingANumberBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        QFETCH(bool, staysChecked);
        TestApp app;
        frmNewStock *w = shownEditor();
        w->txtStockName->setText("ACME");
        for (QCheckBox *c : {w->Check1, w->Check2, w->Check3, w->Check4})
            c->setChecked(true);
        auto *edit = w->findChild<QLineEdit *>(box);
        tabTo(edit);
        edit->setText(value);
        tabTo(w->txtNote);
        if (refused) {
            QCOMPARE(app.dialogs.texts(), QStringList{" Please enter numerical value only."});
            QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
            QCOMPARE(edit->text(), "0");
            QCOMPARE(QApplication::focusWidget(), edit);
        } else {
            QVERIFY(app.dialogs.messages.isEmpty());
            QCOMPARE(edit->text(), value);
        }
        const QStringList boxes{"txtAlarm", "txtAlarm2", "txtAlarm3", "txtAlarm4"};
        if (const int i = boxes.indexOf(box); i >= 0)
            QCOMPARE(w->findChild<QCheckBox *>("Check" + QString::number(i + 1))->isChecked(), staysChecked);
    }

    void armingAnAlarm_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("armed");
        QTest::newRow("0 refused") << "0" << false;
        QTest::newRow("0.00 passes") << "0.00" << true;
    }
    void armingAnAlarm()
    {
        QFETCH(QString, value);
        QFETCH(bool, armed);
        TestApp app;
        frmNewStock *w = shownEditor();
        w->txtStockName->setText("ACME");
        w->txtAlarm3->setText(value);
        tabTo(w->Check3);
        w->Check3->setChecked(true);
        tabTo(w->txtNote);
        QCOMPARE(w->Check3->isChecked(), armed);
        if (armed) {
            QVERIFY(app.dialogs.messages.isEmpty());
        } else {
            QCOMPARE(app.dialogs.texts(), QStringList{"To enable Alarm, set it's value to more then zero:"});
            QCOMPARE(QApplication::focusWidget(), w->txtAlarm3);
        }
    }

    void focusGuardOnAFreshWindow()
    {
        TestApp app;
        frmNewStock *w = shownEditor();
        w->List1->hide();
        w->txtSymbol->setFocus(Qt::MouseFocusReason);
        QCOMPARE(app.dialogs.texts(), QStringList{kGuard});
        QCOMPARE(QApplication::focusWidget(), w->txtStockName);
        QVERIFY(!w->List1->isHidden());

        // With a name the boxes take the focus quietly; focus set by the
        // program never asks.
        app.dialogs.clear();
        w->txtStockName->setText("ACME");
        w->txtSymbol->setFocus(Qt::MouseFocusReason);
        w->txtStockName->clear();
        w->txtPrice->setFocus();
        QVERIFY(app.dialogs.messages.isEmpty());
    }

    void aNameNoFileCanHoldIsRefusedAloud_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inRefresh");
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
        frmNewStock *w = shownEditor();
        Press(w->cmdNew);
        w->txtStockName->setText(name);
        w->txtSymbol->setText("ESC");
        w->txtPrice->setText("12.5");
        w->txtNote->setPlainText("typed");
        {
            std::optional<RefreshGuard::Scope> refresh;
            if (inRefresh)
                refresh.emplace();
            Press(w->Command1);
        }
        // Nothing is written, inside the folder or beside it.
        QCOMPARE(filesUnder(app.folder()), QStringList{"Stocks/ACME"});
        if (inRefresh) {
            QVERIFY(app.dialogs.messages.isEmpty());
        } else {
            QCOMPARE(app.dialogs.texts(),
                     QStringList{" Stock Name can't be used as a file name. A name can't hold any of the "
                                 "characters / \\ * ? and can't be . or .."});
            QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::None);
            QCOMPARE(QApplication::focusWidget(), w->txtStockName);
        }
        // What was typed stays for the user to mend.
        QCOMPARE(w->txtStockName->text(), name);
        QCOMPARE(w->txtSymbol->text(), "ESC");
        QCOMPARE(w->txtPrice->text(), "12.5");
        QCOMPARE(w->txtNote->toPlainText(), "typed");
    }

    void listAndClickLoadTheStock()
    {
        TestApp app;
        addStock("ACME");
        frmNewStock *w = Forms::newStock();
        QCOMPARE(w->txtStockName->text(), "ACME"); // the load lists and loads the first
        QCOMPARE(w->txtSymbol->text(), "SYM");
        Press(w->cmdNew);
        QCOMPARE(w->buffer(), StockRecord());
        QVERIFY(w->List1->isHidden());
        Press(w->cmdList);
        QVERIFY(!w->List1->isHidden());
        QCOMPARE(w->txtPrice->text(), "10");
    }

    void deleteWithAnEmptyName()
    {
        TestApp app;
        addStock("ACME");
        frmNewStock *w = Forms::newStock();
        Press(w->cmdNew);
        Press(w->Command2);
        QCOMPARE(app.dialogs.texts(), QStringList{" Please select Stock Name "});
        QVERIFY(app.shell.trashed.isEmpty());
        QCOMPARE(w->txtStockName->text(), "ACME"); // "List" was pressed
    }

    void deleteMovesToTheTrashAndTheLastSwitchesTheAlarmOff()
    {
        TestApp app;
        addStock("ACME");
        addStock("BETA");
        frmMain *m = Forms::main();
        alarmSwitch().switchOn();
        m->AlarmTimer->start();
        AlarmState().checkTicks = 17;
        frmNewStock *w = Forms::newStock();
        // The switch's mirrors on the other windows must follow every way off.
        const QList<QPushButton *> mirrors = {w->Command10, Forms::details()->Command10,
                                               Forms::player()->Command10, Forms::config()->Command10};
        for (QPushButton *mirror : mirrors)
            QCOMPARE(mirror->text(), "Alarm is ON");

        w->txtStockName->setText("BETA");
        Press(w->cmdopenTT);
        Press(w->Command2);
        QCOMPARE(app.shell.trashed, QStringList{AppFolder::stocksFolder() + "/BETA"});
        QCOMPARE(w->List1->count(), 1);
        QCOMPARE(w->txtStockName->text(), "ACME"); // the first entry is loaded
        QCOMPARE(m->Command4->text(), "Alarm is ON");

        Press(w->Command2);
        QCOMPARE(w->List1->count(), 0);
        QCOMPARE(m->Command4->text(), "Alarm is off");
        for (QPushButton *mirror : mirrors)
            QCOMPARE(mirror->text(), "Alarm is off");
        QVERIFY(!m->AlarmTimer->isActive());
        QCOMPARE(AlarmState().checkTicks, 0);
    }

    void deleteOfANameWithoutFile()
    {
        TestApp app;
        frmNewStock *w = Forms::newStock();
        w->txtStockName->setText("GHOST");
        w->txtSymbol->setText("G");
        w->txtPrice->setText("5");
        Press(w->Command2);
        QCOMPARE(w->txtStockName->text(), QString());
        QCOMPARE(w->txtSymbol->text(), QString());
        QCOMPARE(w->txtPrice->text(), "0.00");
        QVERIFY(app.dialogs.messages.isEmpty());
    }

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
        frmMain *m = Forms::main();
        alarmSwitch().switchOn();
        frmNewStock *w = Forms::newStock();
        app.dialogs.answers.enqueue(answer);
        Press(w->Command9);
        QCOMPARE(app.dialogs.messages.size(), 1); // the trash's question only
        QCOMPARE(app.shell.trashed.size(), 3 - left);
        QCOMPARE(w->List1->count(), left);
        QCOMPARE(m->Command4->text(), left ? "Alarm is ON" : "Alarm is off");

        app.dialogs.clear();
        if (!left) {
            Press(w->Command9);
            QCOMPARE(app.dialogs.texts(), QStringList{"Stock List is Empty"});
        }
    }

    void hoverTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QString>("text");
        QTest::newRow("$ Increase armed")
            << "txtAlarm2" << true
            << "Alarm 4 status ready. To enable/disable all alarms in ready status, click on the main menu alarm on/off button ";
        QTest::newRow("$ Increase not armed")
            << "txtAlarm2" << false
            << "Alarm 4 status not ready: :  A dollar amount of your choosing above the Price Paid. To get this alarm in ready status enter some value and check on the alarm.";
        QTest::newRow("$ Decrease armed")
            << "txtAlarm" << true
            << "Alarm3 status ready. To enable/disable all alarms in ready status, click on the main menu alarm on/off button ";
        QTest::newRow("symbol") << "txtSymbol" << false
                                << "Enter stock symbol here. Symbol must be exact or Valquor can't retrieve the data";
    }
    void hoverTexts()
    {
        QFETCH(QString, control);
        QFETCH(bool, armed);
        QFETCH(QString, text);
        TestApp app;
        frmNewStock *w = Forms::newStock();
        w->Check1->setChecked(armed);
        w->Check2->setChecked(armed);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w->findChild<QWidget *>(control), &enter);
        QCOMPARE(w->lblhelp->text(), text);
    }

    void helpExitAndCloseBox()
    {
        TestApp app;
        frmNewStock *w = Forms::newStock();
        w->Image3_Click();
        QCOMPARE(app.shell.opened, QStringList{AppFolder::helpUrl("/help/valquor/editstocks.htm")});

        app.dialogs.answers.enqueue(MsgAnswer::No);
        QVERIFY(!endsProgram([&] { Press(w->Command11); }));
        QVERIFY(endsProgram([&] { Press(w->Command11); }));
        QCOMPARE(app.dialogs.texts(), (QStringList{"Exit Valquor?", "Exit Valquor?"}));
        QVERIFY(!QFileInfo::exists(app.path("MH.txt"))); // "Exit" writes no last-run record

        // The close box while the main window is hidden: No keeps the window,
        // Yes writes the record and ends.
        w->show();
        app.dialogs.answers.enqueue(MsgAnswer::No);
        QVERIFY(!endsProgram([&] { w->close(); }));
        QVERIFY(w->isVisible());
        QVERIFY(endsProgram([&] { w->close(); }));
        QVERIFY(QFileInfo::exists(app.path("MH.txt")));
    }

    void closeBoxWithTheMainWindowShownUnloads()
    {
        TestApp app;
        Forms::main()->show();
        frmNewStock *w = Forms::newStock();
        w->show();
        w->close();
        QVERIFY(app.dialogs.messages.isEmpty());
        QVERIFY(!Forms::newStockIfLoaded());
        QCOMPARE(Forms::main()->sbStatusBar->panelText(1), "Ready");
    }

    void mainMenuButtonUnloadsTheEditor()
    {
        TestApp app;
        frmNewStock *w = Forms::newStock();
        w->show();
        Press(w->Command3);
        QVERIFY(!Forms::newStockIfLoaded());
        QVERIFY(Forms::main()->isVisible());
    }
};

QTEST_MAIN(TestStockEditor)
#include "tst_stockeditor.moc"
