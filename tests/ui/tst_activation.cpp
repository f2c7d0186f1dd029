// A window's activation steps: they run when it is first shown and when the
// user comes to it from another Valquor window, never when the user merely
// returns from another program.
#include "TestSeams.h"

#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "sound/SoundWindow.h"
#include "splash/StartWindow.h"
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
            c.open = [] { return Forms::stockEditor(); };
            // Another stock chosen from the list: a load, nothing typed.
            c.change = [] {
                StockEditor *w = Forms::stockEditor();
                w->stockList->setCurrentRow(1);
                w->loadSelectedStock();
            };
            c.changeSurvived = [] {
                const StockEditor *w = Forms::stockEditor();
                return w->nameBox->text() == w->stockList->item(1)->text();
            };
        } else if (form == u"frmMain") {
            c.open = [] { return Forms::mainMenu(); };
            // Today's record with a mark in its banner: a rewrite loses it.
            c.change = [&app] {
                QVERIFY(LastRun::write(app.clock.today()));
                QByteArray record = app.readFile("MH.txt");
                app.writeFile("MH.txt", record.replace(0, record.indexOf('\r'), "kept"));
            };
            c.changeSurvived = [&app] { return app.readFile("MH.txt").startsWith("kept\r\n"); };
        } else {
            c.open = [] { return Forms::sound(); };
            c.change = [&app] {
                app.writeFile("bell.wav", "RIFF");
                Forms::sound()->soundFileBox->setText(app.path("bell.wav"));
                QFile::remove(app.path("bell.wav"));
            };
            c.changeSurvived = [] { return !Forms::sound()->soundFileBox->text().isEmpty(); };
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
        StartWindow *other = Forms::start();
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
        StockEditor *w = Forms::stockEditor();
        w->show();
        activate(w);
        // Hidden (a check of the alarm timer hides it) and shown again with
        // no other window active between.
        w->hide();
        Press(w->newButton);
        w->show();
        activate(w);
        QCOMPARE(w->nameBox->text(), "ACME");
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
        StockEditor *w = Forms::stockEditor();
        w->show();
        activate(w);
        // The folder's order decides which stock is the first.
        QCOMPARE(w->nameBox->text(), w->stockList->item(0)->text());
        const QString first = w->stockList->item(0)->text();
        const QString other = w->stockList->item(1)->text();
        w->stockList->setCurrentRow(1);
        w->loadSelectedStock();

        if (typing == u"new") {
            Press(w->newButton);
            QTest::keyClicks(w->nameBox, "Fresh");
            w->symbolBox->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w->symbolBox, "FRS");
            w->pricePaidBox->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w->pricePaidBox, "7.25");
        } else if (typing == u"edit") {
            w->trailingStopBox->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(w->trailingStopBox, "5");
            QTest::mouseClick(w->trailingStopOnBox, Qt::LeftButton);
            w->noteBox->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(w->noteBox, "sell in May ");
        }
        if (then == u"walk") {
            // What a refresh does to the open editor: set aside, walk every
            // stock through the boxes, put back.
            const StockEditor::UserEdits edits = w->setAsideEdits();
            for (const QString &name : {other, first}) {
                w->nameBox->setText(name);
                Press(w->loadStockButton);
            }
            w->putBackEdits(edits);
        }
        if (then == u"save")
            Press(w->saveButton);
        QVERIFY(app.dialogs.texts().isEmpty());
        const StockRecord before = w->buffer();
        QWidget *focus = w->focusWidget();
        const bool listShown = !w->stockList->isHidden();
        const QListWidgetItem *selected = w->stockList->currentItem();
        const QString selectedName = selected ? selected->text() : QString();

        SoundWindow *sound = Forms::sound();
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
            QCOMPARE(!w->stockList->isHidden(), listShown);
            selected = w->stockList->currentItem();
            QCOMPARE(selected ? selected->text() : QString(), selectedName);
        } else {
            QCOMPARE(w->stockList->currentRow(), 0);
            QCOMPARE(w->nameBox->text(), w->stockList->item(0)->text());
            QCOMPARE(w->symbolBox->text(), w->nameBox->text() == u"MID" ? "MID" : "SYM");
        }
        // The list is made anew either way.
        QVERIFY(!w->stockList->findItems("MID", Qt::MatchExactly).isEmpty());
        StockRecord chosen;
        QVERIFY(StockFile::read(other, &chosen));
        QCOMPARE(chosen.Note.contains("sell in May"), then == u"save");
    }
};

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
