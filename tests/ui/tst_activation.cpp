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
            c.open = [] { return Forms::newStock(); };
            c.change = [] {
                frmNewStock *w = Forms::newStock();
                Press(w->cmdNew);
                w->txtStockName->setText("Typed Name");
                w->txtPrice->setText("7.25");
            };
            c.changeSurvived = [] {
                frmNewStock *w = Forms::newStock();
                return w->txtStockName->text() == u"Typed Name" && w->txtPrice->text() == u"7.25";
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
};

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
