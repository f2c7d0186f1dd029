/*
 * Tests the stock editor and stock file code against a temporary application folder supplied by
 * TestApp, driving the editor through its boxes and buttons and reading the resulting files back
 * as raw bytes. Each stock file is a fixed five-line banner followed by one line per StockRecord
 * field. The notes split over as many lines as they contain, and CRLF separates lines. The tests
 * cover the save and load round trip, which lines a partial or malformed file leaves untouched,
 * input checks that run only while the window is shown, the fifty-stock limit, names that are not
 * plain file names, and clearing every saved HIGH.
 */
#include "TestSeams.h"

#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "util/AppFolder.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QDir>
#include <QtTest>

namespace {

// Fixed header of every stock file; it ends with an empty line, so after split("\r\n") indexes 0
// to 4 are banner and the stock name sits at index 5.
const QByteArray kBanner = " This is Valquor file\r\n"
                           "Modifying, deleting or removing this file will start program malfunctions\r\n"
                           "For more information about this program\r\n"
                           "Connect to internet site: www.valquor.com\r\n"
                           "\r\n";

// Record whose fields and check states all differ from the defaults, so a field lost or swapped in
// a round trip shows in the comparison; check states use 0, 1 and 2.
StockRecord acme()
{
    StockRecord r;
    r.StockName = "ACME";
    r.Symbol = "ACM";
    r.PricePaid = "12.50";
    r.DollarDecrease = "2";
    r.DollarDecreaseOn = 1;
    r.DollarIncrease = "3.5";
    r.DollarIncreaseOn = 0;
    r.PercentDecrease = "10";
    r.PercentDecreaseOn = 1;
    r.PercentIncrease = "25";
    r.PercentIncreaseOn = 2;
    r.MaxHigh = "14.20";
    r.Note = "bought in May";
    return r;
}

// A stock file with the given lines after the banner.
QByteArray stockBytes(const QList<QByteArray> &fields)
{
    // Lines are joined with CRLF but nothing follows the last one, e.g. {"S","X","1"} gives the
    // banner then "S\r\nX\r\n1".
    QByteArray b = kBanner;
    for (int i = 0; i < fields.size(); ++i)
        b += fields.at(i) + (i + 1 < fields.size() ? "\r\n" : "");
    return b;
}

// Creates count files named S0, S1 and so on, each holding a name, symbol and price only, enough
// to count against the stock limit.
void fillStocks(TestApp &app, int count)
{
    for (int i = 0; i < count; ++i)
        app.writeFile("Stocks/S" + QString::number(i), stockBytes({"S", "X", "1"}));
}

} // namespace

// Each slot builds its own TestApp, so files and recorded dialogs never carry over between rows or
// tests.
class TestStockFiles : public QObject
{
    Q_OBJECT
private slots:
    // A note containing CRLF is written as two file lines and must come back joined, so the loaded
    // buffer equals the saved one exactly.
    void saveWritesTheFileAndLoadReadsItBack()
    {
        TestApp app;
        // An existing file makes the save count as an update, which keeps the buffer's HIGH of
        // 14.20 instead of resetting it to 0.
        app.writeFile("Stocks/ACME", "older version"); // keeps its HIGH
        StockEditor *w = Forms::stockEditor();
        StockRecord r = acme();
        r.Note = "line a\r\nline b";
        w->setBuffer(r);
        Press(w->saveButton);
        QCOMPARE(app.readFile("Stocks/ACME"),
                 stockBytes({"ACME", "ACM", "12.50", "2", "1", "3.5", "0", "10", "1", "25", "2",
                             "14.20", "line a", "line b"}));

        // Blanking the buffer first means the comparison below proves that the load filled every
        // field.
        w->setBuffer(StockRecord());
        w->nameBox->setText("ACME");
        Press(w->loadStockButton);
        QCOMPARE(w->buffer(), r);
    }

    // A saved HIGH is 14.20 only when the file already exists and the clear-HIGH box is unticked;
    // ticking the box or saving a new stock writes 0.
    void highOnSave_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("check5");
        QTest::addColumn<QString>("line17");
        QTest::newRow("existing keeps the HIGH") << true << false << "14.20";
        QTest::newRow("existing, clear HIGH ticked") << true << true << "0";
        QTest::newRow("new stock starts at 0") << false << false << "0";
    }
    void highOnSave()
    {
        QFETCH(bool, existing);
        QFETCH(bool, check5);
        QFETCH(QString, line17);
        TestApp app;
        if (existing)
            app.writeFile("Stocks/ACME", "old");
        StockEditor *w = Forms::stockEditor();
        w->setBuffer(acme());
        w->clearHighBox->setChecked(check5);
        Press(w->saveButton);
        // Index 16 is the twelfth field after the five banner lines, the HIGH; the label must show
        // the value that was written.
        QCOMPARE(QString::fromLatin1(app.readFile("Stocks/ACME")).split("\r\n").value(16), line17);
        QCOMPARE(w->highLabel->text(), line17);
    }

    void tolerantReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected"); // name..note, check states as numbers
        const QStringList before{"OLD", "O", "9", "9", "1", "9", "1", "9", "1", "9", "1", "9", "n"};
        // A file that stops after its seventh field leaves the remaining six fields, text and
        // check states alike, holding the last line read, "1".
        QTest::newRow("ends after line 12")
            << stockBytes({"T", "TS", "5", "1", "0", "2", "1"})
            << QStringList{"T", "TS", "5", "1", "0", "2", "1", "1", "1", "1", "1", "1", "1"};
        // A trailing CRLF after the note is dropped rather than becoming a second, empty note
        // line.
        QTest::newRow("line end after the note")
            << stockBytes({"T", "TS", "5", "1", "0", "2", "1", "3", "0", "4", "0", "7", "note\r\n"})
            << QStringList{"T", "TS", "5", "1", "0", "2", "1", "3", "0", "4", "0", "7", "note"};
        // An empty last line gives an empty note instead of keeping the record's previous "n".
        QTest::newRow("empty note")
            << stockBytes({"T", "TS", "5", "1", "0", "2", "1", "3", "0", "4", "0", "7", ""})
            << QStringList{"T", "TS", "5", "1", "0", "2", "1", "3", "0", "4", "0", "7", ""};
        // Only 0, 1 and 2 are taken as check states: "x", "3" and "-1" leave the previous state 1,
        // while "2" is stored.
        QTest::newRow("bad check lines keep the boxes")
            << stockBytes({"T", "TS", "5", "1", "x", "2", "3", "3", "-1", "4", "2", "7", "n"})
            << QStringList{"T", "TS", "5", "1", "1", "2", "1", "3", "1", "4", "2", "7", "n"};
        // LF-only files read the same way, and the first five lines are skipped whatever they
        // contain.
        QTest::newRow("LF only")
            << QByteArray(" b\n2\n3\n4\n\nT\nTS\n5\n1\n0\n2\n1\n3\n0\n4\n0\n7\nn")
            << QStringList{"T", "TS", "5", "1", "0", "2", "1", "3", "0", "4", "0", "7", "n"};
        // Banner only and zero bytes both give empty text fields with every check state 1.
        QTest::newRow("banner only") << kBanner
                                     << QStringList{"", "", "", "", "1", "", "1", "", "1", "", "1", "", ""};
        QTest::newRow("empty file") << QByteArray()
                                    << QStringList{"", "", "", "", "1", "", "1", "", "1", "", "1", "", ""};
        // Field bytes are converted with fromLocal8Bit, and an embedded NUL stays in the name.
        QTest::newRow("binary")
            << stockBytes({QByteArray("T\0x", 3), "\xff\xfe", "5", "1", "0", "2", "1", "3", "0", "4", "0", "7", "n"})
            << QStringList{QString("T") + QChar(0) + "x", QString::fromLocal8Bit("\xff\xfe"), "5", "1", "0",
                           "2", "1", "3", "0", "4", "0", "7", "n"};
    }
    void tolerantReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        TestApp app;
        app.writeFile("Stocks/T", bytes);
        // Every text field starts as "9" or "n" and every check as 1, so the expected lists show
        // which values the read replaced.
        StockRecord r{"OLD", "O", "9", "9", 1, "9", 1, "9", 1, "9", 1, "9", "n"};
        QVERIFY(StockFile::read("T", &r));
        const QStringList got{r.StockName, r.Symbol, r.PricePaid, r.DollarDecrease,
                              QString::number(r.DollarDecreaseOn), r.DollarIncrease,
                              QString::number(r.DollarIncreaseOn), r.PercentDecrease,
                              QString::number(r.PercentDecreaseOn), r.PercentIncrease,
                              QString::number(r.PercentIncreaseOn), r.MaxHigh, r.Note};
        QCOMPARE(got, expected);
    }

    // Loading an unknown name clears the name and symbol, resets the price to "0.00" and
    // DollarDecrease to "0", leaves the other fields alone, and still creates the Stocks folder.
    void loadOfAMissingStockEmptiesNameAndSymbol()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        StockRecord r = acme();
        r.StockName = "GONE";
        w->setBuffer(r);
        Press(w->loadStockButton);
        StockRecord expected = r;
        expected.StockName.clear();
        expected.Symbol.clear();
        expected.PricePaid = "0.00";
        expected.DollarDecrease = "0";
        QCOMPARE(w->buffer(), expected);
        QVERIFY(QFileInfo(app.path("Stocks")).isDir());
    }

    // A price must be a number above zero written with a leading digit: "0.5" and "12" pass, while
    // ".5", "0", "0.00" and "-3" get the same refusal text. Each row has one fault, and focus
    // moves to its box.
    void saveChecksWhileShown_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::newRow("0.5 accepted") << false << "ACME" << "ACM" << "0.5" << "" << "";
        QTest::newRow("12 accepted") << false << "ACME" << "ACM" << "12" << "" << "";
        QTest::newRow(".5 refused") << false << "ACME" << "ACM" << ".5"
                                    << " Stock Price can't be empty or less then zero" << "pricePaidBox";
        QTest::newRow("0.00 refused") << false << "ACME" << "ACM" << "0.00"
                                      << " Stock Price can't be empty or less then zero" << "pricePaidBox";
        QTest::newRow("0 refused") << false << "ACME" << "ACM" << "0"
                                   << " Stock Price can't be empty or less then zero" << "pricePaidBox";
        QTest::newRow("-3 refused") << false << "ACME" << "ACM" << "-3"
                                    << " Stock Price can't be empty or less then zero" << "pricePaidBox";
        QTest::newRow("no price") << false << "ACME" << "ACM" << ""
                                  << " Stock Price can't be empty" << "pricePaidBox";
        QTest::newRow("no symbol") << false << "ACME" << "" << "5"
                                   << " Stock Symbol can't be empty" << "symbolBox";
        QTest::newRow("no name") << false << "" << "ACM" << "5"
                                 << " Stock Name can't be empty" << "nameBox";
        QTest::newRow("minimised still checks") << true << "ACME" << "ACM" << "0.00"
                                                << " Stock Price can't be empty or less then zero" << "pricePaidBox";
    }
    void saveChecksWhileShown()
    {
        QFETCH(bool, minimised);
        QFETCH(QString, name);
        QFETCH(QString, symbol);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        // A minimised window still counts as shown, so its save runs the same checks.
        minimised ? w->showMinimized() : w->show();
        // A minimised window may never be exposed, so the wait result is ignored for that row.
        QVERIFY(QTest::qWaitForWindowExposed(w) || minimised);
        w->nameBox->setText(name);
        w->symbolBox->setText(symbol);
        w->pricePaidBox->setText(price);
        Press(w->saveButton);
        if (message.isEmpty()) {
            QVERIFY(app.dialogs.messages.isEmpty());
            QVERIFY(QFileInfo::exists(app.path("Stocks/" + name)));
            return;
        }
        // Each refusal shows exactly one message, titled Valquor, and creates no file.
        QCOMPARE(app.dialogs.texts(), QStringList{message});
        QCOMPARE(app.dialogs.messages.first().title, QString("Valquor"));
        QVERIFY(!QFileInfo::exists(app.path("Stocks/ACME")));
        // The focus change may arrive after the press returns, so QTRY polls; it is skipped when
        // minimised because a minimised window takes no focus.
        if (!minimised)
            QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }

    // A save from an editor that was never shown skips the checks and writes the refused price
    // "0.00" as entered.
    void hiddenWindowSavesWithoutChecks()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        w->nameBox->setText("ACME");
        w->pricePaidBox->setText("0.00");
        w->noteBox->setPlainText("0");
        w->trailingStopBox->clear();
        Press(w->saveButton);
        QVERIFY(app.dialogs.messages.isEmpty());
        const QStringList lines = QString::fromLatin1(app.readFile("Stocks/ACME")).split("\r\n");
        // 18 lines means the five banner lines plus thirteen field lines, so the note written here
        // takes one line.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.value(7), "0.00");
        QCOMPARE(lines.value(12), "0");
        QCOMPARE(lines.value(17), "New Stock");
    }

    // 49 generated files plus ACME make 50. A save under a new name is then dropped without any
    // message, while rewriting the existing ACME still succeeds.
    void fiftyStockLimitOnSave()
    {
        TestApp app;
        fillStocks(app, 49);
        app.writeFile("Stocks/ACME", "old");
        StockEditor *w = Forms::stockEditor();
        w->setBuffer(acme());
        w->nameBox->setText("NEW51");
        Press(w->saveButton);
        QVERIFY(!QFileInfo::exists(app.path("Stocks/NEW51")));
        QVERIFY(app.dialogs.messages.isEmpty());

        w->setBuffer(acme());
        Press(w->saveButton);
        QVERIFY(app.readFile("Stocks/ACME").startsWith(kBanner));
    }

    // Each name either has a path separator, is a dot name or holds a wildcard; none may create,
    // overwrite or read any file.
    void namesThatAreNoPlainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../escape";
        QTest::newRow("sub-folder") << "sub/x";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("star") << "*";
        QTest::newRow("question mark") << "S?";
        QTest::newRow("backslash") << "a\\b";
    }
    void namesThatAreNoPlainFileName()
    {
        QFETCH(QString, name);
        TestApp app;
        fillStocks(app, 2);
        QDir().mkpath(app.path("Stocks/sub"));
        // The list of files under the folder is taken before the save, so the comparison proves no
        // file was added or removed anywhere, including in the sub-folder.
        const QStringList before = filesUnder(app.folder());
        StockEditor *w = Forms::stockEditor();
        StockRecord r = acme();
        r.StockName = name;
        w->setBuffer(r);
        Press(w->saveButton);
        QCOMPARE(filesUnder(app.folder()), before);
        QVERIFY(app.readFile("Stocks/S0").startsWith(kBanner));

        // Loading such a name never reads another stock's file.
        Press(w->loadStockButton);
        // The load behaves as for a missing stock, clearing the name and resetting the price, even
        // when a wildcard would match S0 or S1.
        QCOMPARE(w->nameBox->text(), QString());
        QCOMPARE(w->pricePaidBox->text(), "0.00");
        QVERIFY(!StockFile::write(r));
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        TestApp app;
        // The longest name a file may have: its replacement's temporary file
        // cannot be created, so the write fails.
        StockRecord r = acme();
        r.StockName = QString(255, u'L');
        app.writeFile("Stocks/" + r.StockName, "old content");
        // The write reports failure, and the old bytes must survive unchanged.
        QVERIFY(!StockFile::write(r));
        QCOMPARE(app.readFile("Stocks/" + r.StockName), QByteArray("old content"));
    }

    // Up to 50 files are accepted and 51 end the program; a count of -1 writes no stock files at
    // all.
    void checkStockLimit_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("ends");
        QTest::newRow("no folder") << -1 << false;
        QTest::newRow("50") << 50 << false;
        QTest::newRow("51") << 51 << true;
    }
    void checkStockLimit()
    {
        QFETCH(int, files);
        QFETCH(bool, ends);
        TestApp app;
        if (files >= 0)
            fillStocks(app, files);
        // The sub-folder sits inside Stocks, so for 51 the count is of files only.
        QDir().mkpath(app.path("Stocks/sub.folder")); // folders do not count
        // endsProgram reports whether the call requested an end, and exactly one end request must
        // be recorded.
        QCOMPARE(endsProgram([] { CheckStockLimit(); }), ends);
        QCOMPARE(app.end.calls, ends ? 1 : 0);
        if (ends) {
            QCOMPARE(app.dialogs.texts(),
                     QStringList{"You have more than 50 stock files in your stock folder. Stocks limitation "
                                 "is 50. Please remove extra files and restart application"});
            QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Information);
        } else {
            QVERIFY(app.dialogs.messages.isEmpty());
        }
    }

    // On a hidden editor the clear runs without asking, sets each stock's HIGH to "0" and keeps
    // its other fields. It then restores the editor to the menu status, enabled, with both stocks
    // listed.
    void clearAllHighsOnAHiddenWindow()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        for (const char *name : {"ACME", "BETA"}) {
            StockRecord r = acme();
            r.StockName = name;
            r.MaxHigh = "99";
            // Writing through StockFile bypasses the editor's checks, so the clear must also
            // accept records that a shown save would refuse.
            r.PricePaid = "0.00"; // would be refused by a shown window
            QVERIFY(StockFile::write(r));
        }
        Press(w->clearAllHighsButton);
        QVERIFY(app.dialogs.messages.isEmpty());
        for (const char *name : {"ACME", "BETA"}) {
            StockRecord r;
            QVERIFY(StockFile::read(name, &r));
            QCOMPARE(r.MaxHigh, "0");
            QCOMPARE(r.Note, "bought in May");
        }
        QCOMPARE(w->statusPanels->panelText(1), "Edit Stocks Menu");
        QVERIFY(w->isEnabled());
        QVERIFY(!w->stockList->isHidden());
        QCOMPARE(w->stockList->count(), 2);
    }

    // A shown editor asks a Yes/No question first, an empty folder only reports that the list is
    // empty, and a missing folder shows nothing and stays missing. An empty expected high means no
    // file is checked.
    void clearAllHighsQuestionsAndEmptyFolders_data()
    {
        QTest::addColumn<int>("stocks"); // -1: no Stocks folder
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("high"); // ACME's HIGH afterwards
        QTest::newRow("shown, answered No") << 1 << true << QStringList{"Set all Stocks HIGH to Zero?"} << "14.20";
        QTest::newRow("shown, answered Yes") << 1 << true << QStringList{"Set all Stocks HIGH to Zero?"} << "0";
        QTest::newRow("empty folder") << 0 << false << QStringList{"Your Stock List is empty"} << "";
        QTest::newRow("no folder") << -1 << false << QStringList() << "";
    }
    void clearAllHighsQuestionsAndEmptyFolders()
    {
        QFETCH(int, stocks);
        QFETCH(bool, shown);
        QFETCH(QStringList, messages);
        QFETCH(QString, high);
        TestApp app;
        if (stocks > 0)
            QVERIFY(StockFile::write(acme()));
        if (stocks == 0)
            QDir().mkpath(app.path("Stocks"));
        StockEditor *w = Forms::stockEditor();
        if (shown)
            w->show();
        // One answer is queued for every row; it is used only where a question is asked, and only
        // the "No" row answers No.
        app.dialogs.answers.enqueue(QTest::currentDataTag() == QByteArray("shown, answered No") ? MsgAnswer::No
                                                                                              : MsgAnswer::Yes);
        Press(w->clearAllHighsButton);
        QCOMPARE(app.dialogs.texts(), messages);
        if (!messages.isEmpty() && messages.first().startsWith("Set"))
            QCOMPARE(app.dialogs.messages.first().buttons, MsgButtons::YesNo);
        QVERIFY(w->isEnabled());
        if (!high.isEmpty()) {
            StockRecord r;
            QVERIFY(StockFile::read("ACME", &r));
            QCOMPARE(r.MaxHigh, high);
        }
        // Clearing HIGHs must not create the Stocks folder when it was absent.
        QCOMPARE(QFileInfo::exists(app.path("Stocks")), stocks >= 0);
    }
};

QTEST_MAIN(TestStockFiles)
#include "tst_stockfiles.moc"
