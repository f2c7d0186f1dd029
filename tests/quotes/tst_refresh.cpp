// The refresh against the loopback quote service: rows, HIGHs, counters,
// indicators and the two alarm texts.
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "state/AlarmState.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"
#include "util/FileHelpers.h"
#include "util/IniFile.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QTimeZone>
#include <QAccessible>
#include <QtTest>

namespace {

StockRecord stock(const QString &name, const QString &symbol, const QString &paid, const QString &high)
{
    StockRecord r;
    r.StockName = name;
    r.Symbol = symbol;
    r.PricePaid = paid;
    r.MaxHigh = high;
    return r;
}

QString lineOf(const QByteArray &file, int line)
{
    return QString::fromLocal8Bit(file).split(QStringLiteral("\r\n")).value(line - 1);
}

QTreeWidgetItem *rowNamed(DetailsWindow *d, const QString &name)
{
    for (int i = 0; i < d->spreadsheet->topLevelItemCount(); ++i)
        if (d->spreadsheet->topLevelItem(i)->text(0) == name)
            return d->spreadsheet->topLevelItem(i);
    return nullptr;
}

const QByteArray kPrices =
    "\"ACME\",8.00,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,10.20,7.90,7.95,8.05,1234567\r\n"
    "\"BETA\",50.00,\"12/11/2026\",\"4:00pm\",+1.00,\"+2.04%\",49.00,99,48.50,49.90,50.10,900\r\n"
    "\"NOLT\",N/A,\"12/11/2026\",\"4:00pm\",N/A,N/A,N/A,5.00,N/A,N/A,N/A,N/A\r\n";

// A chart answer of the shape Yahoo sends, trading on 12/11/2026 at 4 pm
// New York time.
QByteArray yahooChart(const char *symbol, double last, double previous, double open, double high, double low,
                      qint64 volume)
{
    const qint64 at = QDateTime(QDate(2026, 12, 11), QTime(16, 0), QTimeZone("America/New_York")).toSecsSinceEpoch();
    return QStringLiteral(R"({"chart":{"result":[{"meta":{"currency":"USD","symbol":"%1","exchangeTimezoneName":"America/New_York","gmtoffset":-18000,"regularMarketTime":%2,"regularMarketPrice":%3,"chartPreviousClose":%4,"regularMarketDayHigh":%5,"regularMarketDayLow":%6,"regularMarketVolume":%7},"indicators":{"quote":[{"open":[%8]}]}}],"error":null}})")
        .arg(QLatin1String(symbol)).arg(at).arg(last).arg(previous).arg(high).arg(low).arg(volume).arg(open)
        .toUtf8();
}

} // namespace

class TestRefresh : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestApp> app;
    std::unique_ptr<BlockingHttpClient> http;

private slots:
    void init()
    {
        app = std::make_unique<TestApp>();
        http = std::make_unique<BlockingHttpClient>();
        http->timeoutMs = 3000;
        setHttpClient(http.get());
    }
    void cleanup()
    {
        app.reset();
        http.reset();
    }

    // The rows of an earlier refresh go with the last stock file.
    void noStocks()
    {
        AlarmState().alarmText = QStringLiteral("old");
        DetailsWindow *d = Forms::details();
        QTreeWidgetItem *old = d->addRow({QStringLiteral("Gone")});
        d->setCellColor(old, 1, DetailsWindow::kRed);
        d->setRowToolTip(old, QStringLiteral("ALARM 3: Stock Gone"));
        Press(d->refreshButton);
        QCOMPARE(d->spreadsheet->topLevelItemCount(), 0);
        QVERIFY(!d->spreadsheet->isHidden());
        QVERIFY(!d->refreshButton->isHidden());
        QVERIFY(d->completenessIndicator->isHidden());
        QVERIFY(d->connectionIndicator->isHidden());
        QVERIFY(AlarmState().alarmText.isEmpty());
        QVERIFY(AlarmState().soundAlarmText.isEmpty());
        QVERIFY(QFileInfo(AppFolder::stocksFolder()).isDir());
    }

    // Three stocks: one raises its HIGH and fires two alarms, one keeps its
    // HIGH and has no alarm armed, one gets no quote at all.
    void walk()
    {
        QuotedServer server(app->folder(), kPrices);
        QVERIFY(server.isRunning());

        StockRecord acme = stock(QStringLiteral("ACME"), QStringLiteral("ACME"), QStringLiteral("10"), QStringLiteral("9.80"));
        acme.DollarDecrease = QStringLiteral("2");
        acme.DollarDecreaseOn = 1;
        acme.PercentDecrease = QStringLiteral("15");
        acme.PercentDecreaseOn = 1;
        acme.DollarIncrease = QStringLiteral("1");
        acme.DollarIncreaseOn = 0; // not armed: "OFF"
        QVERIFY(StockFile::write(acme));
        QVERIFY(StockFile::write(stock(QStringLiteral("BETA"), QStringLiteral("BETA"), QStringLiteral("40"), QStringLiteral("100"))));
        // Line 6 differs from the file name: the row shows line 6; the HIGH
        // save writes the file under its own name.
        StockRecord gamma = stock(QStringLiteral("GAMA"), QStringLiteral("GAMA"), QStringLiteral("3"), QStringLiteral("2.5"));
        QVERIFY(StockFile::write(gamma));
        QByteArray gammaFile = app->readFile(QStringLiteral("Stocks/GAMA"));
        gammaFile.replace("\r\nGAMA\r\n", "\r\nGamma Inc\r\n");
        app->writeFile(QStringLiteral("Stocks/GAMA"), gammaFile);

        DetailsWindow *d = Forms::details();
        Press(d->refreshButton);

        QCOMPARE(d->spreadsheet->topLevelItemCount(), 3);
        QTreeWidgetItem *a = rowNamed(d, QStringLiteral("ACME"));
        QTreeWidgetItem *b = rowNamed(d, QStringLiteral("BETA"));
        QTreeWidgetItem *g = rowNamed(d, QStringLiteral("Gamma Inc"));
        QVERIFY(a && b && g);

        const QStringList acmeRow{"ACME", "8.00", "12/11/2026", "4:00pm", "-0.50", "-5.88%", "7.95", "8.05",
                                  "8.40", "10.20", "7.90", QLocale().toString(1234567), "10", "10.20",
                                  "2", "OFF", "15", "OFF"};
        for (int c = 0; c < 18; ++c)
            QCOMPARE(a->text(c), acmeRow[c]);
        // HIGH raised and stored on line 17; kept when the day high is lower.
        QCOMPARE(lineOf(app->readFile(QStringLiteral("Stocks/ACME")), 17), QStringLiteral("10.20"));
        QCOMPARE(b->text(13), QStringLiteral("100"));
        QCOMPARE(lineOf(app->readFile(QStringLiteral("Stocks/BETA")), 17), QStringLiteral("100"));
        // No quote: initial values, HIGH "N/A" shown, the stored HIGH kept.
        QCOMPARE(g->text(1), QStringLiteral("0.00"));
        QCOMPARE(g->text(9), QStringLiteral("N/A"));
        QCOMPARE(g->text(13), QStringLiteral("N/A"));
        const QByteArray gammaAfter = app->readFile(QStringLiteral("Stocks/GAMA"));
        QCOMPARE(lineOf(gammaAfter, 6), QStringLiteral("GAMA"));
        QCOMPARE(lineOf(gammaAfter, 17), QStringLiteral("2.5"));

        const QString m3 = QStringLiteral("ALARM 3: Stock ACME last trade ($ 8.00 ) is same or less then $8");
        const QString m1 = QStringLiteral("ALARM 1: Stock ACME last trade ($ 8.00 ) decrees same or more then 15 % from it's HIGH ($ 10.20)");
        QCOMPARE(AlarmState().alarmText, QStringLiteral("\r\n</p>") + m3 + QStringLiteral("\r\n</p>") + m1);
        QCOMPARE(AlarmState().soundAlarmText, QStringLiteral("\r\n\r\n") + m3 + QStringLiteral("\r\n\r\n") + m1);

        // Colours: red text up to column 14, magenta on the fired alarms.
        QCOMPARE(DetailsWindow::cellColor(a, 1), DetailsWindow::kRed);
        QCOMPARE(DetailsWindow::cellColor(a, 14), DetailsWindow::kRed);
        QCOMPARE(DetailsWindow::cellColor(a, 15), DetailsWindow::kMagenta);
        QCOMPARE(DetailsWindow::cellColor(a, 16), 0u);
        QCOMPARE(DetailsWindow::cellColor(a, 17), DetailsWindow::kMagenta);
        QCOMPARE(a->toolTip(0), m1);
        QCOMPARE(DetailsWindow::cellColor(b, 1), 0u);
        QVERIFY(b->toolTip(0).isEmpty());

        // Counters and indicators.
        QCOMPARE(d->quoteCounts.complete, 2);
        QCOMPARE(d->quoteCounts.incomplete, 1);
        QCOMPARE(d->quoteCounts.withLastTrade, 2);
        QCOMPARE(d->completenessIndicator->toolTip(),
                 QStringLiteral("1 stock(s) not receiving complete information. 2 stock(s) receiving complete information."));
        QCOMPARE(d->connectionIndicator->toolTip(), QStringLiteral("CONNECTED TO INTERNET AND RECEIVING STOCK INFORMATION"));
        // The same in words a screen reader speaks as the indicators' names.
        QCOMPARE(QAccessible::queryAccessibleInterface(d->completenessIndicator)->text(QAccessible::Name),
                 QStringLiteral("Stock information: 2 of 3 complete"));
        QCOMPARE(QAccessible::queryAccessibleInterface(d->connectionIndicator)->text(QAccessible::Name),
                 QStringLiteral("Internet connection: connected"));
        QVERIFY(!d->completenessIndicator->isHidden());
        QCOMPARE(d->statusPanels->panelText(1), QStringLiteral("Showing Stock Details"));
        QVERIFY(!Forms::stockEditor()->isVisible());
        QVERIFY(app->dialogs.messages.isEmpty());
        // One connection carried the whole walk.
        QCOMPARE(server.connections(), 1);
    }

    // "Clear HIGH when saving" is for the user's own Save: the refresh
    // stores the HIGH it computed, or keeps the stored one, while it stays
    // ticked in the editor.
    void clearHighBoxSparesTheRefresh_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("stored");
        QTest::newRow("raised by the day high") << "ACME" << "10.20";
        QTest::newRow("day high N/A") << "NONE" << "9.80"; // the service answers N/A throughout
    }
    void clearHighBoxSparesTheRefresh()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, stored);
        QuotedServer server(app->folder(), kPrices);
        QVERIFY(StockFile::write(stock(QStringLiteral("S1"), symbol, QStringLiteral("10"), QStringLiteral("9.80"))));
        StockEditor *editor = Forms::stockEditor();
        editor->clearHighBox->setChecked(true);
        DetailsWindow *d = Forms::details();
        Press(d->refreshButton);
        QVERIFY(editor->clearHighBox->isChecked());
        QCOMPARE(lineOf(app->readFile(QStringLiteral("Stocks/S1")), 17), stored);

        // The user's own Save still clears it.
        editor->nameBox->setText(QStringLiteral("S1"));
        Press(editor->loadStockButton);
        Press(editor->saveButton);
        QCOMPARE(lineOf(app->readFile(QStringLiteral("Stocks/S1")), 17), QStringLiteral("0"));
    }

    // The walk goes through the editor's boxes; what the user has typed there
    // and not saved comes back afterwards, the files stay as the walk and
    // the last Save left them, and a later Save keeps the walk's HIGH.
    void userEditsSurviveTheWalk_data()
    {
        QTest::addColumn<bool>("byCheckingTimer");
        QTest::newRow("checking timer") << true;
        QTest::newRow("Refresh button") << false;
    }
    void userEditsSurviveTheWalk()
    {
        QFETCH(bool, byCheckingTimer);
        QuotedServer server(app->folder(), kPrices);
        MainMenuWindow *m = Forms::mainMenu(); // its start refresh finds no stock yet
        QVERIFY(StockFile::write(stock(QStringLiteral("ACME"), QStringLiteral("ACME"), QStringLiteral("10"), QStringLiteral("9.80"))));
        QVERIFY(StockFile::write(stock(QStringLiteral("BETA"), QStringLiteral("BETA"), QStringLiteral("40"), QStringLiteral("100"))));
        const QByteArray betaBefore = app->readFile(QStringLiteral("Stocks/BETA"));

        StockEditor *editor = Forms::stockEditor();
        editor->show(); // its activation lists the stocks
        QApplication::setActiveWindow(editor);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->stockList->setCurrentRow(0);
        editor->loadSelectedStock(); // ACME, as a click on it
        QCOMPARE(editor->symbolBox->text(), QStringLiteral("ACME"));
        editor->pricePaidBox->setText(QStringLiteral("45.5"));
        editor->floorBox->setText(QStringLiteral("3"));
        editor->floorOnBox->setChecked(true);
        editor->noteBox->setFocus(Qt::MouseFocusReason);
        editor->noteBox->setPlainText(QStringLiteral("sell half"));
        QTextCursor cursor = editor->noteBox->textCursor();
        cursor.setPosition(4);
        editor->noteBox->setTextCursor(cursor);

        if (byCheckingTimer) {
            app->writeFile(QStringLiteral("phone.wav"), "RIFF");
            app->dialogs.answers.enqueue(MsgAnswer::No); // no e-alarm
            Press(m->alarmSwitchButton);
            app->dialogs.clear();
            AlarmState().checkTicks = 240 * 60; // the check is due
            m->checkQuotes();
        } else {
            Press(Forms::details()->refreshButton);
        }
        QCOMPARE(AlarmState().checkTicks, 0);
        QCOMPARE(Forms::details()->spreadsheet->topLevelItemCount(), 2);
        const QByteArray acmeAfterWalk = app->readFile(QStringLiteral("Stocks/ACME"));
        QCOMPARE(lineOf(acmeAfterWalk, 8), QStringLiteral("10"));
        QCOMPARE(lineOf(acmeAfterWalk, 17), QStringLiteral("10.20"));

        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isMinimized());
        QCOMPARE(editor->nameBox->text(), QStringLiteral("ACME"));
        QCOMPARE(editor->pricePaidBox->text(), QStringLiteral("45.5"));
        QCOMPARE(editor->floorBox->text(), QStringLiteral("3"));
        QVERIFY(editor->floorOnBox->isChecked());
        QCOMPARE(editor->noteBox->toPlainText(), QStringLiteral("sell half"));
        QCOMPARE(editor->stockList->currentItem()->text(), QStringLiteral("ACME"));
        QCOMPARE(editor->focusWidget(), editor->noteBox);
        QCOMPARE(editor->noteBox->textCursor().position(), 4);
        QCOMPARE(app->readFile(QStringLiteral("Stocks/BETA")), betaBefore);
        QVERIFY(app->dialogs.messages.isEmpty());

        // The walk raised the HIGH under the edits: the user's Save keeps it.
        QCOMPARE(editor->highLabel->text(), QStringLiteral("10.20"));
        Press(editor->saveButton);
        const QByteArray acme = app->readFile(QStringLiteral("Stocks/ACME"));
        QCOMPARE(lineOf(acme, 8), QStringLiteral("45.5"));
        QCOMPARE(lineOf(acme, 17), QStringLiteral("10.20"));
    }

    // A first stock whose armed dollar test cannot read its last trade ends
    // the refresh; in second place the same stock just does not fire.
    void firstStockAbortsSecondSkips()
    {
        QuotedServer server(app->folder(), kPrices);
        StockRecord bad = stock(QStringLiteral("S1"), QStringLiteral("NOLT"), QStringLiteral("10"), QStringLiteral("0"));
        bad.DollarDecrease = QStringLiteral("2");
        bad.DollarDecreaseOn = 1;
        StockRecord good = stock(QStringLiteral("S2"), QStringLiteral("BETA"), QStringLiteral("40"), QStringLiteral("0"));
        QVERIFY(StockFile::write(good));
        QVERIFY(StockFile::write(bad));
        const QStringList order = GetFolderFiles(AppFolder::stocksFolder());
        QCOMPARE(order.size(), 2);

        for (const bool badFirst : {true, false}) {
            // Give the bad record to whichever file the walk takes first (or second).
            StockRecord first = badFirst ? bad : good;
            StockRecord second = badFirst ? good : bad;
            first.StockName = order[0];
            second.StockName = order[1];
            QVERIFY(StockFile::write(first));
            QVERIFY(StockFile::write(second));
            app->dialogs.clear();

            DetailsWindow *d = Forms::details();
            Press(d->refreshButton);
            if (badFirst) {
                QCOMPARE(d->spreadsheet->topLevelItemCount(), 1);
                QCOMPARE(app->dialogs.texts(),
                         QStringList{"Error receiving information\r\nCheck your internet connection and try again"});
                QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Information);
                QCOMPARE(d->completenessIndicator->toolTip(), QStringLiteral("Stock(s) are not receiving complete information."));
                QCOMPARE(d->connectionIndicator->toolTip(), QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT"));
                // The end steps did not run: the editor stays shown, minimised.
                QVERIFY(Forms::stockEditor()->isVisible());
                QVERIFY(Forms::stockEditor()->isMinimized());
            } else {
                QCOMPARE(d->spreadsheet->topLevelItemCount(), 2);
                QVERIFY(app->dialogs.messages.isEmpty());
                QVERIFY(AlarmState().alarmText.isEmpty());
                QVERIFY(!Forms::stockEditor()->isVisible());
            }
            Forms::unloadAll();
        }
    }

    // Every HIGH save re-lists the Stocks folder. A file system that lists a
    // rewritten file last must not make the walk skip a stock or take one twice.
    void savesThatReorderTheListing()
    {
        QuotedServer server(app->folder(), kPrices);
        for (const char *name : {"ACME", "BETA", "NOLT"})
            QVERIFY(StockFile::write(stock(name, name, QStringLiteral("1"), QStringLiteral("0"))));
        StockEditor *editor = Forms::stockEditor();
        // Runs after the editor's own save handler.
        connect(editor->saveButton, &QPushButton::clicked, editor, [editor] {
            const auto found = editor->stockList->findItems(editor->nameBox->text(), Qt::MatchExactly);
            if (!found.isEmpty())
                editor->stockList->addItem(editor->stockList->takeItem(editor->stockList->row(found.first())));
        });
        DetailsWindow *d = Forms::details();
        Press(d->refreshButton);

        QStringList rows;
        for (int i = 0; i < d->spreadsheet->topLevelItemCount(); ++i)
            rows << d->spreadsheet->topLevelItem(i)->text(0);
        rows.sort();
        QCOMPARE(rows, (QStringList{"ACME", "BETA", "NOLT"}));
        for (const char *name : {"ACME", "BETA"})
            QVERIFY(rowNamed(d, name)->text(13) != QStringLiteral("0"));
    }

    // A quote that never came (no service, or an answer too short to read)
    // is no price: the row shows the quote's initial values, no alarm is
    // tested and the indicators say the information is missing. An answer
    // that did come is tested as it reads, last trade "0.00" included.
    void quoteThatNeverCame_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("serviceRuns");
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<QString>("toolTip"); // the alarm, or why no quote came
        QTest::newRow("no service") << "ACME" << false << QString() << "No connection to CSV quote host";
        QTest::newRow("answer too short to read") << "SHRT" << true << QString()
                                                  << "The answer of CSV quote host is not a quote (not a quote line).";
        QTest::newRow("answer with last trade 0.00")
            << "ZERO" << true << "\r\n</p>ALARM 3: Stock ACME last trade ($ 0.00 ) is same or less then $4"
            << "ALARM 3: Stock ACME last trade ($ 0.00 ) is same or less then $4";
    }
    void quoteThatNeverCame()
    {
        QFETCH(QString, symbol);
        QFETCH(bool, serviceRuns);
        QFETCH(QString, alarm);
        QFETCH(QString, toolTip);
        std::unique_ptr<QuotedServer> server;
        if (serviceRuns) {
            server = std::make_unique<QuotedServer>(app->folder(), QByteArray("\"SHRT\",8.00,\"12/11/2026\"\r\n"));
            QVERIFY(server->isRunning());
        } else {
            app->writeFile(QStringLiteral("services.inf"), "[hosts]\r\nQuoteHost=127.0.0.1:1\r\n");
        }
        StockRecord r = stock(QStringLiteral("ACME"), symbol, QStringLiteral("5"), QStringLiteral("7"));
        r.DollarDecrease = QStringLiteral("1");
        r.DollarDecreaseOn = 1;
        r.PercentDecrease = QStringLiteral("0");
        r.PercentDecreaseOn = 1;
        QVERIFY(StockFile::write(r));
        DetailsWindow *d = Forms::details();
        Press(d->refreshButton);
        if (server)
            QVERIFY(server->requests().join(u'\n').contains(QStringLiteral("s=") + symbol + u'&'));

        QTreeWidgetItem *a = rowNamed(d, QStringLiteral("ACME"));
        QVERIFY(a);
        QCOMPARE(a->text(1), QStringLiteral("0.00"));
        for (int c = 2; c <= 11; ++c)
            QCOMPARE(a->text(c), QStringLiteral("N/A"));
        QCOMPARE(a->text(13), QStringLiteral("N/A"));
        QCOMPARE(AlarmState().alarmText, alarm);
        QCOMPARE(DetailsWindow::cellColor(a, 1), alarm.isEmpty() ? 0u : DetailsWindow::kRed);
        QVERIFY2(a->toolTip(0).startsWith(toolTip), qPrintable(a->toolTip(0)));
        QCOMPARE(d->connectionIndicator->toolTip(), QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT"));
        QCOMPARE(d->completenessIndicator->toolTip(),
                 QStringLiteral("1 stock(s) not receiving complete information. 0 stock(s) receiving complete information."));
        QVERIFY(app->dialogs.messages.isEmpty());
    }

    // Source=yahoo over HTTPS at the loopback service: the same rows, HIGHs
    // and alarms as from the CSV host.
    void yahooOverHttpsAsWithTheCsvHost()
    {
        TestCa ca;
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        QVERIFY(trustTestCa(*http, ca));
        QTemporaryDir fixtures;
        QuotedServer::writeTemp(fixtures, "yahoo-ACME.json", yahooChart("ACME", 8, 8.5, 8.4, 10.2, 7.9, 1234567));
        QuotedServer::writeTemp(fixtures, "yahoo-BETA.json", yahooChart("BETA", 50, 49, 49, 99, 48.5, 900));
        QuotedServer server(QString(), QByteArray(),
                            {"--fixtures", fixtures.path(), "--tls-cert", ca.certFile(), "--tls-key", ca.keyFile()});
        QVERIFY(server.isRunning());
        IniFile::writeStrings(app->path("services.inf"), "quotes",
                              {{"Source", "yahoo"}, {"Address", "https://" + server.host()}});

        StockRecord acme = stock("ACME", "ACME", "10", "9.80");
        acme.DollarDecrease = "2";
        acme.DollarDecreaseOn = 1;
        acme.PercentDecrease = "15";
        acme.PercentDecreaseOn = 1;
        QVERIFY(StockFile::write(acme));
        QVERIFY(StockFile::write(stock("BETA", "BETA", "40", "100")));
        QVERIFY(StockFile::write(stock("GAMA", "GAMA", "3", "2.5"))); // Yahoo knows no GAMA

        DetailsWindow *d = Forms::details();
        Press(d->refreshButton);

        QCOMPARE(d->spreadsheet->topLevelItemCount(), 3);
        QTreeWidgetItem *a = rowNamed(d, "ACME");
        QTreeWidgetItem *b = rowNamed(d, "BETA");
        QTreeWidgetItem *g = rowNamed(d, "GAMA");
        QVERIFY(a && b && g);
        const QStringList acmeRow{"ACME", "8.00", "12/11/2026", "4:00pm", "-0.50", "-5.88%", "N/A", "N/A",
                                  "8.40", "10.20", "7.90", QLocale().toString(1234567), "10", "10.20",
                                  "2", "OFF", "15", "OFF"};
        for (int c = 0; c < 18; ++c)
            QCOMPARE(a->text(c), acmeRow[c]);
        QCOMPARE(lineOf(app->readFile("Stocks/ACME"), 17), QStringLiteral("10.20"));
        QCOMPARE(b->text(4), QStringLiteral("+1.00"));
        QCOMPARE(b->text(13), QStringLiteral("100"));
        QCOMPARE(lineOf(app->readFile("Stocks/BETA"), 17), QStringLiteral("100"));
        QCOMPARE(g->text(1), QStringLiteral("0.00"));
        QCOMPARE(g->text(13), QStringLiteral("N/A"));
        QCOMPARE(lineOf(app->readFile("Stocks/GAMA"), 17), QStringLiteral("2.5"));

        const QString m3 = "ALARM 3: Stock ACME last trade ($ 8.00 ) is same or less then $8";
        const QString m1 = "ALARM 1: Stock ACME last trade ($ 8.00 ) decrees same or more then 15 % from it's HIGH ($ 10.20)";
        QCOMPARE(AlarmState().alarmText, "\r\n</p>" + m3 + "\r\n</p>" + m1);
        QCOMPARE(DetailsWindow::cellColor(a, 15), DetailsWindow::kMagenta);
        QCOMPARE(DetailsWindow::cellColor(b, 1), 0u);
        QVERIFY(app->dialogs.messages.isEmpty());
        QCOMPARE(server.symbols(), (QStringList{"ACME", "BETA", "GAMA"}));
        // One kept TLS connection carried the whole walk.
        QCOMPARE(server.connections(), 1);
    }
};

QTEST_MAIN(TestRefresh)
#include "tst_refresh.moc"
