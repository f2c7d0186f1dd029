// The demo quote service (valquor-quoted --demo): what it answers must read
// back through the program's own quote client, move like a market and be the
// same for the same seed; with --www it is the maker's web site of the tree.
#include "QuotedServer.h"
#include "TestSeams.h"

#include "quotes/QuoteSettings.h"
#include "quotes/StockQuote.h"
#include "splash/UpdateCheck.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"
#include "util/IniFile.h"
#include "util/Values.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString quoteUrl(const QuotedServer &server, const QString &symbol)
{
    return "http://" + server.host() + "/d/quotes.csv?s=" + symbol + "&f=sl1d1t1c1p2ohgbav&e=.csv";
}

double number(const QString &text)
{
    bool ok = false;
    const double v = Values::toNumber(text, &ok);
    if (!ok)
        qWarning() << "not a number:" << text;
    return ok ? v : qQNaN();
}

// The answer lines of n requests for each symbol, with date and time (the
// clock's part) cut out.
QStringList walk(const QStringList &seedSwitches, const QStringList &symbols, int n)
{
    QuotedServer server(QString(), QByteArray(), QStringList{"--demo"} + seedSwitches);
    if (!server.isRunning())
        return {"not running"};
    BlockingHttpClient http;
    QStringList lines;
    for (int i = 0; i < n; ++i) {
        for (const QString &s : symbols) {
            QStringList f = http.get(quoteUrl(server, s)).split(u',');
            if (f.size() == 12)
                f.remove(2, 2);
            lines << f.join(u',');
        }
    }
    return lines;
}

// Runs demo_services_inf of scripts/lib/demo.sh, as scripts/run does at
// every start, for folder and port.
bool pointAtDemo(const QString &folder, int port)
{
    QProcess bash;
    bash.start("bash", {"-c", ". \"$0/scripts/lib/demo.sh\" && demo_services_inf \"$1\" \"$2\"",
                        VALQUOR_SOURCE_DIR, folder, QString::number(port)});
    return bash.waitForFinished(10000) && bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0;
}

} // namespace

class TestDemoService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void readsBackThroughTheQuoteClient_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("demo company") << "ACME";
        QTest::newRow("cheap demo company") << "DYNO";
        QTest::newRow("any symbol") << "QWERTY";
        QTest::newRow("lower case, echoed upper") << "msft";
    }
    void readsBackThroughTheQuoteClient()
    {
        QFETCH(QString, symbol);
        TestApp app;
        QuotedServer server(app.folder(), QByteArray(), {"--demo", "--seed", "3"});
        QVERIFY(server.isRunning());
        BlockingHttpClient http;
        setHttpClient(&http);

        const QRegularExpression time("^(1[0-2]|[1-9]):[0-5][0-9](am|pm)$");
        double lowest = 1e9, highest = 0, lastVolume = 0, open = 0;
        for (int i = 0; i < 40; ++i) {
            StockQuote q;
            q.Symbol(symbol);
            const QString when = QStringLiteral("request %1: ").arg(i);
            QCOMPARE(q.Symbol(), symbol.toUpper());
            const QDate today = QDate::currentDate();
            QVERIFY2(q.LastTradeDate() == today.toString("M/d/yyyy")
                         || q.LastTradeDate() == today.addDays(-1).toString("M/d/yyyy"),
                     qPrintable(when + q.LastTradeDate()));
            QVERIFY2(time.match(q.LastTradeTime()).hasMatch(), qPrintable(when + q.LastTradeTime()));

            const double last = number(q.Quote()), high = number(q.DayHigh()), low = number(q.DayLow());
            const double bid = number(q.Bid()), ask = number(q.Ask()), change = number(q.Change());
            QVERIFY2(low > 0 && low <= last && last <= high, qPrintable(when + q.DayLow() + " " + q.Quote() + " " + q.DayHigh()));
            QVERIFY2(bid < ask && bid <= last && last <= ask, qPrintable(when + q.Bid() + " " + q.Ask()));
            if (i == 0)
                open = number(q.Opening());
            QCOMPARE(number(q.Opening()), open); // one day: the open stays
            QVERIFY(low <= open && open <= high);

            // Change and % change agree with one previous close.
            const QString pct = q.PercentageChange();
            QVERIFY2(pct.endsWith(u'%') && (pct.startsWith(u'+') || pct.startsWith(u'-')), qPrintable(pct));
            QVERIFY(q.Change().startsWith(u'+') || q.Change().startsWith(u'-'));
            const double previousClose = last - change;
            QVERIFY(previousClose > 0);
            QVERIFY2(qAbs(number(pct.chopped(1)) - change / previousClose * 100) < 0.01, qPrintable(when + pct));

            // The client shows the volume with thousands separators; it only grows.
            const double volume = number(QString(q.Volume()).remove(u','));
            QVERIFY2(volume > lastVolume, qPrintable(when + q.Volume()));
            QVERIFY(q.Volume().contains(u','));
            lastVolume = volume;
            lowest = qMin(lowest, last);
            highest = qMax(highest, last);
        }
        // Days that move enough to cross an alarm now and then.
        QVERIFY2((highest - lowest) / lowest > 0.05, qPrintable(QStringLiteral("%1..%2").arg(lowest).arg(highest)));
        QCOMPARE(server.requests().size(), 40);
    }

    void sameSeedSameWalk()
    {
        const QStringList symbols{"ACME", "ZZ9", "CRNX"};
        const QStringList first = walk({"--seed", "11"}, symbols, 15);
        QCOMPARE(first.size(), 45);
        QCOMPARE(walk({"--seed", "11"}, symbols, 15), first);
        // Each symbol walks on its own: asking for others in between changes nothing.
        const QStringList alone = walk({"--seed", "11"}, {"ZZ9"}, 15);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(alone.at(i), first.at(3 * i + 1));
        QVERIFY(walk({"--seed", "12"}, symbols, 15) != first);
    }

    void symbolsOutsideTheDemoStartWhereTheSeedSays()
    {
        // A made-up company starts at its own price whatever the seed; any
        // other symbol gets a start price from the symbol and the seed.
        const auto firstLast = [](const QString &seed, const QString &symbol) {
            return walk({"--seed", seed}, {symbol}, 1).value(0).section(u',', 1, 1);
        };
        QCOMPARE(firstLast("1", "ZZ9"), firstLast("1", "ZZ9"));
        QVERIFY(firstLast("1", "ZZ9") != firstLast("2", "ZZ9"));
        QVERIFY(firstLast("1", "ZZ9") != firstLast("1", "ZZ8"));
        const double acme = firstLast("5", "ACME").toDouble();
        QVERIFY2(acme > 38 && acme < 47, qPrintable(QString::number(acme)));
    }

    void aPricesFileLineWinsOverTheWalk()
    {
        QuotedServer server(QString(), "\"FIX\",1.00,\"1/2/2026\",\"4:00pm\",0,0,1,1,1,1,1,1\n", {"--demo"});
        BlockingHttpClient http;
        QCOMPARE(http.get(quoteUrl(server, "FIX")),
                 QString("\"FIX\",1.00,\"1/2/2026\",\"4:00pm\",0,0,1,1,1,1,1,1\r\n"));
        QCOMPARE(http.get(quoteUrl(server, "ACME+DYNO")).count("\r\n"), 2);
    }

    // A quote source saved in the Quote Source window outlives the next demo
    // start; the demo takes only [hosts].
    void demoStartKeepsTheQuoteSource()
    {
        TestApp app;
        QVERIFY(pointAtDemo(app.folder(), 1111));
        QuoteSettings chosen;
        chosen.source = QuoteSettings::Source::Finnhub;
        chosen.key = "fh-key-123";
        QVERIFY(chosen.save());
        QVERIFY(pointAtDemo(app.folder(), 2222));

        const QuoteSettings back = QuoteSettings::load();
        QCOMPARE(back.source, QuoteSettings::Source::Finnhub);
        QCOMPARE(back.key, QStringLiteral("fh-key-123"));
        QCOMPARE(AppFolder::quoteHost(), QStringLiteral("127.0.0.1:2222"));
        QCOMPARE(AppFolder::webHost(), QStringLiteral("127.0.0.1:2222"));
        QCOMPARE(QFile::permissions(app.path("services.inf")) & 0x0077, QFileDevice::Permissions());
        QVERIFY(!app.readFile("services.inf").contains("1111"));
    }

    void servesTheWebSiteOfTheTree()
    {
        TestApp app;
        QuotedServer server(app.folder(), QByteArray(), {"--demo", "--www", VALQUOR_SOURCE_DIR "/www"});
        QVERIFY(server.isRunning());
        IniFile::writeString(app.path("services.inf"), "hosts", "WebHost", server.host());
        BlockingHttpClient http;
        setHttpClient(&http);
        // The site marks the running version as the current one.
        QCOMPARE(UpdateCheck::probe(), UpdateCheck::Outcome::Current);
        // Every help page the windows open is there.
        for (const char *page : {"/help/valquor/", "/help/valquor/mainmenu.htm", "/help/valquor/editstocks.htm",
                                 "/help/valquor/details.htm", "/help/valquor/setupalarm.htm",
                                 "/help/valquor/saveealarm.htm", "/help/valquor/setupealarm.htm",
                                 "/help/valquor/ealarmswitch.htm"}) {
            const QString html = http.get(AppFolder::webUrl(QString::fromLatin1(page)));
            QVERIFY2(html.contains("</html>"), page);
        }
    }
};

QTEST_MAIN(TestDemoService)
#include "tst_demoservice.moc"
