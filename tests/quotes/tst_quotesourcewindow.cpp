// The Quote Source window, driven by its controls' names against
// valquor-quoted on 127.0.0.1.
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "quotes/QuoteSources.h"
#include "quotes/DetailsWindow.h"
#include "quotes/QuoteSourceWindow.h"
#include "portfolio/StockFile.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "util/BlockingHttpClient.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

namespace {

// Fixture folder for the loopback quote service: it is passed to each server with "--fixtures",
// and the 429 row builds the path of its raw body from it.
const QString kFixtures = quoteFixtures();

// Reads column 1 of each top-level row of fieldList, top to bottom. The tests expect twelve
// entries: a quote's values after a good Test, or twelve empty strings otherwise.
QStringList fieldsShown(QuoteSourceWindow *w)
{
    QStringList values;
    for (int i = 0; i < w->fieldList->topLevelItemCount(); ++i)
        values << w->fieldList->topLevelItem(i)->text(1);
    return values;
}

// The source is picked by item data, not by shown text, so callers pass keys such as "yahoo" or
// "twelvedata". If no item carries that data, findData gives -1 and setCurrentIndex(-1) leaves no
// source selected.
void choose(QuoteSourceWindow *w, const QString &source, const QString &key, const QString &address)
{
    auto *box = w->findChild<QComboBox *>("sourceBox");
    box->setCurrentIndex(box->findData(source));
    w->findChild<QLineEdit *>("keyBox")->setText(key);
    w->findChild<QLineEdit *>("addressBox")->setText(address);
}

} // namespace

class TestQuoteSourceWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestCa> ca;

private slots:
    void initTestCase()
    {
        // Fixes the default locale so locale-formatted text, such as the volume "39,606,884",
        // compares the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The CA must exist before the data functions run, because the "certificate refused" row
        // reads its untrusted certificate and key files.
        ca = std::make_unique<TestCa>();
        QVERIFY2(ca->isValid(), qPrintable(ca->error()));
    }
    // Runs before every test function and every data row, so a pause left by the "rate limit" row
    // cannot stop later rows from downloading.
    void init() { QuoteSources::clearRateLimitPause(); }

    void opensFromTheDetailsMenuWithTheSavedSettings()
    {
        TestApp app;
        app.writeFile("services.inf", "[quotes]\r\nSource=finnhub\r\nKey=secret\r\nAddress=https://m.test\r\n");
        // Opens the window through the Details window's menu action rather than directly, so the
        // test also covers that path. The saved Source, Key and Address must appear in the
        // controls.
        Forms::details()->findChild<QAction *>("quoteSourceAction")->trigger();
        QuoteSourceWindow *w = Forms::quoteSourceIfLoaded();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->sourceBox->currentText(), QStringLiteral("Finnhub"));
        QCOMPARE(w->keyBox->text(), QStringLiteral("secret"));
        QCOMPARE(w->keyBox->echoMode(), QLineEdit::Password);
        QVERIFY(w->keyBox->isEnabled());
        QCOMPARE(w->addressBox->text(), QStringLiteral("https://m.test"));
        // Yahoo takes no key.
        choose(w, "yahoo", "", "");
        QVERIFY(!w->keyBox->isEnabled());
        QCOMPARE(w->addressBox->placeholderText(), QStringLiteral("https://query1.finance.yahoo.com"));
    }

    // Each row pairs a source, key and symbol with the start of the result text. "switches" are
    // extra arguments for the loopback server.
    void testShowsTheRowOrWhyNot_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("switches"); // "none": no server at all
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("result");
        // Trailing slash, so a fixture file name can be appended directly.
        const QString f = kFixtures + u'/';
        QTest::newRow("quote") << "yahoo" << "" << QStringList() << "AAPL" << "Quote received from Yahoo Finance.";
        QTest::newRow("no key") << "twelvedata" << "" << QStringList() << "AAPL"
                                << "No key: Twelve Data needs a key. Get a free one at https://twelvedata.com/register and enter it.";
        QTest::newRow("key refused") << "finnhub" << "wrong" << QStringList() << "AAPL"
                                     << "Key refused: Finnhub did not accept the key (Invalid API key).";
        QTest::newRow("unknown symbol") << "yahoo" << "" << QStringList() << "ZZZZ"
                                        << "Unknown symbol: Yahoo Finance has no quote for \"ZZZZ\" (No data found, symbol may be delisted).";
        // The server answers status 429 with the body read from the fixture file. Only the start
        // of the label is compared, so anything after the expected text is not checked.
        QTest::newRow("rate limit") << "yahoo" << "" << QStringList{"--status", "429", "--raw", f + "yahoo-429-body.txt"}
                                    << "AAPL" << "Yahoo Finance asked Valquor to slow down; next quotes at 10:31.";
        QTest::newRow("no connection") << "yahoo" << "" << QStringList{"none"} << "AAPL" << "No connection to Yahoo Finance";
        // The server presents a certificate this client was never told to trust, so the address
        // must be https and the download fails at the TLS check.
        QTest::newRow("certificate refused") << "yahoo" << "" << QStringList{"--tls-cert", ca->untrustedCertFile(), "--tls-key", ca->untrustedKeyFile()}
                                             << "AAPL" << "Certificate refused: the certificate of Yahoo Finance is not trusted";
    }
    void testShowsTheRowOrWhyNot()
    {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(QStringList, switches);
        QFETCH(QString, symbol);
        QFETCH(QString, result);
        TestApp app;
        BlockingHttpClient http;
        // Installs the blocking client for the window's download. It lives on this stack frame, so
        // it outlives the click at 117.
        setHttpClient(&http);
        const bool none = switches == QStringList{"none"};
        const bool https = switches.contains("--tls-cert");
        // Every running server gets the fixtures and accepts only the key "right", which is why
        // the "key refused" row sends "wrong". With "none", no switches are passed and the address
        // uses closedPort() instead of the server's port.
        QuotedServer server(QString(), QByteArray(),
                            none ? QStringList() : switches + QStringList{"--fixtures", kFixtures, "--key", "right"});
        const QString address = (https ? "https://127.0.0.1:" : "http://127.0.0.1:")
                                + QString::number(none ? closedPort() : server.port());
        QuoteSourceWindow *w = Forms::quoteSource();
        choose(w, source, key, address);
        w->findChild<QLineEdit *>("symbolBox")->setText(symbol);
        w->findChild<QPushButton *>("testButton")->click();
        // A prefix match, because some results carry detail after the expected text. On failure
        // the actual label text is printed.
        QVERIFY2(w->resultLabel->text().startsWith(result), qPrintable(w->resultLabel->text()));
        const QStringList shown = fieldsShown(w);
        // Only a successful Test fills the field list. The expected values are those of the AAPL
        // fixture, formatted in the US locale set above.
        if (result.startsWith("Quote received"))
            QCOMPARE(shown, (QStringList{"AAPL", "319.97", "9/4/2026", "4:00pm", "-8.24", "-2.51%", "328.31", "328.93",
                                         "317.86", "N/A", "N/A", "39,606,884"}));
        else
            QCOMPARE(shown, QStringList(12, QString()));
        // Testing saves nothing.
        QVERIFY(!QFile::exists(app.path("services.inf")));
        // Test reports only through the result label: no message box may appear.
        QVERIFY(app.dialogs.messages.isEmpty());
        // Another source: the result shown was not its own.
        choose(w, source == "finnhub" ? "yahoo" : "finnhub", key, address);
        QCOMPARE(w->resultLabel->text(), QString());
        QCOMPARE(fieldsShown(w), QStringList(12, QString()));
    }

    void saveKeepsHostsAndHidesTheKey()
    {
        TestApp app;
        // A [hosts] section with no [quotes] section. It must survive the save unchanged.
        app.writeFile("services.inf", "[hosts]\r\nQuoteHost=127.0.0.1:8080\r\nWebHost=127.0.0.1:9090\r\n");
        QuoteSourceWindow *w = Forms::quoteSource();
        // With no saved [quotes] source, the window starts on the CSV quote host.
        QCOMPARE(w->sourceBox->currentText(), QStringLiteral("CSV quote host"));
        // The key has spaces around it. The expected file at 144 shows it saved trimmed, as
        // "abc123", while the address keeps its trailing slash.
        choose(w, "twelvedata", "  abc123 ", "https://td.test/");
        w->findChild<QPushButton *>("saveButton")->click();
        QCOMPARE(app.dialogs.texts(), QStringList{"Quote source saved: the next refresh asks Twelve Data."});
        QCOMPARE(app.dialogs.messages[0].icon, MsgIcon::Information);
        // The [quotes] section is appended after the existing [hosts] lines, which are kept byte
        // for byte, all with CRLF line ends.
        QCOMPARE(app.readFile("services.inf"),
                 QByteArray("[hosts]\r\nQuoteHost=127.0.0.1:8080\r\nWebHost=127.0.0.1:9090\r\n"
                            "[quotes]\r\nSource=twelvedata\r\nKey=abc123\r\nAddress=https://td.test/\r\n"));
        // It holds a key: nobody but its owner reads it.
        QCOMPARE(QFile::permissions(app.path("services.inf")),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // Each row is one reason Save refuses, with the exact text of the single dialog it shows.
    void saveRefuses_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("address with a path") << "yahoo" << "" << "https://h.test/v8"
                                             << "The address must be a base address such as https://quotes.example.com or http://127.0.0.1:8080, or empty for the source's own.";
        QTest::newRow("address not http") << "csv" << "" << "ftp://h.test"
                                          << "The address must be a base address such as https://quotes.example.com or http://127.0.0.1:8080, or empty for the source's own.";
        QTest::newRow("no key") << "finnhub" << "" << "" << "Finnhub needs a key: enter it before saving.";
        // Written as-is, this key would put a second "Source=" line into services.inf.
        QTest::newRow("line break in the key") << "finnhub" << "a\r\nSource=csv" << ""
                                               << "The key and the address must each be one line.";
    }
    void saveRefuses()
    {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(QString, message);
        TestApp app;
        app.writeFile("services.inf", "[hosts]\r\nQuoteHost=127.0.0.1:8080\r\n");
        QuoteSourceWindow *w = Forms::quoteSource();
        choose(w, source, key, address);
        w->findChild<QPushButton *>("saveButton")->click();
        QCOMPARE(app.dialogs.texts(), QStringList{message});
        // After a refusal the file stays byte for byte as it was written.
        QCOMPARE(app.readFile("services.inf"), QByteArray("[hosts]\r\nQuoteHost=127.0.0.1:8080\r\n"));
    }

    // Test checks the key and the address as Save does: a line break would
    // smuggle headers (or a second request) into the download.
    void testRefusesWhatSaveRefuses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::newRow("CR LF in the key") << "right\r\nX-Smuggled: 1" << "";
        QTest::newRow("LF in the key") << "right\nGET /x HTTP/1.1" << "";
        // The tab is appended after the port, so the address is the server's base address plus one
        // control character.
        QTest::newRow("tab in the address") << "right" << "\t";
    }
    void testRefusesWhatSaveRefuses()
    {
        QFETCH(QString, key);
        QFETCH(QString, address);
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        QuotedServer server(QString(), QByteArray(), {"--fixtures", kFixtures});
        QuoteSourceWindow *w = Forms::quoteSource();
        // The row's address text is added to a valid base address, so only the row's control
        // character makes the input invalid.
        choose(w, "finnhub", key, QStringLiteral("http://127.0.0.1:%1").arg(server.port()) + address);
        w->findChild<QPushButton *>("testButton")->click();
        const QString message = QStringLiteral("The key and the address must each be one line.");
        QCOMPARE(w->resultLabel->text(), message);
        // Zero connections shows the refusal happens before any connection is opened, not after
        // the server answers.
        QCOMPARE(server.connections(), 0);
        w->findChild<QPushButton *>("saveButton")->click();
        QCOMPARE(app.dialogs.texts(), QStringList{message});
        // Save refuses with the same text and creates no services.inf.
        QVERIFY(!QFile::exists(app.path("services.inf")));
    }

    // A source whose free plan answers fewer quotes a minute than a refresh
    // asks for: Test and Save say what will happen.
    void quotaBelowTheStocksIsSaid_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("stocks");
        QTest::addColumn<QString>("warning"); // empty: none
        // Nine stocks against eight quotes a minute: the first 8 are answered and 9 − 8 = 1 shows
        // "N/A".
        QTest::newRow("Twelve Data, 9 stocks")
            << "twelvedata" << 9
            << "You have 9 stocks, and the free plan of Twelve Data answers 8 quotes a minute: each refresh gets the "
               "first 8 quotes, then Twelve Data asks Valquor to slow down and the other 1 show \"N/A\".";
        // A refresh asks for at most 50 stocks, so the warning counts 50, not 60, and 50 − 8 = 42
        // show "N/A".
        QTest::newRow("Twelve Data, 60 stocks (a refresh asks for 50)")
            << "twelvedata" << 60
            << "You have 50 stocks, and the free plan of Twelve Data answers 8 quotes a minute: each refresh gets the "
               "first 8 quotes, then Twelve Data asks Valquor to slow down and the other 42 show \"N/A\".";
        // Eight stocks fit the quota exactly, so no warning is expected.
        QTest::newRow("Twelve Data, 8 stocks") << "twelvedata" << 8 << QString();
        QTest::newRow("Finnhub, 50 stocks") << "finnhub" << 50 << QString();
        QTest::newRow("Yahoo, 50 stocks") << "yahoo" << 50 << QString();
    }
    void quotaBelowTheStocksIsSaid()
    {
        QFETCH(QString, source);
        QFETCH(int, stocks);
        QFETCH(QString, warning);
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        // Creates the Stocks folder, then writes one file per stock, named S0, S1 and so on, each
        // holding only "x".
        QDir().mkpath(app.path("Stocks"));
        for (int i = 0; i < stocks; ++i)
            app.writeFile(QStringLiteral("Stocks/S%1").arg(i), "x");
        QuotedServer server(QString(), QByteArray(), {"--fixtures", kFixtures});
        QuoteSourceWindow *w = Forms::quoteSource();
        choose(w, source, "right", QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        w->findChild<QPushButton *>("testButton")->click();
        const QString received = QStringLiteral("Quote received from %1.").arg(w->sourceBox->currentText());
        // In the label the warning follows on a new line after "\n"; the save dialog at 248
        // separates it with a blank line, "\r\n\r\n".
        QCOMPARE(w->resultLabel->text(), warning.isEmpty() ? received : received + u'\n' + warning);
        w->findChild<QPushButton *>("saveButton")->click();
        const QString saved = QStringLiteral("Quote source saved: the next refresh asks %1.").arg(w->sourceBox->currentText());
        QCOMPARE(app.dialogs.texts(), QStringList{warning.isEmpty() ? saved : saved + "\r\n\r\n" + warning});
    }

    // Test's download keeps the timers running; the alarm's check must not
    // run a refresh inside it (Test would then wait out the whole refresh),
    // and a refresh's downloads never run a Test.
    void testAndRefreshNeverNest_data()
    {
        QTest::addColumn<bool>("refreshInsideTest"); // else Test inside a refresh
        QTest::newRow("refresh pressed during Test") << true;
        QTest::newRow("Test pressed during a refresh") << false;
    }
    void testAndRefreshNeverNest()
    {
        QFETCH(bool, refreshInsideTest);
        TestApp app;
        BlockingHttpClient http;
        setHttpClient(&http);
        // Each answer is delayed 400 ms, so the 100 ms timer at 280 fires while the first download
        // is still waiting.
        QuotedServer server(QString(), QByteArray(), {"--fixtures", kFixtures, "--latency", "400"});
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        // Points the refresh at the same loopback server as the Test, so both would hit the same
        // server.
        app.writeFile("services.inf", "[quotes]\r\nSource=yahoo\r\nAddress=" + address.toLatin1() + "\r\n");
        StockRecord r;
        r.StockName = QStringLiteral("Apple");
        r.Symbol = QStringLiteral("AAPL");
        r.PricePaid = QStringLiteral("100");
        // Exactly one stock, so a refresh needs one request, just as a Test does.
        QVERIFY(StockFile::write(r));
        DetailsWindow *d = Forms::details();
        QuoteSourceWindow *w = Forms::quoteSource();
        choose(w, "yahoo", "", address);
        QPushButton *test = w->findChild<QPushButton *>("testButton");
        QElapsedTimer t;
        t.start();
        // Fires during the blocking download started at 286, which keeps timers running. It
        // attempts the second action inside the first.
        QTimer::singleShot(100, [&] {
            if (refreshInsideTest)
                Press(d->refreshButton);
            else
                test->click();
        });
        if (refreshInsideTest)
            test->click();
        else
            Press(d->refreshButton);
        // Only one request reached the server, so the nested action downloaded nothing.
        QCOMPARE(server.requests().size(), 1);
        if (refreshInsideTest) {
            QCOMPARE(w->resultLabel->text(), QStringLiteral("Quote received from Yahoo Finance."));
            // The Refresh pressed during Test left no rows, and Test took well under the time a
            // nested refresh would have added.
            QCOMPARE(d->spreadsheet->topLevelItemCount(), 0);
            QVERIFY2(t.elapsed() < 2000, QByteArray::number(t.elapsed()));
        } else {
            // The Test pressed during the refresh is refused with this text, while the refresh
            // still fills its row with the fixture price.
            QCOMPARE(w->resultLabel->text(), QStringLiteral("Quotes are being downloaded: test again when that has ended."));
            QCOMPARE(d->spreadsheet->topLevelItem(0)->text(1), QStringLiteral("319.97"));
        }
    }

    void everyControlIsNamedForAScreenReader()
    {
        TestApp app;
        QuoteSourceWindow *w = Forms::quoteSource();
        w->show();
        // Every labelled control, button and list in the window, 14 in all.
        const QList<QWidget *> controls{w->sourceLabel, w->sourceBox, w->keyLabel,    w->keyBox,    w->addressLabel,
                                        w->addressBox, w->sourceHelp,  w->symbolLabel, w->symbolBox, w->testButton,
                                        w->resultLabel,  w->fieldList, w->saveButton,  w->closeButton};
        for (QWidget *c : controls) {
            QVERIFY(c);
            QVERIFY(!c->objectName().isEmpty());
            // findChild returns the first match, so getting this same widget back shows the name
            // leads to it.
            QCOMPARE(w->findChild<QWidget *>(c->objectName()), c);
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c);
            // Each control must expose a non-empty accessible name. On failure the object name is
            // printed.
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(c->objectName()));
        }
        w->findChild<QPushButton *>("closeButton")->click();
        // QTRY_VERIFY keeps the event loop running and retries, so a deferred unload has time to
        // finish.
        QTRY_VERIFY(!Forms::quoteSourceIfLoaded());
    }
};

// Creates the application object and runs the private slots in declaration order, with init before
// each one.
QTEST_MAIN(TestQuoteSourceWindow)
#include "tst_quotesourcewindow.moc"
