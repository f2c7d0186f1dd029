// The refresh with Source=yahoo over HTTPS against the loopback service:
// the same rows, HIGHs and alarms as from the CSV host.
#include "QuotedServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "state/AlarmState.h"
#include "portfolio/StockFile.h"
#include "portfolio/frmNewStock.h"
#include "quotes/frmDetails.h"
#include "util/BlockingHttpClient.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "util/IniFile.h"

#include <QFile>
#include <QSslCertificate>
#include <QTimeZone>
#include <QtTest>

namespace {

// A chart answer of the shape Yahoo sends, trading on 12/11/2026 at 4 pm
// New York time.
QByteArray chart(const char *symbol, double last, double previous, double open, double high, double low,
                 qint64 volume)
{
    // The trade time is 4:00 pm on 12/11/2026 in the America/New_York zone, turned into epoch
    // seconds; the row later shows it as "12/11/2026" and "4:00pm".
    const qint64 at = QDateTime(QDate(2026, 12, 11), QTime(16, 0), QTimeZone("America/New_York")).toSecsSinceEpoch();
    // The placeholders are filled in the order symbol, time, last, previous close, day high, day
    // low, volume, open. Open goes into the indicators' open array, not into meta.
    return QStringLiteral(R"({"chart":{"result":[{"meta":{"currency":"USD","symbol":"%1","exchangeTimezoneName":"America/New_York","gmtoffset":-18000,"regularMarketTime":%2,"regularMarketPrice":%3,"chartPreviousClose":%4,"regularMarketDayHigh":%5,"regularMarketDayLow":%6,"regularMarketVolume":%7},"indicators":{"quote":[{"open":[%8]}]}}],"error":null}})")
        .arg(QLatin1String(symbol)).arg(at).arg(last).arg(previous).arg(high).arg(low).arg(volume).arg(open)
        .toUtf8();
}

// Name and symbol are the same. Every alarm field keeps its default, so only the caller arms
// alarms.
StockRecord stock(const QString &name, const QString &paid, const QString &high)
{
    StockRecord r;
    r.StockName = name;
    r.Symbol = name;
    r.PricePaid = paid;
    r.MaxHigh = high;
    return r;
}

QString lineOf(const QByteArray &file, int line)
{
    // Lines are split on CRLF and counted from 1. A line past the end comes back empty rather than
    // failing, so a short file fails the comparison instead of crashing.
    return QString::fromLocal8Bit(file).split(QStringLiteral("\r\n")).value(line - 1);
}

QTreeWidgetItem *rowNamed(frmDetails *d, const QString &name)
{
    // The search is linear over the top-level items and matches only column 0 text. It returns
    // null when no row has that name, and the caller checks for that with QVERIFY.
    for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
        if (d->ListView1->topLevelItem(i)->text(0) == name)
            return d->ListView1->topLevelItem(i);
    return nullptr;
}

} // namespace

class TestRefreshYahoo : public QObject
{
    Q_OBJECT
private slots:
    // The English (United States) default locale fixes the formats the expected cells use, such as
    // the "1,234,567" volume and the "-5.88%" change.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void walkOverHttps()
    {
        TestApp app;
        TestCa ca;
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        QTemporaryDir fixtures;
        // Each symbol is answered from a file named yahoo-<SYMBOL>.json. GAMA gets no file, so its
        // quote never arrives.
        QuotedServer::writeTemp(fixtures, "yahoo-ACME.json", chart("ACME", 8, 8.5, 8.4, 10.2, 7.9, 1234567));
        QuotedServer::writeTemp(fixtures, "yahoo-BETA.json", chart("BETA", 50, 49, 49, 99, 48.5, 900));
        // The loopback server serves the fixtures over TLS, using a certificate and key issued by
        // the test CA.
        QuotedServer server(QString(), QByteArray(),
                            {"--fixtures", fixtures.path(), "--tls-cert", ca.certFile(), "--tls-key", ca.keyFile()});
        QVERIFY(server.isRunning());
        // The quotes section of services.inf selects the yahoo source and points it at the server
        // over https.
        IniFile::writeStrings(app.path("services.inf"), "quotes",
                              {{"Source", "yahoo"}, {"Address", "https://" + server.host()}});
        BlockingHttpClient http;
        QFile caFile(ca.caFile());
        QVERIFY(caFile.open(QIODevice::ReadOnly));
        // The client trusts the test CA's certificates, so it can verify the server's certificate
        // during the handshake.
        http.addCaCertificates(QSslCertificate::fromData(caFile.readAll()));
        // Installs this client as the one the refresh uses. It is a local, so it lives only as
        // long as this test.
        setHttpClient(&http);

        // ACME is paid 10 with a stored HIGH of 9.80. The day high of 10.20 raises it. The $
        // Decrease of 2 fires at 10-2=8 ≥ 8. The 15% decrease fires because (10.20-8)/10.20 ≈
        // 21.6%.
        StockRecord acme = stock("ACME", "10", "9.80");
        acme.DollarDecrease = "2";
        acme.DollarDecreaseOn = 1;
        acme.PercentDecrease = "15";
        acme.PercentDecreaseOn = 1;
        QVERIFY(StockFile::write(acme));
        // BETA's day high of 99 is below its stored HIGH of 100, so the HIGH stays at 100.
        QVERIFY(StockFile::write(stock("BETA", "40", "100")));
        QVERIFY(StockFile::write(stock("GAMA", "3", "2.5"))); // Yahoo knows no GAMA

        frmDetails *d = Forms::details();
        // Pressing Command1 runs the whole refresh: fetch, rows, HIGH saves and alarms.
        Press(d->Command1);

        QCOMPARE(d->ListView1->topLevelItemCount(), 3);
        QTreeWidgetItem *a = rowNamed(d, "ACME");
        QTreeWidgetItem *b = rowNamed(d, "BETA");
        QTreeWidgetItem *g = rowNamed(d, "GAMA");
        QVERIFY(a && b && g);
        // The chart carries nothing for columns 6 and 7, so they read N/A. The change is 8-8.5 =
        // -0.50, and -0.50/8.5 gives -5.88%.
        const QStringList acmeRow{"ACME", "8.00", "12/11/2026", "4:00pm", "-0.50", "-5.88%", "N/A", "N/A",
                                  "8.40", "10.20", "7.90", "1,234,567", "10", "10.20", "2", "OFF", "15", "OFF"};
        for (int c = 0; c < 18; ++c)
            QCOMPARE(a->text(c), acmeRow[c]);
        QCOMPARE(lineOf(app.readFile("Stocks/ACME"), 17), QStringLiteral("10.20"));
        QCOMPARE(b->text(4), QStringLiteral("+1.00"));
        QCOMPARE(b->text(13), QStringLiteral("100"));
        QCOMPARE(lineOf(app.readFile("Stocks/BETA"), 17), QStringLiteral("100"));
        // GAMA had no answer, so its row shows last 0.00 and a HIGH of N/A.
        QCOMPARE(g->text(1), QStringLiteral("0.00"));
        QCOMPARE(g->text(13), QStringLiteral("N/A"));
        QCOMPARE(lineOf(app.readFile("Stocks/GAMA"), 17), QStringLiteral("2.5"));

        const QString m3 = "ALARM 3: Stock ACME last trade ($ 8.00 ) is same or less then $8";
        const QString m1 = "ALARM 1: Stock ACME last trade ($ 8.00 ) decrees same or more then 15 % from it's HIGH ($ 10.20)";
        // Each message is prefixed with CRLF and "</p>". ALARM 3 ($ Decrease) comes before ALARM 1
        // (% Decrease).
        QCOMPARE(AlarmState().lblALARM, "\r\n</p>" + m3 + "\r\n</p>" + m1);
        // The fired alarm paints ACME's cell magenta. BETA fired nothing, so its cell has no
        // color.
        QCOMPARE(frmDetails::cellColor(a, 15), frmDetails::kMagenta);
        QCOMPARE(frmDetails::cellColor(b, 1), 0u);
        QVERIFY(app.dialogs.messages.isEmpty());
        // The server saw one request per stock, in file order, including GAMA, which it could not
        // answer.
        QCOMPARE(server.symbols(), (QStringList{"ACME", "BETA", "GAMA"}));
        // One kept TLS connection carried the whole walk.
        QCOMPARE(server.connections(), 1);
    }
};

QTEST_MAIN(TestRefreshYahoo)
#include "tst_refreshyahoo.moc"
