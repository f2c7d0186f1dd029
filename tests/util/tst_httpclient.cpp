#include "QuoteTesting.h"
#include "QuotedServer.h"

#include "util/BlockingHttpClient.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

const QByteArray kLine = "\"ACME\",12.50,\"12/11/2026\",\"4:00pm\",+0.25,\"+2.04%\",12.30,12.80,12.10,12.45,12.55,1234567";

QString quoteUrl(const QuotedServer &server, const QString &symbol = QStringLiteral("ACME"))
{
    return QStringLiteral("http://") + server.host() + QStringLiteral("/d/quotes.csv?s=") + symbol
           + QStringLiteral("&f=sl1d1t1c1p2ohgbav&e=.csv");
}

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT
private slots:
    void getAnswers_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QByteArray>("raw"); // fixed answer body, if any
        QTest::addColumn<QString>("expected");
        const QString line = QString::fromLatin1(kLine + "\r\n");
        QTest::newRow("content-length") << QStringList() << QByteArray() << line;
        QTest::newRow("chunked") << QStringList{"--chunked"} << QByteArray() << line;
        QTest::newRow("http/1.0 until close") << QStringList{"--http10"} << QByteArray() << line;
        QTest::newRow("status 404") << QStringList{"--status", "404"} << QByteArray() << QString();
        QTest::newRow("status 500") << QStringList{"--status", "500"} << QByteArray() << QString();
        QTest::newRow("closed unanswered") << QStringList{"--close"} << QByteArray() << QString();
        QTest::newRow("NUL bytes") << QStringList() << QByteArray("a,b\0c", 5) << QString();
        QTest::newRow("64 KiB exactly") << QStringList() << QByteArray(64 * 1024, 'x')
                                        << QString(64 * 1024, u'x');
        QTest::newRow("over 64 KiB") << QStringList() << QByteArray(64 * 1024 + 1, 'x') << QString();
        QTest::newRow("1 MiB chunked") << QStringList{"--chunked"} << QByteArray(1024 * 1024, ',')
                                       << QString();
        QTest::newRow("1 MiB until close") << QStringList{"--http10"} << QByteArray(1024 * 1024, ',')
                                           << QString();
        QTest::newRow("empty body") << QStringList() << QByteArray("") << QString();
    }
    void getAnswers()
    {
        QFETCH(QStringList, switches);
        QFETCH(QByteArray, raw);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        if (!raw.isNull())
            switches << "--raw" << QuotedServer::writeTemp(tmp, "raw", raw);
        QuotedServer server(QString(), kLine, switches);
        QVERIFY(server.isRunning());
        BlockingHttpClient client;
        QCOMPARE(client.get(quoteUrl(server)), expected);
        // A failure leaves the client usable for the next request.
        QCOMPARE(client.get(quoteUrl(server)), expected);
    }

    void unreachableOrUnsendable_data()
    {
        QTest::addColumn<QString>("url");
        const QString refused = QStringLiteral("http://127.0.0.1:%1/d/quotes.csv?s=A").arg(closedPort());
        QTest::newRow("refused") << refused;
        QTest::newRow("not http") << QStringLiteral("ftp://127.0.0.1/x");
        QTest::newRow("no host") << QStringLiteral("http:///d/quotes.csv");
        QTest::newRow("unknown host") << QStringLiteral("http://no-such-host.invalid/d/quotes.csv?s=A");
    }
    void unreachableOrUnsendable()
    {
        QFETCH(QString, url);
        BlockingHttpClient client;
        client.timeoutMs = 3000;
        client.probeTimeoutMs = 3000;
        QCOMPARE(client.get(url), QString());
        QCOMPARE(client.probeHeaders(url), QString());
    }

    void targetThatCannotStandInARequestLineIsNotSent_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("blank inside") << QStringLiteral("AC ME");
        QTest::newRow("CR LF") << QStringLiteral("A\r\nHost: evil");
        QTest::newRow("tab") << QStringLiteral("A\tB");
        QTest::newRow("non-ASCII") << QStringLiteral("ÄB");
    }
    void targetThatCannotStandInARequestLineIsNotSent()
    {
        QFETCH(QString, symbol);
        QuotedServer server(QString(), kLine);
        BlockingHttpClient client;
        QCOMPARE(client.get(quoteUrl(server, symbol)), QString());
        QCOMPARE(server.connections(), 0);
    }

    void hangingServerEndsAtTheTimeOut()
    {
        QuotedServer server(QString(), kLine, {"--hang"});
        BlockingHttpClient client;
        client.timeoutMs = 300;
        client.probeTimeoutMs = 300;
        QElapsedTimer t;
        t.start();
        QCOMPARE(client.get(quoteUrl(server)), QString());
        QCOMPARE(client.probeHeaders(quoteUrl(server)), QString());
        QVERIFY2(t.elapsed() < 3000, QByteArray::number(t.elapsed()));
    }

    // The desktop's proxy settings apply: with http_proxy set, the request
    // goes to the proxy in absolute form.
    void followsTheProxyOfTheEnvironment()
    {
        QuotedServer proxy(QString(), kLine);
        const QByteArray before = qgetenv("no_proxy");
        qputenv("http_proxy", "http://" + proxy.host().toLatin1());
        qunsetenv("no_proxy");
        BlockingHttpClient client;
        const QString answer = client.get(QStringLiteral("http://quotes.invalid/d/quotes.csv?s=ACME"));
        qunsetenv("http_proxy");
        qputenv("no_proxy", before);
        QVERIFY(answer.startsWith(u"\"ACME\""));
        QCOMPARE(proxy.requests().value(0), QStringLiteral("GET http://quotes.invalid/d/quotes.csv?s=ACME HTTP/1.1"));
    }

    void keepsTheConnectionAcrossDownloads()
    {
        QuotedServer server(QString(), kLine);
        BlockingHttpClient client;
        for (int i = 0; i < 5; ++i)
            QVERIFY(client.get(quoteUrl(server)).startsWith(u"\"ACME\""));
        QCOMPARE(server.connections(), 1);
        QCOMPARE(server.requests().size(), 5);
    }

    void reconnectsWhenTheServerClosedAKeptConnection_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::newRow("closed after each answer") << QStringList{"--close-after", "1"};
        QTest::newRow("closed after two") << QStringList{"--close-after", "2"};
    }
    void reconnectsWhenTheServerClosedAKeptConnection()
    {
        QFETCH(QStringList, switches);
        QuotedServer server(QString(), kLine, switches);
        BlockingHttpClient client;
        for (int i = 0; i < 6; ++i)
            QVERIFY2(client.get(quoteUrl(server)).startsWith(u"\"ACME\""), QByteArray::number(i));
        QCOMPARE(server.requests().size(), 6);
    }

    // A download blocks its caller, but the windows must keep painting: the
    // timers that drive painting and animations run while it waits.
    void getKeepsTimersRunningWhileItWaits()
    {
        QuotedServer server(QString(), kLine, {"--latency", "300"});
        BlockingHttpClient client;
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        QVERIFY(client.get(quoteUrl(server)).startsWith(u"\"ACME\""));
        QVERIFY2(ticks >= 3, QByteArray::number(ticks));
    }

    void probeAnswersTheHeadersAndPumpsEvents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("present") << QStringLiteral("/valquor.htm") << QStringLiteral("HTTP/1.1 200 OK");
        QTest::newRow("missing") << QStringLiteral("/download/currentversion/valquor/9.9.9")
                                 << QStringLiteral("HTTP/1.1 404 Not Found");
    }
    void probeAnswersTheHeadersAndPumpsEvents()
    {
        QFETCH(QString, path);
        QFETCH(QString, statusLine);
        QTemporaryDir www;
        QuotedServer::writeTemp(www, "valquor.htm", "<html></html>");
        QuotedServer server(QString(), QByteArray(), {"--www", www.path(), "--latency", "150"});
        BlockingHttpClient client;
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        const QString headers = client.probeHeaders(QStringLiteral("http://") + server.host() + path);
        QVERIFY(fired);
        const QStringList lines = headers.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), statusLine);
        QVERIFY(lines.contains(QStringLiteral("Content-Length: ") + (statusLine.contains(u"200") ? "13" : "11")));
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
