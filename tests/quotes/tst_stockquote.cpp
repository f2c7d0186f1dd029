/*
 * Tests how StockQuote fills its twelve quote fields from a comma-separated answer, builds its
 * request URL from a typed symbol and formats the volume for the default locale.
 * answersFromTheService runs a local QuotedServer that serves kPrices or a fixed body, and routes
 * StockQuote's HTTP through a BlockingHttpClient with a short timeout. requestUrl and
 * failedFetchKeepsThePreviousQuote use the HTTP fake held by TestApp instead, with the host read
 * from services.inf, so they can see the exact URL sent and choose which URLs get a body.
 * volumeFormatting calls ParseAnswer directly and needs no HTTP at all.
 */
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestSeams.h"

#include "quotes/StockQuote.h"
#include "util/BlockingHttpClient.h"
#include "util/IniFile.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The answers served for the "well formed", "volume N/A" and symbol-case rows; the volume 1234567
// is expected back grouped as 1,234,567 under the en_US default set in initTestCase.
const QByteArray kPrices =
    "\"ACME\",12.50,\"12/11/2026\",\"4:00pm\",+0.25,\"+2.04%\",12.30,12.80,12.10,12.45,12.55,1234567\n"
    "\"NAV\",3.10,\"12/11/2026\",\"4:00pm\",N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\n";

} // namespace

class TestStockQuote : public QObject
{
    Q_OBJECT
private slots:
    // Every expected list assumes en_US grouping, so it is set once here; volumeFormatting
    // switches it and puts it back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void answersFromTheService_data()
    {
        QTest::addColumn<QString>("symbol");
        // Extra command-line switches handed to the server for the failure rows.
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QByteArray>("raw"); // fixed answer body, if any
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("well formed")
            << "ACME" << none << QByteArray()
            << QStringList{"ACME", "12.50", "12/11/2026", "4:00pm", "+0.25", "+2.04%", "12.30",
                           "12.80", "12.10", "12.45", "12.55", "1,234,567"};
        // The typed symbol is lower case, yet the first field comes from the answer, so it reads
        // "ACME".
        QTest::newRow("symbol echoed as the service writes it")
            << "acme" << none << QByteArray()
            << QStringList{"ACME", "12.50", "12/11/2026", "4:00pm", "+0.25", "+2.04%", "12.30",
                           "12.80", "12.10", "12.45", "12.55", "1,234,567"};
        QTest::newRow("volume N/A") << "NAV" << none << QByteArray()
                                    << QStringList{"NAV", "3.10", "12/11/2026", "4:00pm", "N/A", "N/A",
                                                   "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"};
        // The answer for an unknown symbol is still a full line and is taken as it stands, price
        // "0.00" included.
        QTest::newRow("unknown symbol") << "ZZZ" << none << QByteArray()
                                        << QStringList{"ZZZ", "0.00", "N/A", "N/A", "N/A", "N/A",
                                                       "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"};
        // Eleven comma-separated pieces, one short of twelve, so the answer is expected to be
        // rejected and the quote left as untouchedQuote gives it.
        QTest::newRow("ten commas") << "ACME" << none << QByteArray("A,1,2,3,4,5,6,7,8,9,10\r\n")
                                    << untouchedQuote("ACME");
        // Thirty-one pieces: only the first twelve become fields and the rest are dropped.
        QTest::newRow("thirty commas")
            << "ACME" << none << QByteArray("A,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30\r\n")
            << QStringList{"A", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
        // Quote marks are not CSV quoting here: the inner comma splits "\"ACME, Inc\"" into two
        // pieces, the marks are stripped, and the thirteen pieces are cut to twelve, losing "11".
        QTest::newRow("quoted comma shifts the fields")
            << "ACME" << none << QByteArray("\"ACME, Inc\",1,2,3,4,5,6,7,8,9,10,11\r\n")
            << QStringList{"ACME", " Inc", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        // A line end does not end the record: the twelfth field is all text after the eleventh
        // comma, with quote marks removed and the trailing CR LF trimmed, so the inner "\r\nB"
        // stays.
        QTest::newRow("second line stays in the volume")
            << "ACME" << none << QByteArray("A,1,2,3,4,5,6,7,8,9,10,\"77\"\r\nB\r\n")
            << QStringList{"A", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "77\r\nB"};
        QTest::newRow("empty") << "ACME" << none << QByteArray("") << untouchedQuote("ACME");
        // Seventeen bytes including a NUL; despite holding thirteen comma-separated pieces it is
        // expected to be rejected.
        QTest::newRow("binary") << "ACME" << none
                                << QByteArray("\x01\x02,,,,,,,,,,,,\0\xff\xfe", 17) << untouchedQuote("ACME");
        // A large answer of empty fields must also be rejected, and must be handled inside the
        // five-second bound checked below.
        QTest::newRow("1 MiB of commas") << "ACME" << none << QByteArray(1024 * 1024, ',')
                                         << untouchedQuote("ACME");
        QTest::newRow("status 500") << "ACME" << QStringList{"--status", "500"} << QByteArray()
                                    << untouchedQuote("ACME");
        // Qt's stack sends a GET once more when a connection closes
        // without any answer, as HTTP allows for a request that changes
        // nothing; it still ends as a failed download.
        QTest::newRow("connection closed") << "ACME" << QStringList{"--close"} << QByteArray()
                                           << untouchedQuote("ACME");
        // The server never replies; the 500 ms client timeout ends the wait and the elapsed-time
        // check bounds it.
        QTest::newRow("never answers") << "ACME" << QStringList{"--hang"} << QByteArray()
                                       << untouchedQuote("ACME");
    }
    void answersFromTheService()
    {
        QFETCH(QString, symbol);
        QFETCH(QStringList, switches);
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, expected);
        TestApp app;
        QTemporaryDir tmp;
        // QByteArray() is null and so sends no --raw, while the "empty" row's QByteArray("") is
        // empty but not null and does pass an empty body file.
        if (!raw.isNull())
            switches << "--raw" << QuotedServer::writeTemp(tmp, "raw", raw);
        QuotedServer server(app.folder(), kPrices, switches);
        QVERIFY(server.isRunning());
        BlockingHttpClient http;
        // Short enough that the hanging server cannot approach the five-second limit on Symbol().
        http.timeoutMs = 500;
        // Installed before the StockQuote is made, so its fetch goes through this client.
        setHttpClient(&http);

        StockQuote q;
        QElapsedTimer t;
        t.start();
        // Symbol() fetches and parses before it returns; the fields are read straight after.
        q.Symbol(symbol);
        QVERIFY2(t.elapsed() < 5000, QByteArray::number(t.elapsed()));
        QCOMPARE(quoteProperties(q), expected);
        // One request per Symbol() call for every row, failures and hangs included; only a closed
        // connection causes a second send.
        QCOMPARE(server.requests().size(), switches.contains("--close") ? 2 : 1);
    }

    void requestUrl_data()
    {
        QTest::addColumn<QString>("symbol");
        // A non-empty value is the symbol as it must appear after "s=" in the query.
        QTest::addColumn<QString>("sent"); // empty: nothing is requested
        QTest::newRow("plain") << "ACME" << "ACME";
        QTest::newRow("dots and dashes") << "BRK-B.L" << "BRK-B.L";
        // Characters with a meaning in a query go encoded, so the service
        // reads the symbol as typed instead of a cut-off one and stray keys.
        QTest::newRow("equals") << "EURUSD=X" << "EURUSD%3DX";
        QTest::newRow("ampersand") << "M&M" << "M%26M";
        QTest::newRow("plus") << "A+B" << "A%2BB";
        QTest::newRow("semicolon and comma") << "A;B,C" << "A%3BB%2CC";
        QTest::newRow("slash and question mark") << "A/B?C" << "A%2FB%3FC";
        QTest::newRow("blank inside encoded") << "BRK B" << "BRK%20B";
        QTest::newRow("caret and hash encoded") << "^DJI#1" << "%5EDJI%231";
        // The percent sign itself is encoded, so a symbol that looks already encoded still reaches
        // the service as typed.
        QTest::newRow("percent encoded") << "A%20B" << "A%2520B";
        // Blanks at either end are trimmed before encoding, while one inside is kept and sent as
        // %20.
        QTest::newRow("blanks around dropped") << "  ACME " << "ACME";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank") << "   " << "";
        // Control characters anywhere stop the request, even a single trailing LF that plain
        // trimming would have dropped.
        QTest::newRow("CR LF") << "ACME\r\nHost: x" << "";
        QTest::newRow("trailing LF") << "ACME\n" << "";
        QTest::newRow("tab") << "AC\tME" << "";
        QTest::newRow("NUL") << QString("AC") + QChar(0) + "ME" << "";
    }
    void requestUrl()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, sent);
        TestApp app;
        IniFile::writeString(app.path("services.inf"), "hosts", "QuoteHost", "quotes.test:8080");
        StockQuote q;
        q.Symbol(symbol);
        const QStringList expected =
            sent.isEmpty() ? QStringList()
                           : QStringList{"http://quotes.test:8080/d/quotes.csv?s=" + sent + "&f=sl1d1t1c1p2ohgbav&e=.csv"};
        // The fake records each URL asked for; no bodies are set, so every fetch fails and the
        // quote must stay as untouchedQuote gives it.
        QCOMPARE(app.http.requested, expected);
        QCOMPARE(quoteProperties(q), untouchedQuote(symbol));
    }

    void failedFetchKeepsThePreviousQuote()
    {
        TestApp app;
        // No port here, so the URL carries the bare host.
        IniFile::writeString(app.path("services.inf"), "hosts", "QuoteHost", "quotes.test");
        // The key is built with QuoteUrl so that it matches the URL the fetch will ask for
        // exactly.
        const QString good = StockQuote::QuoteUrl("ACME");
        app.http.bodies[good] = "ACME,1,2,3,4,5,6,7,8,9,10,11\r\n";
        StockQuote q;
        q.Symbol("ACME");
        // GONE has no body and its fetch fails: the symbol becomes GONE, while the other eleven
        // fields keep ACME's values.
        q.Symbol("GONE");
        QStringList expected{"GONE", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
        QCOMPARE(quoteProperties(q), expected);
    }

    void volumeFormatting_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("volume");
        QTest::newRow("en_US") << "en_US" << "1234567\r\n" << "1,234,567";
        QTest::newRow("de_DE") << "de_DE" << "1234567\r\n" << "1.234.567";
        QTest::newRow("blanks and line ends") << "en_US" << "  987654 \r\n" << "987,654";
        QTest::newRow("small") << "en_US" << "12" << "12";
        // 1499.7 rounds to 1500, which is then grouped as "1,500".
        QTest::newRow("fraction rounded") << "en_US" << "1499.7" << "1,500";
        QTest::newRow("N/A") << "en_US" << "N/A\r\n" << "N/A";
        // A quoted volume is not taken as a number: the marks are stripped but no grouping is
        // added.
        QTest::newRow("quoted is not a number") << "en_US" << "\"1234\"" << "1234";
    }
    void volumeFormatting()
    {
        QFETCH(QString, locale);
        QFETCH(QString, field);
        QFETCH(QString, volume);
        QLocale::setDefault(QLocale(locale));
        StockQuote q;
        // The first eleven fields are fixed, so the row's text is the twelfth field, the volume.
        QVERIFY(q.ParseAnswer("A,1,2,3,4,5,6,7,8,9,10," + field));
        // Restored before the QCOMPARE, which returns early on failure, so that a failing row
        // cannot leave de_DE as the default; Volume() is read under en_US, so the de_DE row shows
        // that formatting happens at parse time.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(q.Volume(), volume);
    }
};

QTEST_GUILESS_MAIN(TestStockQuote)
#include "tst_stockquote.moc"
