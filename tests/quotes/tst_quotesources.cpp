// Each quote source against its recorded answers, served by valquor-quoted
// on 127.0.0.1 over HTTP and over HTTPS, read through StockQuote as the
// refresh reads it.
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "quotes/QuoteSources.h"
#include "quotes/StockQuote.h"
#include "util/BlockingHttpClient.h"
#include "util/IniFile.h"

#include <QElapsedTimer>
#include <QTimeZone>
#include <QtTest>

using Failure = QuoteSources::Failure;
// Registers Failure as a metatype so that QTest::addColumn<Failure> and QFETCH can carry it
// through the data rows of failedDownloads, certificates and authorityOfAPrivateMirror.
Q_DECLARE_METATYPE(QuoteSources::Failure)

namespace {

// The folder of recorded answers. It is passed whole to the server as --fixtures, and with a '/'
// added it prefixes the single files that --raw serves.
const QString kFixtures = quoteFixtures();
// The key holds '+', '/', '=' and '&', which all mean something in a URL. The check in
// quotesFromEachSource therefore passes only if the key is percent-encoded in the query
// (k3y%2B%2F%3D%26), not pasted in raw.
const QString kKey = QStringLiteral("k3y+/=&");

// Writes the [quotes] section of services.inf in the test's app folder, which QuoteSettings::load
// reads back. The key defaults to kKey, so a row that means to test a wrong or missing key must
// pass one ("wrong" or "").
void chooseSource(const TestApp &app, const QString &source, const QString &address, const QString &key = kKey)
{
    IniFile::writeStrings(app.path("services.inf"), "quotes",
                          {{"Source", source}, {"Key", key}, {"Address", address}});
}

// An HTTP or HTTPS valquor-quoted serving the fixtures, and a client that
// trusts the test authority.
struct Service
{
    // Starts one server and installs one client. The caller's switches come first, and the fixture
    // folder and key are added after them. The server is given kKey, so a configured key of
    // "wrong" is expected to come back as KeyRefused. Empty cert or certKey falls back to the
    // authority's normal server pair.
    Service(const TestCa &ca, bool https, QStringList switches = {}, const QString &cert = {},
            const QString &certKey = {})
    {
        switches << "--fixtures" << kFixtures << "--key" << kKey;
        // Only HTTPS adds --tls-cert and --tls-key. certificates passes the wrong-name or
        // self-signed pair here to make the handshake fail.
        if (https)
            switches << "--tls-cert" << (cert.isEmpty() ? ca.certFile() : cert) << "--tls-key"
                     << (certKey.isEmpty() ? ca.keyFile() : certKey);
        // No app folder and no price table are given, so every answer comes from the fixtures or
        // from a --raw file.
        server = std::make_unique<QuotedServer>(QString(), QByteArray(), switches);
        // The base is the scheme plus the server's host, written as Address by chooseSource. Both
        // must agree with how the server was started, or the client speaks HTTP to a TLS port.
        base = (https ? QStringLiteral("https://") : QStringLiteral("http://")) + server->host();
        // Without trust in the test authority, every HTTPS row would fail with Certificate. The
        // plain clients in certificates and authorityOfAPrivateMirror leave this step out on
        // purpose.
        trustTestCa(http, ca);
        http.timeoutMs = 5000;
        // The last setHttpClient call wins. When a test builds two Services, or installs its own
        // client afterwards, the later client is the one the code under test uses.
        setHttpClient(&http);
    }
    // Held by pointer so that the switches can be finished in the constructor body before the
    // server starts.
    std::unique_ptr<QuotedServer> server;
    QString base;
    // Kept as a member so the installed client lives as long as the Service that installed it.
    BlockingHttpClient http;
};

} // namespace

// The test authority is made once for all tests in initTestCase and shared through ca.
class TestQuoteSources : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestCa> ca;

private slots:
    void initTestCase()
    {
        // Pins the default locale, so the comma-grouped volumes and month/day/year dates expected
        // below do not depend on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ca = std::make_unique<TestCa>();
        // If the authority cannot be made, the run stops here with its error rather than failing
        // every HTTPS row one by one.
        QVERIFY2(ca->isValid(), qPrintable(ca->error()));
    }
    // The rate-limit pause outlives a single fetch. Without this reset, a RateLimit row would
    // leave the source resting. The next test would then get RateLimit at once and send nothing.
    void init() { QuoteSources::clearRateLimitPause(); }

    void quotesFromEachSource_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QStringList>("expected");
        // Each expected list has twelve fields in the order of the csv format: symbol, last trade,
        // date, time, change, percent change, three day prices, two fields that are N/A in every
        // row, and volume. Derived values can be traced through it. For "finnhub null change",
        // 412.30 with +2.30 gives a previous close of 410.00, and 2.30/410.00 is 0.56%. For DAX,
        // 102.09 over 23200.00 is 0.44%.
        const struct
        {
            const char *name, *source, *symbol;
            QStringList expected;
        } rows[] = {
            {"yahoo US equity", "yahoo", "AAPL",
             {"AAPL", "319.97", "9/4/2026", "4:00pm", "-8.24", "-2.51%", "328.31", "328.93", "317.86", "N/A",
              "N/A", "39,606,884"}},
            // Pence, London summer time, day high 0, open and volume null.
            {"yahoo GBp listing", "yahoo", "VOD.L",
             {"VOD.L", "72.50", "7/10/2026", "4:35pm", "-0.60", "-0.82%", "N/A", "N/A", "71.84", "N/A", "N/A",
              "N/A"}},
            {"finnhub", "finnhub", "AAPL",
             {"AAPL", "229.87", "11/22/2024", "4:00pm", "+1.35", "+0.59%", "228.06", "230.7199", "228.06",
              "N/A", "N/A", "N/A"}},
            // Change and % change null: computed from the previous close.
            {"finnhub null change", "finnhub", "MSFT",
             {"MSFT", "412.30", "12/11/2025", "4:00pm", "+2.30", "+0.56%", "413.02", "415.10", "N/A", "N/A",
              "N/A", "N/A"}},
            // The older answer's "timestamp", in New York; strings of
            // single precision ("156.89999") as the prices they are.
            {"twelvedata", "twelvedata", "AAPL",
             {"AAPL", "156.90", "9/20/2022", "3:59pm", "+2.42", "+1.57%", "153.40", "158.08", "153.08", "N/A",
              "N/A", "107,547,900"}},
            // "last_quote_at" before "timestamp", in London's time.
            {"twelvedata null volume", "twelvedata", "VOD",
             {"VOD", "72.50", "12/11/2026", "4:35pm", "-0.60", "-0.82%", "72.94", "73.02", "71.84", "N/A", "N/A",
              "N/A"}},
            // Frankfurt's time; "23302.08984" is 23302.09 and its change
            // "102.08984" has the prices' two decimals.
            {"twelvedata index above 1000", "twelvedata", "DAX",
             {"DAX", "23302.09", "12/11/2026", "4:30pm", "+102.09", "+0.44%", "23180.25", "23350.41", "23101.50",
              "N/A", "N/A", "0"}},
            // Below a cent every digit stays; an exchange not in the table
            // gives New York time.
            {"twelvedata below a cent", "twelvedata", "SHIB",
             {"SHIB/USD", "0.00001234", "12/11/2026", "10:40am", "-0.00000012", "-0.96%", "0.00001245", "0.00001299",
              "0.00001201", "N/A", "N/A", "52,841"}},
            // Single-precision noise rounded to priceHint's two decimals.
            {"yahoo float noise", "yahoo", "BTC-USD",
             {"BTC-USD", "86471.70", "12/11/2026", "3:40pm", "+1482.41", "+1.74%", "85001.40", "87123.42", "85010.01",
              "N/A", "N/A", "38,123,456,789"}},
            // No priceHint: two decimals, but below a cent all the digits.
            {"yahoo below a cent", "yahoo", "SHIB-USD",
             {"SHIB-USD", "0.00001234", "12/11/2026", "3:40pm", "-0.00000012", "-0.96%", "0.00001245", "0.00001299",
              "0.00001201", "N/A", "N/A", "123,456,789,012"}},
            // priceHint 4 does not cut a price below a dollar.
            {"yahoo below a dollar", "yahoo", "ADA-USD",
             {"ADA-USD", "0.74041784", "12/11/2026", "3:40pm", "+0.01921784", "+2.66%", "0.7212", "0.7523", "0.7100",
              "N/A", "N/A", "712,345,678"}},
            // An answer from before 2025: day high, low and volume only in
            // the day's bar.
            {"yahoo without day values in meta", "yahoo", "IBM",
             {"IBM", "213.41", "11/22/2024", "4:00pm", "+2.51", "+1.19%", "211.20", "214.12", "210.55", "N/A", "N/A",
              "3,571,200"}},
            // Five days of bars: the change from previousClose, not from
            // the close before the first day; the open of the last day.
            {"yahoo five days", "yahoo", "MSFT",
             {"MSFT", "412.30", "12/11/2026", "3:00pm", "+2.30", "+0.56%", "410.50", "415.10", "409.50", "N/A", "N/A",
              "20,123,400"}},
            // Two days and no previousClose: no change and no open rather
            // than wrong ones; the day's values from its own bar.
            {"yahoo two days without previous close", "yahoo", "INTC",
             {"INTC", "20.50", "12/11/2026", "3:00pm", "N/A", "N/A", "N/A", "20.75", "19.90", "N/A", "N/A",
              "38,500,000"}},
        };
        // Every fixture is run twice, first over HTTP and then over HTTPS, giving 28 rows named
        // like "https yahoo five days".
        for (const bool https : {false, true})
            for (const auto &r : rows)
                QTest::addRow("%s %s", https ? "https" : "http", r.name)
                    << https << QString::fromLatin1(r.source) << QString::fromLatin1(r.symbol) << r.expected;
    }
    void quotesFromEachSource()
    {
        QFETCH(bool, https);
        QFETCH(QString, source);
        QFETCH(QString, symbol);
        QFETCH(QStringList, expected);
        TestApp app;
        // Each row gets its own server and client, so the symbol and request lists checked below
        // hold only this row's traffic.
        Service service(*ca, https);
        QVERIFY(service.server->isRunning());
        chooseSource(app, source, service.base);
        StockQuote q;
        // Setting the symbol is what downloads the quote. The comparison that follows reads the
        // properties without any further call.
        q.Symbol(symbol);
        QCOMPARE(quoteProperties(q), expected);
        // Exactly one symbol arrived, so the download made one request and did not retry.
        QCOMPARE(service.server->symbols(), QStringList{symbol});
        // The key goes where the service looks for it, and only there.
        const QStringList headers = service.server->requestHeaders();
        // Only finnhub sends the key as the x-finnhub-token header.
        QCOMPARE(headers.contains("x-finnhub-token: " + kKey), source == u"finnhub");
        // Only the first request's text is searched; value(0) gives an empty string if nothing was
        // sent. Twelve Data must carry the encoded key in its query, and yahoo and finnhub must
        // not carry it at all.
        QCOMPARE(service.server->requests().value(0).contains(QUrl::toPercentEncoding(kKey)),
                 source == u"twelvedata");
    }

    // Each row pairs a source and symbol with the server's switches and the configured key. Rows
    // that differ only in status (200, 401, 403, 404) show that the failure is read from the
    // answer's body as well as its status.
    void failedDownloads_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Failure>("failure");
        const QString f = kFixtures + u'/';
        QTest::newRow("yahoo unknown") << "yahoo" << "ZZZZ" << QStringList() << kKey << Failure::UnknownSymbol;
        QTest::newRow("finnhub unknown") << "finnhub" << "ZZZZ" << QStringList() << kKey << Failure::UnknownSymbol;
        QTest::newRow("twelvedata unknown") << "twelvedata" << "ZZZZ" << QStringList() << kKey
                                            << Failure::UnknownSymbol;
        QTest::newRow("yahoo rate limit") << "yahoo" << "AAPL"
                                          << QStringList{"--status", "429", "--raw", f + "yahoo-429-body.txt"}
                                          << kKey << Failure::RateLimit;
        QTest::newRow("finnhub rate limit") << "finnhub" << "AAPL"
                                            << QStringList{"--status", "429", "--raw", f + "finnhub-429.json"}
                                            << kKey << Failure::RateLimit;
        // Status 200, yet the body's contents still make this a rate limit.
        QTest::newRow("twelvedata rate limit (status 200)")
            << "twelvedata" << "AAPL" << QStringList{"--raw", f + "twelvedata-429.json"} << kKey << Failure::RateLimit;
        QTest::newRow("finnhub key refused") << "finnhub" << "AAPL" << QStringList() << "wrong" << Failure::KeyRefused;
        QTest::newRow("twelvedata key refused") << "twelvedata" << "AAPL" << QStringList() << "wrong"
                                                << Failure::KeyRefused;
        QTest::newRow("finnhub plan without the listing")
            << "finnhub" << "VOD.L" << QStringList{"--status", "403", "--raw", f + "finnhub-403.json"} << kKey
            << Failure::NotInPlan;
        QTest::newRow("finnhub plan without the listing (401)")
            << "finnhub" << "VOD.L" << QStringList{"--status", "401", "--raw", f + "finnhub-403.json"} << kKey
            << Failure::NotInPlan;
        QTest::newRow("twelvedata plan without the listing")
            << "twelvedata" << "VOD.L" << QStringList{"--raw", f + "twelvedata-plan-404.json"} << kKey
            << Failure::NotInPlan;
        QTest::newRow("twelvedata plan without the listing (status 404)")
            << "twelvedata" << "VOD.L" << QStringList{"--status", "404", "--raw", f + "twelvedata-plan-404.json"}
            << kKey << Failure::NotInPlan;
        // An empty key is found before anything is sent; the request count at the end of
        // failedDownloads expects zero for this row.
        QTest::newRow("finnhub no key") << "finnhub" << "AAPL" << QStringList() << "" << Failure::NoKey;
        QTest::newRow("twelvedata no key") << "twelvedata" << "AAPL" << QStringList() << "" << Failure::NoKey;
        QTest::newRow("yahoo error answer") << "yahoo" << "AAPL"
                                            << QStringList{"--status", "400", "--raw", f + "yahoo-error-400.json"}
                                            << kKey << Failure::ServiceError;
        QTest::newRow("yahoo refuses the request") << "yahoo" << "AAPL"
                                                   << QStringList{"--status", "401", "--raw", f + "yahoo-401.json"}
                                                   << kKey << Failure::ServiceError;
        QTest::newRow("yahoo server error") << "yahoo" << "AAPL" << QStringList{"--status", "500"} << kKey
                                            << Failure::ServiceError;
        QTest::newRow("yahoo null price") << "yahoo" << "AAPL" << QStringList{"--raw", f + "yahoo-null-price.json"}
                                          << kKey << Failure::BadAnswer;
        QTest::newRow("yahoo too many requests with status 200")
            << "yahoo" << "AAPL" << QStringList{"--raw", f + "yahoo-429-body.txt"} << kKey << Failure::RateLimit;
        QTest::newRow("yahoo not JSON") << "yahoo" << "AAPL" << QStringList{"--raw", f + "not-json.html"} << kKey
                                        << Failure::BadAnswer;
        QTest::newRow("finnhub not JSON") << "finnhub" << "AAPL" << QStringList{"--raw", f + "not-json.html"} << kKey
                                          << Failure::BadAnswer;
        // The csv source is covered too: a 503 is a ServiceError like yahoo's 500.
        QTest::newRow("csv server error") << "csv" << "AAPL" << QStringList{"--status", "503"} << kKey
                                          << Failure::ServiceError;
    }
    void failedDownloads()
    {
        QFETCH(QString, source);
        QFETCH(QString, symbol);
        QFETCH(QStringList, switches);
        QFETCH(QString, key);
        QFETCH(Failure, failure);
        TestApp app;
        Service service(*ca, false, switches);
        QVERIFY(service.server->isRunning());
        chooseSource(app, source, service.base, key);
        // Calls the source directly to see the Outcome, which the refresh path does not show.
        const QuoteSources::Outcome o = QuoteSources::fetch(QuoteSettings::load(), symbol);
        QCOMPARE(o.failure, failure);
        // A failure never comes with a line of quote data.
        QVERIFY(o.line.isEmpty());
        // A failed download is what it always was for the refresh.
        QuoteSources::clearRateLimitPause();
        StockQuote q;
        q.Symbol(symbol);
        // Through StockQuote the failure is invisible: the properties stay as untouchedQuote gives
        // them for any failed download.
        QCOMPARE(quoteProperties(q), untouchedQuote(symbol));
        // Two requests, one from fetch and one from StockQuote. NoKey sends none because the key
        // is checked before anything goes out.
        QCOMPARE(service.server->requests().size(), failure == Failure::NoKey ? 0 : 2);
    }

    // What the user reads: a plan that does not cover the listing is
    // neither a refused key nor an unknown symbol, and Yahoo's error says
    // what went wrong, wrapped or not.
    void diagnoses_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("says");
        const QString f = kFixtures + u'/';
        QTest::newRow("finnhub") << "finnhub" << QStringList{"--status", "403", "--raw", f + "finnhub-403.json"}
                                 << "Not in your plan: Finnhub gives no quote for \"VOD.L\"";
        QTest::newRow("twelvedata") << "twelvedata" << QStringList{"--raw", f + "twelvedata-plan-404.json"}
                                    << "Not in your plan: Twelve Data gives no quote for \"VOD.L\"";
        QTest::newRow("yahoo wrapped error") << "yahoo" << QStringList{"--status", "401", "--raw", f + "yahoo-401.json"}
                                             << "Yahoo Finance answered with an error (Unauthorized: Invalid Crumb).";
        QTest::newRow("yahoo wrapped error, status 200") << "yahoo" << QStringList{"--raw", f + "yahoo-401.json"}
                                                         << "(Unauthorized: Invalid Crumb)";
        QTest::newRow("yahoo chart error") << "yahoo" << QStringList{"--status", "400", "--raw", f + "yahoo-error-400.json"}
                                           << "(Bad Request: Invalid input - interval=1d is not supported for range=zz)";
    }
    // explain turns an Outcome into the text the user reads. Only a substring is checked, so the
    // words around it may change.
    void diagnoses()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, switches);
        QFETCH(QString, says);
        TestApp app;
        Service service(*ca, false, switches);
        chooseSource(app, source, service.base);
        const QuoteSettings settings = QuoteSettings::load();
        // Every row asks for "VOD.L". The Not-in-plan texts quote this symbol back.
        const QString text = QuoteSources::explain(QuoteSources::fetch(settings, "VOD.L"), settings, "VOD.L");
        QVERIFY2(text.contains(says), qPrintable(text));
    }

    // Only an authority the program trusts vouches for a server; no error
    // is ever ignored.
    void certificates_data()
    {
        // The index picks a pair from the certs and keys arrays built in certificates.
        QTest::addColumn<int>("cert"); // 0 good, 1 wrong name, 2 self-signed
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("signed by the trusted authority") << 0 << true << Failure::None;
        QTest::newRow("authority not trusted") << 0 << false << Failure::Certificate;
        QTest::newRow("wrong name") << 1 << true << Failure::Certificate;
        QTest::newRow("self-signed") << 2 << true << Failure::Certificate;
    }
    void certificates()
    {
        QFETCH(int, cert);
        QFETCH(bool, trustCa);
        QFETCH(Failure, failure);
        TestApp app;
        // The three pairs are the authority's own, one issued under a wrong name, and a
        // self-signed one, in the order the cert column counts them.
        const QString certs[] = {ca->certFile(), ca->wrongNameCertFile(), ca->untrustedCertFile()};
        const QString keys[] = {ca->keyFile(), ca->wrongNameKeyFile(), ca->untrustedKeyFile()};
        Service service(*ca, true, {}, certs[cert], keys[cert]);
        QVERIFY(service.server->isRunning());
        // Installed only when the row distrusts the test authority. It then replaces the client
        // the Service set up, so a good certificate must still fail.
        BlockingHttpClient plain; // trusts the system's authorities only
        if (!trustCa)
            setHttpClient(&plain);
        chooseSource(app, "yahoo", service.base);
        const QuoteSources::Outcome o = QuoteSources::fetch(QuoteSettings::load(), "AAPL");
        QCOMPARE(o.failure, failure);
        // A refused certificate ends the handshake before any HTTP request is made, so the server
        // records none.
        QCOMPARE(service.server->requests().size(), failure == Failure::None ? 1 : 0);
    }

    // A private mirror behind its own authority: [quotes] CaFile names the
    // authority to trust beside the system's.
    void authorityOfAPrivateMirror_data()
    {
        // The index picks from files: an empty path, the authority's file, or an existing file
        // that holds no certificate.
        QTest::addColumn<int>("caFile"); // 0 none, 1 the mirror's authority, 2 a file without one
        QTest::addColumn<Failure>("failure");
        QTest::newRow("not named") << 0 << Failure::Certificate;
        QTest::newRow("named") << 1 << Failure::None;
        QTest::newRow("file without an authority") << 2 << Failure::Certificate;
    }
    void authorityOfAPrivateMirror()
    {
        QFETCH(int, caFile);
        QFETCH(Failure, failure);
        TestApp app;
        Service service(*ca, true);
        BlockingHttpClient plain; // the system's authorities only
        // The plain client means trust can come only from CaFile, not from the Service's client.
        setHttpClient(&plain);
        // The file exists but is empty. It tests a named file that yields no authority, not a
        // missing file.
        app.writeFile("empty.pem", "");
        const QString files[] = {QString(), ca->caFile(), app.path("empty.pem")};
        IniFile::writeStrings(app.path("services.inf"), "quotes",
                              {{"Source", "yahoo"}, {"Address", service.base}, {"CaFile", files[caFile]}});
        const QuoteSources::Outcome o = QuoteSources::fetch(QuoteSettings::load(), "AAPL");
        QCOMPARE(o.failure, failure);
        // The failure detail names the file that gave no authority, so the user can find it.
        if (caFile == 2)
            QVERIFY2(o.detail.contains(app.path("empty.pem")), qPrintable(o.detail));
    }

    void noConnection()
    {
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        // closedPort() is the same address the rows marked "nobody listens" use elsewhere. Nothing
        // answers there, so the failure is NoConnection rather than a timeout.
        chooseSource(app, "yahoo", QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        QCOMPARE(QuoteSources::fetch(QuoteSettings::load(), "AAPL").failure, Failure::NoConnection);
    }

    // Characters with a meaning in a path or a query reach the service as
    // the user typed them.
    void symbolsArriveAsTyped_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("symbol");
        // Three sources times six symbols gives 18 rows. The symbols hold '&', '^', '=', '+', ';',
        // ',', a space, '%' and '#', each of which could split or end a path or query if sent
        // unencoded.
        for (const char *source : {"yahoo", "finnhub", "twelvedata"})
            for (const char *symbol : {"M&M", "^GSPC", "EURUSD=X", "A+B;C,D", "BRK B", "50%#1"})
                QTest::addRow("%s %s", source, symbol) << QString::fromLatin1(source) << QString::fromLatin1(symbol);
    }
    void symbolsArriveAsTyped()
    {
        QFETCH(QString, source);
        QFETCH(QString, symbol);
        TestApp app;
        Service service(*ca, false);
        chooseSource(app, source, service.base);
        // The Outcome is ignored; only what the server decoded from the request matters.
        QuoteSources::fetch(QuoteSettings::load(), symbol);
        // One symbol arrived, equal to the typed one, so encoding and decoding were exact.
        QCOMPARE(service.server->symbols(), QStringList{symbol});
    }

    // After "too many requests" the source rests: nothing is sent until
    // Retry-After (held to 15 minutes) or the growing pause has passed, and
    // the reason says when the next quotes come.
    void rateLimitRestsTheSource_data()
    {
        // The clock starts at 10:30:00 at UTC+1, and each reason shows the end of the rest as
        // hours and minutes.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<int>("restSeconds");
        QTest::addColumn<QString>("reason");
        const QString f = kFixtures + u'/';
        const QStringList yahoo{"--status", "429", "--raw", f + "yahoo-429-body.txt"};
        QTest::newRow("no Retry-After: a minute")
            << "yahoo" << yahoo << 60 << "Yahoo Finance asked Valquor to slow down; next quotes at 10:31.";
        QTest::newRow("Retry-After 30") << "yahoo" << (QStringList(yahoo) << "--retry-after" << "30") << 30
                                        << "Yahoo Finance asked Valquor to slow down; next quotes at 10:30.";
        // 2147484 s is 2,147,484,000 ms, just past the largest int (2,147,483,647). It is held to
        // 900 s, giving 10:45 rather than a wrapped or negative wait.
        QTest::newRow("Retry-After beyond an int of milliseconds")
            << "yahoo" << (QStringList(yahoo) << "--retry-after" << "2147484") << 900
            << "Yahoo Finance asked Valquor to slow down; next quotes at 10:45.";
        // 4294968 s is 4,294,968,000 ms, past the largest unsigned int (4,294,967,295), and is
        // also held to 900 s.
        QTest::newRow("Retry-After beyond an unsigned int of milliseconds")
            << "finnhub" << QStringList{"--status", "429", "--raw", f + "finnhub-429.json", "--retry-after", "4294968"}
            << 900 << "Finnhub asked Valquor to slow down; next quotes at 10:45.";
        // 09:40 GMT is 10:40 at UTC+1, which is 600 s after the start.
        QTest::newRow("Retry-After as a date")
            << "yahoo" << (QStringList(yahoo) << "--retry-after" << "Sat, 12 Dec 2026 09:40:00 GMT") << 600
            << "Yahoo Finance asked Valquor to slow down; next quotes at 10:40.";
        // Sent with status 200, so the rest comes from the body. It is a minute, the same as
        // yahoo's without Retry-After.
        QTest::newRow("Twelve Data's minute") << "twelvedata" << QStringList{"--raw", f + "twelvedata-429.json"}
                                              << 60 << "Twelve Data asked Valquor to slow down; next quotes at 10:31.";
        // The day ends at midnight UTC, which is 01:00 where the clock runs.
        QTest::newRow("Twelve Data's day") << "twelvedata" << QStringList{"--raw", f + "twelvedata-429-day.json"}
                                           << 14 * 3600 + 30 * 60
                                           << "Twelve Data: daily limit reached; next quotes at 01:00.";
    }
    void rateLimitRestsTheSource()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, switches);
        QFETCH(int, restSeconds);
        QFETCH(QString, reason);
        TestApp app;
        // The code under test reads this fake clock, so the rest can be stepped through without
        // waiting.
        app.clock.current = QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0), QTimeZone(3600));
        Service service(*ca, false, switches);
        chooseSource(app, source, service.base);
        const QuoteSettings settings = QuoteSettings::load();
        QCOMPARE(QuoteSources::fetch(settings, "AAPL").failure, Failure::RateLimit);
        QCOMPARE(service.server->requests().size(), 1);
        // Resting: answered at once, nothing sent.
        app.clock.current = app.clock.current.addSecs(restSeconds - 1);
        // A different symbol meets the same rest, so the pause belongs to the source and not to a
        // symbol.
        const QuoteSources::Outcome resting = QuoteSources::fetch(settings, "MSFT");
        QCOMPARE(resting.failure, Failure::RateLimit);
        QCOMPARE(QuoteSources::explain(resting, settings, "MSFT"), reason);
        // Still one request: the resting fetch answered without sending.
        QCOMPARE(service.server->requests().size(), 1);
        // At exactly restSeconds the rest is over and a second request goes out.
        app.clock.current = app.clock.current.addSecs(1);
        QuoteSources::fetch(settings, "MSFT");
        QCOMPARE(service.server->requests().size(), 2);
    }

    // Without Retry-After the pause doubles with each rate limit in a row,
    // up to 15 minutes; the first real answer ends it.
    void restGrowsUntilAnAnswerComes()
    {
        TestApp app;
        // Two servers: one always answers 429, the other answers normally. Switching Address
        // between them stands in for the service recovering.
        Service limited(*ca, false, {"--status", "429", "--raw", kFixtures + "/yahoo-429-body.txt"});
        Service answering(*ca, false);
        chooseSource(app, "yahoo", limited.base);
        // The pause doubles 1, 2, 4, 8. Sixteen is held to 15, and it stays there. In each pass,
        // one fetch is sent and rate-limited, a second fetch one second before the end is answered
        // at once, and the clock then moves to the exact end.
        for (const int minutes : {1, 2, 4, 8, 15, 15}) {
            const QDateTime asked = app.clock.current;
            QCOMPARE(QuoteSources::fetch(QuoteSettings::load(), "AAPL").failure, Failure::RateLimit);
            app.clock.current = asked.addSecs(minutes * 60 - 1);
            QuoteSources::fetch(QuoteSettings::load(), "AAPL");
            app.clock.current = asked.addSecs(minutes * 60);
        }
        // Six requests, one per pass, so none of the in-pause fetches sent anything.
        QCOMPARE(limited.server->requests().size(), 6);
        chooseSource(app, "yahoo", answering.base);
        // The clock sits at the end of the last pause, so this request goes out. Its real answer
        // ends the growing pause.
        QCOMPARE(QuoteSources::fetch(QuoteSettings::load(), "AAPL").failure, Failure::None);
        chooseSource(app, "yahoo", limited.base);
        const QDateTime asked = app.clock.current;
        // Rate-limited again after the answer, this fetch starts a fresh pause of one minute, not
        // 15.
        QuoteSources::fetch(QuoteSettings::load(), "AAPL");
        app.clock.current = asked.addSecs(60);
        QuoteSources::fetch(QuoteSettings::load(), "AAPL");
        // The request after 60 seconds makes 8 in all, showing the pause was reset to its first
        // step.
        QCOMPARE(limited.server->requests().size(), 8);
    }

    void sourceChosenByServicesFile_data()
    {
        // Both columns use emptiness as a signal: no file is written, and an empty URL means
        // neither a URL nor a request is made.
        QTest::addColumn<QByteArray>("file"); // empty: no services.inf
        QTest::addColumn<QString>("url");     // empty: nothing is sent
        QTest::newRow("no file: yahoo") << QByteArray()
                                        << "https://query1.finance.yahoo.com/v8/finance/chart/ACME?range=1d&interval=1d";
        // QuoteHost alone picks the csv source at that host, over plain HTTP.
        QTest::newRow("QuoteHost alone: csv")
            << QByteArray("[hosts]\r\nQuoteHost=127.0.0.1:8080\r\n")
            << "http://127.0.0.1:8080/d/quotes.csv?s=ACME&f=sl1d1t1c1p2ohgbav&e=.csv";
        QTest::newRow("WebHost alone: yahoo")
            << QByteArray("[hosts]\r\nWebHost=127.0.0.1:8080\r\n")
            << "https://query1.finance.yahoo.com/v8/finance/chart/ACME?range=1d&interval=1d";
        // A [quotes] Source is matched regardless of case ("Yahoo") and overrides [hosts]
        // QuoteHost.
        QTest::newRow("Source wins over QuoteHost")
            << QByteArray("[hosts]\r\nQuoteHost=127.0.0.1:8080\r\n[quotes]\r\nSource=Yahoo\r\n")
            << "https://query1.finance.yahoo.com/v8/finance/chart/ACME?range=1d&interval=1d";
        // The finnhub URL carries no key, since it travels as a header.
        QTest::newRow("finnhub") << QByteArray("[quotes]\r\nSource=finnhub\r\nKey=abc\r\n")
                                 << "https://finnhub.io/api/v1/quote?symbol=ACME";
        // The key's '&' becomes %26, so it cannot start a new query field.
        QTest::newRow("twelvedata key encoded") << QByteArray("[quotes]\r\nSource=twelvedata\r\nKey=a&b\r\n")
                                                << "https://api.twelvedata.com/quote?symbol=ACME&apikey=a%26b";
        // The trailing slash of Address does not double the one before "d/quotes.csv".
        QTest::newRow("csv at an address") << QByteArray("[quotes]\r\nSource=csv\r\nAddress=https://mirror.test:8443/\r\n")
                                           << "https://mirror.test:8443/d/quotes.csv?s=ACME&f=sl1d1t1c1p2ohgbav&e=.csv";
        // Each of these four rows is refused before sending: finnhub without a key, a source name
        // not known, an Address with a path, and an Address that is not http or https.
        QTest::newRow("finnhub without key") << QByteArray("[quotes]\r\nSource=finnhub\r\n") << "";
        QTest::newRow("unknown source") << QByteArray("[quotes]\r\nSource=google\r\n") << "";
        QTest::newRow("address with a path") << QByteArray("[quotes]\r\nSource=yahoo\r\nAddress=http://h/x\r\n") << "";
        QTest::newRow("address not http") << QByteArray("[quotes]\r\nSource=yahoo\r\nAddress=ftp://h\r\n") << "";
    }
    void sourceChosenByServicesFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, url);
        TestApp app;
        if (!file.isEmpty())
            app.writeFile("services.inf", file);
        // QuoteUrl gives the same URL that the download below asks for, or empty when the
        // configuration is refused.
        QCOMPARE(StockQuote::QuoteUrl("ACME"), url);
        StockQuote q;
        q.Symbol("ACME");
        // No Service is set up here, so the download is recorded in app.http.requested. A refused
        // configuration must leave that list empty.
        QCOMPARE(app.http.requested, url.isEmpty() ? QStringList() : QStringList{url});
    }
};

QTEST_MAIN(TestQuoteSources)
#include "tst_quotesources.moc"
