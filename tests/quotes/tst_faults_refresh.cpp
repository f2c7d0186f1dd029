// The refresh against a quote service that misbehaves: every stock still gets
// its row (the values a failed download leaves), no stock file changes, and
// the walk ends within the client's bound per stock.
#include "QuotedServer.h"
#include "TestSeams.h"

#include "portfolio/StockFile.h"
#include "quotes/frmDetails.h"
#include "util/BlockingHttpClient.h"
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
        QTest::newRow("refuses") << QStringList() << QByteArray() << true;
        QTest::newRow("drops mid-answer") << QStringList{"--cut", "120"} << QByteArray() << false;
        QTest::newRow("never answers") << QStringList{"--hang"} << QByteArray() << false;
        QTest::newRow("10 MiB answer") << QStringList() << QByteArray(10 * 1024 * 1024, ',') << false;
        QTest::newRow("10 MiB chunked") << QStringList{"--chunked"} << QByteArray(10 * 1024 * 1024, '1') << false;
        QTest::newRow("binary junk") << QStringList() << binaryJunk() << false;
        QTest::newRow("empty answer") << QStringList() << QByteArray("") << false;
    }
    void badServiceStillGivesEveryRow()
    {
        QFETCH(QStringList, switches);
        QFETCH(QByteArray, raw);
        QFETCH(bool, refused);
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

        frmDetails *d = Forms::details();
        QElapsedTimer t;
        t.start();
        Press(d->Command1);
        const qint64 took = t.elapsed();
        setHttpClient(nullptr);

        QVERIFY2(took < kStocks * kTimeoutMs + 3000, QByteArray::number(took));
        QCOMPARE(d->ListView1->topLevelItemCount(), kStocks);
        for (int i = 0; i < kStocks; ++i) {
            QTreeWidgetItem *row = d->ListView1->topLevelItem(i);
            QCOMPARE(row->text(1), QStringLiteral("0.00"));
            for (int c = 2; c <= 11; ++c)
                QCOMPARE(row->text(c), QStringLiteral("N/A"));
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(app.readFile("Stocks/" + it.key()), it.value());
        QVERIFY(app.dialogs.messages.isEmpty());
        QCOMPARE(d->imgstatus->toolTip(),
                 QStringLiteral("3 stock(s) not receiving complete information. 0 stock(s) receiving complete information."));
        QVERIFY(d->Command1->isVisible() || !d->isVisible());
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
        for (int i = 1; i <= kStocks; ++i) {
            StockRecord r;
            r.StockName = QStringLiteral("Stock %1").arg(i);
            r.Symbol = QStringLiteral("A%1").arg(i);
            r.PricePaid = QStringLiteral("5");
            QVERIFY(StockFile::write(r));
        }
        frmDetails *d = Forms::details();
        QElapsedTimer t;
        t.start();
        Press(d->Command1);
        setHttpClient(nullptr);
        QVERIFY(t.elapsed() >= kStocks * 150);
        QCOMPARE(d->ListView1->topLevelItemCount(), kStocks);
        for (int i = 0; i < kStocks; ++i)
            QCOMPARE(d->ListView1->topLevelItem(i)->text(1), QStringLiteral("8.00"));
        // The HIGH rose to the day high and was stored.
        QVERIFY(app.readFile("Stocks/Stock 1").contains("\r\n10.20\r\n"));
    }
};

QTEST_MAIN(TestFaultsRefresh)
#include "tst_faults_refresh.moc"
