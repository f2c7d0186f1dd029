// A window's activation steps: they run when it is first shown and when the
// user comes to it from another Valquor window, never when the user merely
// returns from another program.
#include "TestSeams.h"

#include "menu/frmMain.h"
#include "portfolio/StockFile.h"
#include "portfolio/frmNewStock.h"
#include "sound/frmPlayer.h"
#include "splash/frmSplash.h"
#include "state/LastRun.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QtTest>

namespace {

void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    QVERIFY(w->isActiveWindow());
}

// The user switches to another program and back: the program has no active
// window in between.
void leaveTheProgramAndComeBack(QWidget *w)
{
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!w->isActiveWindow());
    activate(w);
}

// Each window with activation steps, a change they undo, and whether the
// change is still there.
struct Case
{
    std::function<FormBase *()> open;
    std::function<void()> change;
    std::function<bool()> changeSurvived;
};

} // namespace

class TestActivation : public QObject
{
    Q_OBJECT
private slots:
    void onlyAVisitFromAnotherWindowRunsTheSteps_data()
    {
        QTest::addColumn<QString>("form");
        // The editor lists and loads the first stock again; the main menu
        // writes the last-run record; the sound window drops a sound file
        // that has gone.
        QTest::newRow("stock editor") << "frmNewStock";
        QTest::newRow("main menu") << "frmMain";
        QTest::newRow("sound window") << "frmPlayer";
    }
    void onlyAVisitFromAnotherWindowRunsTheSteps()
    {
        QFETCH(QString, form);
        TestApp app;
        StockRecord stored;
        stored.StockName = "ACME";
        stored.Symbol = "ACM";
        stored.PricePaid = "10";
        QVERIFY(StockFile::write(stored));

        Case c;
        if (form == u"frmNewStock") {
            stored.StockName = "ZED";
            QVERIFY(StockFile::write(stored));
            c.open = [] { return Forms::newStock(); };
            // Another stock chosen from the list: a load, nothing typed.
            c.change = [] {
                frmNewStock *w = Forms::newStock();
                w->List1->setCurrentRow(1);
                w->List1_Click();
            };
            c.changeSurvived = [] {
                const frmNewStock *w = Forms::newStock();
                return w->txtStockName->text() == w->List1->item(1)->text();
            };
        } else if (form == u"frmMain") {
            c.open = [] { return Forms::main(); };
            // Today's record with a mark in its banner: a rewrite loses it.
            c.change = [&app] {
                QVERIFY(LastRun::write(app.clock.today()));
                QByteArray record = app.readFile("MH.txt");
                app.writeFile("MH.txt", record.replace(0, record.indexOf('\r'), "kept"));
            };
            c.changeSurvived = [&app] { return app.readFile("MH.txt").startsWith("kept\r\n"); };
        } else {
            c.open = [] { return Forms::player(); };
            c.change = [&app] {
                app.writeFile("bell.wav", "RIFF");
                Forms::player()->textFile->setText(app.path("bell.wav"));
                QFile::remove(app.path("bell.wav"));
            };
            c.changeSurvived = [] { return !Forms::player()->textFile->text().isEmpty(); };
        }

        // First shown: the steps run.
        FormBase *w = c.open();
        c.change();
        w->show();
        activate(w);
        QVERIFY(!c.changeSurvived());

        // Back from another program: nothing is redone.
        c.change();
        leaveTheProgramAndComeBack(w);
        QVERIFY(c.changeSurvived());
        leaveTheProgramAndComeBack(w);
        QVERIFY(c.changeSurvived());

        // Back from another Valquor window: the steps run.
        frmSplash *other = Forms::splash();
        other->show();
        activate(other);
        activate(w);
        QVERIFY(!c.changeSurvived());
    }

    void aWindowShownAgainRunsTheSteps()
    {
        TestApp app;
        StockRecord stored;
        stored.StockName = "ACME";
        stored.Symbol = "ACM";
        QVERIFY(StockFile::write(stored));
        frmNewStock *w = Forms::newStock();
        w->show();
        activate(w);
        // Hidden (a check of the alarm timer hides it) and shown again with
        // no other window active between.
        w->hide();
        Press(w->cmdNew);
        w->show();
        activate(w);
        QCOMPARE(w->txtStockName->text(), "ACME");
    }

    // The user types in the editor, an alarm brings up the sound window, the
    // user comes back: what was typed and not saved is still there.
    void theEditorKeepsWhatWasTypedAndNotSaved_data()
    {
        QTest::addColumn<QString>("typing");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("kept");
        QTest::newRow("edits to a stock") << "edit" << "" << true;
        QTest::newRow("a new stock") << "new" << "" << true;
        QTest::newRow("edits, then a refresh's walk") << "edit" << "walk" << true;
        QTest::newRow("edits saved") << "edit" << "save" << false;
        QTest::newRow("a stock only chosen") << "none" << "" << false;
        QTest::newRow("a stock chosen, then a refresh's walk") << "none" << "walk" << false;
    }
    void theEditorKeepsWhatWasTypedAndNotSaved()
    {
        QFETCH(QString, typing);
        QFETCH(QString, then);
        QFETCH(bool, kept);
        TestApp app;
        for (const char *name : {"ACME", "ZED"}) {
            StockRecord r;
            r.StockName = name;
            r.Symbol = "SYM";
            r.PricePaid = "10";
            QVERIFY(StockFile::write(r));
        }
        frmNewStock *w = Forms::newStock();
        w->show();
        activate(w);
        // The folder's order decides which stock is the first.
        QCOMPARE(w->txtStockName->text(), w->List1->item(0)->text());
        const QString first = w->List1->item(0)->text();
        const QString other = w->List1->item(1)->text();
        w->List1->setCurrentRow(1);
        w->List1_Click();

        if (typing == u"new") {
            Press(w->cmdNew);
            QTest::keyClicks(w->txtStockName, "Fresh");
            w->txtSymbol->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w->txtSymbol, "FRS");
            w->txtPrice->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w->txtPrice, "7.25");
        } else if (typing == u"edit") {
            w->txtAlarm3->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(w->txtAlarm3, "5");
            QTest::mouseClick(w->Check3, Qt::LeftButton);
            w->txtNote->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(w->txtNote, "sell in May ");
        }
        if (then == u"walk") {
            // What a refresh does to the open editor: set aside, walk every
            // stock through the boxes, put back.
            const frmNewStock::UserEdits edits = w->setAsideEdits();
            for (const QString &name : {other, first}) {
                w->txtStockName->setText(name);
                Press(w->cmdopenTT);
            }
            w->putBackEdits(edits);
        }
        if (then == u"save")
            Press(w->Command1);
        QVERIFY(app.dialogs.texts().isEmpty());
        const StockRecord before = w->buffer();
        QWidget *focus = w->focusWidget();
        const bool listShown = !w->List1->isHidden();
        const QListWidgetItem *selected = w->List1->currentItem();
        const QString selectedName = selected ? selected->text() : QString();

        frmPlayer *sound = Forms::player();
        sound->show();
        activate(sound);
        StockRecord added;
        added.StockName = "MID";
        added.Symbol = "MID";
        QVERIFY(StockFile::write(added));
        activate(w);

        if (kept) {
            QCOMPARE(w->buffer(), before);
            QCOMPARE(w->focusWidget(), focus);
            QCOMPARE(!w->List1->isHidden(), listShown);
            selected = w->List1->currentItem();
            QCOMPARE(selected ? selected->text() : QString(), selectedName);
        } else {
            QCOMPARE(w->List1->currentRow(), 0);
            QCOMPARE(w->txtStockName->text(), w->List1->item(0)->text());
            QCOMPARE(w->txtSymbol->text(), w->txtStockName->text() == u"MID" ? "MID" : "SYM");
        }
        // The list is made anew either way.
        QVERIFY(!w->List1->findItems("MID", Qt::MatchExactly).isEmpty());
        StockRecord chosen;
        QVERIFY(StockFile::read(other, &chosen));
        QCOMPARE(chosen.Note.contains("sell in May"), then == u"save");
    }
};

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
