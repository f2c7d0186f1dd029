// The refresh against a quote service that misbehaves: every stock still gets
// its row (the values a failed download leaves), no stock file changes, and
// the walk ends within the client's bound per stock. A first stock that
// cannot be read ends the refresh only where its dollar tests meet it.
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "state/AlarmState.h"
#include "portfolio/StockFile.h"
#include "quotes/DetailsWindow.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"
#include "util/FileHelpers.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

namespace {

const QByteArray kPrices =
    "\"A1\",8.00,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,10.20,7.90,7.95,8.05,1234567\r\n"
    "\"A2\",8.00,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,10.20,7.90,7.95,8.05,1234567\r\n"
    "\"A3\",8.00,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,10.20,7.90,7.95,8.05,1234567\r\n";

constexpr int kStocks = 3;
constexpr int kTimeoutMs = 500;

QByteArray binaryJunk()
{
    QByteArray junk;
    quint32 x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        junk += char(x >> 24);
    }
    return junk + QByteArray(",,,,,,,,,,,,\0", 13);
}

// "Stock 1" .. "Stock 3" with symbols A1 .. A3, paid 5.
bool writeStocks()
{
    for (int i = 1; i <= kStocks; ++i) {
        StockRecord r;
        r.StockName = QStringLiteral("Stock %1").arg(i);
        r.Symbol = QStringLiteral("A%1").arg(i);
        r.PricePaid = QStringLiteral("5");
        if (!StockFile::write(r))
            return false;
    }
    return true;
}

} // namespace

class TestFaultsRefresh : public QObject
{
    Q_OBJECT
private slots:
    void badServiceStillGivesEveryRow_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("refused");
        // Two downloads in a row without a connection: the third stock is
        // not asked, and the status says why.
        // -1: either (the demo service needs about the time-out to build
        // a 10 MiB chunked answer, so that row may also time out).
        QTest::addColumn<int>("unreachable");
        QTest::newRow("refuses") << QStringList() << QByteArray() << true << 1;
        QTest::newRow("drops mid-answer") << QStringList{"--cut", "120"} << QByteArray() << false << 1;
        QTest::newRow("never answers") << QStringList{"--hang"} << QByteArray() << false << 1;
        QTest::newRow("10 MiB answer") << QStringList() << QByteArray(10 * 1024 * 1024, ',') << false << 0;
        QTest::newRow("10 MiB chunked") << QStringList{"--chunked"} << QByteArray(10 * 1024 * 1024, '1') << false
                                        << -1;
        QTest::newRow("binary junk") << QStringList() << binaryJunk() << false << 0;
        QTest::newRow("empty answer") << QStringList() << QByteArray("") << false << 0;
    }
    void badServiceStillGivesEveryRow()
    {
        QFETCH(QStringList, switches);
        QFETCH(QByteArray, raw);
        QFETCH(bool, refused);
        QFETCH(int, unreachable);
        TestApp app;
        BlockingHttpClient http;
        http.timeoutMs = kTimeoutMs;
        setHttpClient(&http);
        QTemporaryDir tmp;
        if (!raw.isNull())
            switches << "--raw" << QuotedServer::writeTemp(tmp, "raw", raw);
        QuotedServer server(app.folder(), kPrices, switches);
        QVERIFY(server.isRunning());
        if (refused) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            const quint16 closed = probe.serverPort();
            probe.close();
            app.writeFile("services.inf", QByteArray("[hosts]\r\nQuoteHost=127.0.0.1:") + QByteArray::number(closed) + "\r\n");
        }
        QMap<QString, QByteArray> before;
        for (int i = 1; i <= kStocks; ++i) {
            StockRecord r;
            r.StockName = QStringLiteral("Stock %1").arg(i);
            r.Symbol = QStringLiteral("A%1").arg(i);
            r.PricePaid = QStringLiteral("5");
            r.MaxHigh = QStringLiteral("9.50");
            QVERIFY(StockFile::write(r));
            before[r.StockName] = app.readFile("Stocks/" + r.StockName);
        }

        // Shown, as the user sees it: nothing of this is an error to report.
        DetailsWindow *d = Forms::details();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QElapsedTimer t;
        t.start();
        Press(d->refreshButton);
        const qint64 took = t.elapsed();
        setHttpClient(nullptr);

        QVERIFY2(took < kStocks * kTimeoutMs + 3000, QByteArray::number(took));
        QCOMPARE(d->spreadsheet->topLevelItemCount(), kStocks);
        for (int i = 0; i < kStocks; ++i) {
            QTreeWidgetItem *row = d->spreadsheet->topLevelItem(i);
            QCOMPARE(row->text(1), QStringLiteral("0.00"));
            for (int c = 2; c <= 11; ++c)
                QCOMPARE(row->text(c), QStringLiteral("N/A"));
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(app.readFile("Stocks/" + it.key()), it.value());
        QVERIFY(app.dialogs.messages.isEmpty());
        QCOMPARE(d->completenessIndicator->toolTip(),
                 QStringLiteral("3 stock(s) not receiving complete information. 0 stock(s) receiving complete information."));
        QVERIFY(d->isVisible());
        QVERIFY(d->refreshButton->isVisible());
        QVERIFY(d->spreadsheet->isVisible());
        QVERIFY(d->completenessIndicator->isVisible());
        if (unreachable >= 0) {
            QCOMPARE(d->statusPanels->panelText(1), unreachable ? QStringLiteral("No connection to CSV quote host")
                                                               : QStringLiteral("Showing Stock Details"));
            if (!refused)
                QCOMPARE(server.requests().size(), unreachable ? 2 : kStocks);
        }
    }

    // The first stock's dollar tests end the refresh when they cannot read
    // the last trade, with a message only while the window is hidden. Its
    // "% Decrease" test is past that point: one it cannot read does not
    // fire, and the walk goes on to the next stock.
    void firstStockThatCannotBeRead_data()
    {
        QTest::addColumn<bool>("dollarTest"); // else "% Decrease"
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ends");
        QTest::newRow("$ Decrease, hidden window") << true << false << true;
        QTest::newRow("$ Decrease, shown window") << true << true << true;
        QTest::newRow("% Decrease, hidden window") << false << false << false;
        QTest::newRow("% Decrease, shown window") << false << true << false;
    }
    void firstStockThatCannotBeRead()
    {
        QFETCH(bool, dollarTest);
        QFETCH(bool, shown);
        QFETCH(bool, ends);
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        // "NOLT" answers with no last trade and no day high; "A1" fires its
        // "$ Decrease" (8.00 against 10 - 1).
        QuotedServer server(app.folder(), kPrices + "\"NOLT\",N/A,\"12/11/2026\",\"4:00pm\",N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n");
        QVERIFY(server.isRunning());
        for (const char *name : {"one", "two"}) {
            StockRecord r;
            r.StockName = QString::fromLatin1(name);
            QVERIFY(StockFile::write(r));
        }
        const QStringList order = GetFolderFiles(AppFolder::stocksFolder());
        QCOMPARE(order.size(), 2);
        StockRecord unreadable;
        unreadable.StockName = order[0];
        unreadable.Symbol = QStringLiteral("NOLT");
        unreadable.PricePaid = QStringLiteral("10");
        (dollarTest ? unreadable.DollarDecreaseOn : unreadable.PercentDecreaseOn) = 1;
        (dollarTest ? unreadable.DollarDecrease : unreadable.PercentDecrease) = QStringLiteral("1");
        StockRecord next;
        next.StockName = order[1];
        next.Symbol = QStringLiteral("A1");
        next.PricePaid = QStringLiteral("10");
        next.DollarDecrease = QStringLiteral("1");
        next.DollarDecreaseOn = 1;
        QVERIFY(StockFile::write(unreadable));
        QVERIFY(StockFile::write(next));

        DetailsWindow *d = Forms::details();
        if (shown) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
        }
        Press(d->refreshButton);
        setHttpClient(nullptr);

        QCOMPARE(d->spreadsheet->topLevelItemCount(), ends ? 1 : 2);
        const QStringList error{"Error receiving information\r\nCheck your internet connection and try again"};
        QCOMPARE(app.dialogs.texts(), ends && !shown ? error : QStringList());
        if (ends) {
            QCOMPARE(d->completenessIndicator->toolTip(), QStringLiteral("Stock(s) are not receiving complete information."));
            QCOMPARE(d->connectionIndicator->toolTip(), QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT"));
            QVERIFY(AlarmState().alarmText.isEmpty());
        } else {
            QCOMPARE(AlarmState().alarmText,
                     QStringLiteral("\r\n</p>ALARM 3: Stock ") + order[1]
                         + QStringLiteral(" last trade ($ 8.00 ) is same or less then $9"));
            QCOMPARE(d->statusPanels->panelText(1), QStringLiteral("Showing Stock Details"));
            QCOMPARE(d->connectionIndicator->toolTip(), QStringLiteral("CONNECTED TO INTERNET AND RECEIVING STOCK INFORMATION"));
        }
    }

    // A service that answers "too many requests" is believed: the refresh
    // asks no further, every later refresh finds the source resting and asks
    // nothing, and the status says who asked to slow down and until when.
    void rateLimitRestsTheSourceForEveryRefresh()
    {
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        QuotedServer server(app.folder(), kPrices, {"--status", "429"});
        QVERIFY(server.isRunning());
        QVERIFY(writeStocks());
        DetailsWindow *d = Forms::details();
        const QString resting = QStringLiteral("CSV quote host asked Valquor to slow down; next quotes at 10:31");
        const auto refresh = [&](int requestsAfter, const QString &status) {
            Press(d->refreshButton);
            QCOMPARE(server.requests().size(), requestsAfter);
            QCOMPARE(d->statusPanels->panelText(1), status);
            QCOMPARE(d->spreadsheet->topLevelItemCount(), kStocks);
            for (int i = 0; i < kStocks; ++i) {
                QTreeWidgetItem *row = d->spreadsheet->topLevelItem(i);
                QCOMPARE(row->text(1), QStringLiteral("0.00"));
                QCOMPARE(row->toolTip(0), status + u'.');
            }
        };
        refresh(1, resting);
        refresh(1, resting);
        app.clock.current = app.clock.current.addSecs(60);
        refresh(2, QStringLiteral("CSV quote host asked Valquor to slow down; next quotes at 10:33"));
        setHttpClient(nullptr);
        QVERIFY(app.dialogs.messages.isEmpty());
    }

    // Each stock without a quote says why, in the words the Quote Source
    // window's Test uses, where its row's tooltip is (and a click on the
    // row puts it into the status bar).
    void rowSaysWhyNoQuoteCame_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QStringList>("switches"); // "none": nobody listens
        QTest::addColumn<QString>("why");
        const QString f = quoteFixtures() + u'/';
        QTest::newRow("unknown symbol") << "ZZZZ" << QStringList() << "Unknown symbol: Yahoo Finance has no quote for \"ZZZZ\"";
        QTest::newRow("no connection") << "AAPL" << QStringList{"none"} << "No connection to Yahoo Finance";
        QTest::newRow("rate limit") << "AAPL" << QStringList{"--status", "429", "--raw", f + "yahoo-429-body.txt"}
                                    << "Yahoo Finance asked Valquor to slow down; next quotes at 10:31.";
        QTest::newRow("certificate refused") << "AAPL" << QStringList{"untrusted"}
                                             << "Certificate refused: the certificate of Yahoo Finance is not trusted";
    }
    void rowSaysWhyNoQuoteCame()
    {
        QFETCH(QString, symbol);
        QFETCH(QStringList, switches);
        QFETCH(QString, why);
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        TestCa ca;
        QVERIFY(ca.isValid());
        const bool none = switches == QStringList{"none"};
        const bool tls = switches == QStringList{"untrusted"};
        if (tls)
            switches = {"--tls-cert", ca.untrustedCertFile(), "--tls-key", ca.untrustedKeyFile()};
        QuotedServer server(QString(), QByteArray(), none ? QStringList() : switches + QStringList{"--fixtures", quoteFixtures()});
        const QString address = QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(none ? closedPort() : server.port());
        app.writeFile("services.inf", "[quotes]\r\nSource=yahoo\r\nAddress=" + address.toLatin1() + "\r\n");
        StockRecord r;
        r.StockName = QStringLiteral("Acme");
        r.Symbol = symbol;
        r.PricePaid = QStringLiteral("5");
        QVERIFY(StockFile::write(r));
        DetailsWindow *d = Forms::details();
        Press(d->refreshButton);
        setHttpClient(nullptr);
        QTreeWidgetItem *row = d->spreadsheet->topLevelItem(0);
        QVERIFY(row);
        QVERIFY2(row->toolTip(0).startsWith(why), qPrintable(row->toolTip(0)));
        d->spreadsheet->setCurrentItem(row);
        emit d->spreadsheet->itemClicked(row, 0);
        QCOMPARE(d->statusPanels->panelText(1), row->toolTip(0));
    }

    // A slow service is waited for: every row gets its quote.
    void slowServiceIsWaitedFor()
    {
        TestApp app;
        BlockingHttpClient http;
        http.timeoutMs = 3000;
        setHttpClient(&http);
        QuotedServer server(app.folder(), kPrices, {"--latency", "150"});
        QVERIFY(server.isRunning());
        QVERIFY(writeStocks());
        DetailsWindow *d = Forms::details();
        QElapsedTimer t;
        t.start();
        Press(d->refreshButton);
        setHttpClient(nullptr);
        QVERIFY(t.elapsed() >= kStocks * 150);
        QCOMPARE(d->spreadsheet->topLevelItemCount(), kStocks);
        for (int i = 0; i < kStocks; ++i)
            QCOMPARE(d->spreadsheet->topLevelItem(i)->text(1), QStringLiteral("8.00"));
        // The HIGH rose to the day high and was stored.
        QVERIFY(app.readFile("Stocks/Stock 1").contains("\r\n10.20\r\n"));
    }
};

QTEST_MAIN(TestFaultsRefresh)
#include "tst_faults_refresh.moc"
