/*
 * Drives BlockingHttpClient against local test servers. QuotedServer answers quote requests in the
 * way its switch list sets, and HostileServer runs a scripted byte stream per connection. get
 * returns the body as text and, in every failing row here, an empty string; request returns an
 * HttpAnswer with a Failure kind and the body; probeHeaders returns the status line and headers.
 * The tests also bound time, memory and CPU after endless replies, check that bad targets and
 * header values never reach the network, and cover redirects, proxies, connection reuse and event
 * processing while a call blocks.
 */
#include "HostileServer.h"
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestCa.h"

#include "util/BlockingHttpClient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

// The quote line the servers return; successful get rows expect exactly this text followed by CR
// LF.
const QByteArray kLine = "\"ACME\",12.50,\"12/11/2026\",\"4:00pm\",+0.25,\"+2.04%\",12.30,12.80,12.10,12.45,12.55,1234567";

QString quoteUrl(const QuotedServer &server, const QString &symbol = QStringLiteral("ACME"))
{
    // The symbol is inserted as is, without encoding, which lets the request-line rows put blanks,
    // CR LF, tabs and non-ASCII characters into the target.
    return QStringLiteral("http://") + server.host() + QStringLiteral("/d/quotes.csv?s=") + symbol
           + QStringLiteral("&f=sl1d1t1c1p2ohgbav&e=.csv");
}

using Failure = HttpAnswer::Failure;

// Runs the event loop for ms milliseconds (Qt's network thread gets time to
// show what it does after a request was given up).
// Lets events run for a while without spinning: the CPU this thread uses
// here is counted against the client.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Registering Failure lets it serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HttpAnswer::Failure)

class TestHttpClient : public QObject
{
    Q_OBJECT
private slots:
    // A null raw means the server sends kLine in the framing its switches choose, while a non-null
    // raw, even an empty one, replaces the body. Error statuses, a connection closed unanswered,
    // NUL bytes, oversized bodies and an empty body all come back as an empty string.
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
        // The explicit length of 5 keeps the NUL and the "c" after it; without it the literal
        // would end at the NUL.
        QTest::newRow("NUL bytes") << QStringList() << QByteArray("a,b\0c", 5) << QString();
        // 64 × 1024 = 65536 bytes is the largest body returned; the next row's 65537 bytes is
        // refused.
        QTest::newRow("64 KiB exactly") << QStringList() << QByteArray(64 * 1024, 'x')
                                        << QString(64 * 1024, u'x');
        QTest::newRow("over 64 KiB") << QStringList() << QByteArray(64 * 1024 + 1, 'x') << QString();
        // One MiB without a length announced up front, chunked here and until close below, so the
        // limit must hold while the body is still arriving.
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
        // isNull rather than isEmpty, so that the empty-body row still passes --raw with a
        // zero-length file.
        if (!raw.isNull())
            switches << "--raw" << QuotedServer::writeTemp(tmp, "raw", raw);
        // A server that fails to start fails the row at once instead of producing misleading
        // answers.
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
        // A refused port, a non-http scheme, a URL without a host and a name under the reserved
        // .invalid domain all fail before any answer can arrive.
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
        // Both limits are set to three seconds, so even a name lookup that never answers ends the
        // row.
        client.timeoutMs = 3000;
        client.probeTimeoutMs = 3000;
        QCOMPARE(client.get(url), QString());
        QCOMPARE(client.probeHeaders(url), QString());
    }

    // Sent raw, each symbol would break the request line: a blank splits it, CR LF starts a new
    // header, and a tab or non-ASCII character has no place in a target.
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
        // Zero connections shows the client refused before connecting, rather than the server
        // rejecting the request.
        QCOMPARE(server.connections(), 0);
    }

    // Servers that never stop sending: the download fails within its bound,
    // memory stays bounded, no core stays busy afterwards, and the next
    // download, to any host, works.
    void endlessAnswersAreCutOff_data()
    {
        // kind picks the HostileServer script: 0 sends header lines without end, 1 sends chunks
        // without end, 2 sends a body with neither length nor end. Endless headers run into the
        // timeout, while the endless bodies run into the size limit.
        QTest::addColumn<int>("kind");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("quietAfter");
        // Qt 6.4's thread goes on parsing headers without end on the manager
        // given up on; only a fresh manager keeps later downloads working.
        QTest::newRow("headers without end") << 0 << Failure::TimedOut << false;
        QTest::newRow("chunked body without end") << 1 << Failure::TooLarge << true;
        QTest::newRow("body without length or end") << 2 << Failure::TooLarge << true;
    }
    void endlessAnswersAreCutOff()
    {
        QFETCH(int, kind);
        QFETCH(Failure, failure);
        QFETCH(bool, quietAfter);
        const QByteArray filler(16 * 1024, 'a');
        HostileServer hostile([&](HostileServer::Peer &peer) {
            switch (kind) {
            case 0:
                peer.send("HTTP/1.1 200 OK\r\n");
                peer.sendForever("X-Filler: " + filler.left(100) + "\r\n");
                break;
            case 1:
                peer.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
                // 4000 in hex is 16384, the size of filler, so every chunk is well formed and only
                // their number never ends.
                peer.sendForever("4000\r\n" + filler + "\r\n");
                break;
            default:
                peer.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                peer.sendForever(filler);
                break;
            }
        });
        QuotedServer good(QString(), kLine);
        BlockingHttpClient client;
        client.timeoutMs = 1500;
        QVERIFY(client.get(quoteUrl(good)).startsWith(u"\"ACME\"")); // the stack is warmed up
        // Memory is measured after the warm-up request, so the network stack's one-time
        // allocations do not count as growth.
        const qint64 memoryBefore = residentBytes();
        QElapsedTimer t;
        t.start();
        // request, unlike get, reports which kind of failure ended the download.
        const HttpAnswer a = client.request(QString::fromLatin1(hostile.url("/d/quotes.csv?s=ACME")), {});
        QCOMPARE(a.failure, failure);
        // With a 1500 ms timeout, ending within 4000 ms shows the client cut the download off
        // itself, since the server never stops.
        QVERIFY2(t.elapsed() < 4000, QByteArray::number(t.elapsed()));
        // Half a second lets the abort settle; CPU time per thread is then sampled over one more
        // second. A total of 500 ms or more means some thread is still working on the abandoned
        // reply, and threads using 50 ms or more are named in the message.
        settle(500);
        const QMap<QString, qint64> cpuBefore = cpuMillisecondsByThread();
        settle(1000);
        qint64 busy = 0;
        QByteArray busiest;
        const QMap<QString, qint64> cpuAfter = cpuMillisecondsByThread();
        for (auto it = cpuAfter.cbegin(); it != cpuAfter.cend(); ++it) {
            const qint64 used = it.value() - cpuBefore.value(it.key());
            busy += used;
            if (used >= 50)
                busiest += ' ' + it.key().toUtf8() + '=' + QByteArray::number(used);
        }
        const qint64 grown = residentBytes() - memoryBefore;
        QVERIFY2(!quietAfter || busy < 500, QByteArray::number(busy) + " ms of CPU in a second after the download:" + busiest);
        // Resident memory may grow by less than 64 MiB however long the server kept sending.
        QVERIFY2(grown < 64 * 1024 * 1024, QByteArray::number(grown) + " bytes more");
        t.restart();
        // The good server must answer again within a second, showing the client is not stuck
        // behind the abandoned connection.
        QVERIFY(client.get(quoteUrl(good)).startsWith(u"\"ACME\""));
        QVERIFY2(t.elapsed() < 1000, QByteArray::number(t.elapsed()));
    }

    // A compressed body the client did not ask for (and so cannot read) is
    // a failed download, not an empty answer.
    void bodyThatCannotBeInflatedIsAFailedDownload()
    {
        const QByteArray junk = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03 this is not deflate data at all";
        // The reply declares a gzip Content-Encoding with a correct Content-Length, but its
        // payload cannot be inflated.
        HostileServer hostile(HostileServer::fixed("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
                                                   + QByteArray::number(junk.size()) + "\r\n\r\n" + junk));
        BlockingHttpClient client;
        client.timeoutMs = 3000;
        const HttpAnswer a = client.request(QString::fromLatin1(hostile.url("/d/quotes.csv?s=ACME")), {});
        // The result is Damaged with no partial body, not None with an empty one.
        QCOMPARE(a.failure, Failure::Damaged);
        QVERIFY(a.body.isEmpty());
    }

    // A key goes only to the host it is for: a redirect elsewhere is not
    // followed (and its answer is no answer); one within the host is.
    void redirectsStayWithTheHost_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("to another host") << true;
        QTest::newRow("within the host") << false;
    }
    void redirectsStayWithTheHost()
    {
        QFETCH(bool, elsewhere);
        HostileServer other(HostileServer::fixed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"));
        // The lambda reads selfPort by reference, and it is set once origin has its port; the
        // redirect is only built when a request arrives, by which time it is filled in.
        quint16 selfPort = 0;
        HostileServer origin([&](HostileServer::Peer &peer) {
            // The second leg of a redirect within the host lands here and ends the exchange with a
            // four-byte body.
            if (peer.request().startsWith("GET /moved ")) {
                peer.send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nhere");
                return;
            }
            const QByteArray to = elsewhere ? other.url("/api/v1/quote?symbol=AAPL")
                                            : "http://127.0.0.1:" + QByteArray::number(selfPort) + "/moved";
            peer.send("HTTP/1.1 301 Moved Permanently\r\nLocation: " + to
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        });
        selfPort = origin.port();
        BlockingHttpClient client;
        client.timeoutMs = 3000;
        const HttpAnswer a = client.request(QString::fromLatin1(origin.url("/api/v1/quote?symbol=AAPL")),
                                            {{"X-Finnhub-Token", "s3cret"}});
        if (elsewhere) {
            QCOMPARE(a.failure, Failure::Redirected);
            // No connection at all to the other host shows the redirect was never followed.
            QCOMPARE(other.connections(), 0);
        } else {
            QCOMPARE(a.failure, Failure::None);
            QCOMPARE(a.body, QByteArray("here"));
        }
        // Checked in both rows: the key's value never reaches the other server in any received
        // bytes.
        QVERIFY(!other.received().contains("s3cret"));
    }

    // A header value with a line break would end the header and smuggle
    // others (or a second request) in: such a request is never sent.
    void headerWithALineBreakIsNotSent_data()
    {
        // CR LF and a lone LF would each end the header line; a NUL is refused as well.
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("CR LF") << QByteArray("key\r\nX-Smuggled: 1");
        QTest::newRow("LF") << QByteArray("key\nGET / HTTP/1.1");
        QTest::newRow("NUL") << QByteArray("key\0x", 5);
    }
    void headerWithALineBreakIsNotSent()
    {
        QFETCH(QByteArray, value);
        QuotedServer server(QString(), kLine);
        BlockingHttpClient client;
        const HttpAnswer a = client.request(quoteUrl(server), {{"X-Finnhub-Token", value}});
        // The client reports Unsendable before connecting, so the server sees no connection.
        QCOMPARE(a.failure, Failure::Unsendable);
        QCOMPARE(server.connections(), 0);
    }

    // One small answer needs no HTTP/2, whose reader in Qt grows without
    // bound under endless CONTINUATION frames: it is never offered.
    void httpsOffersNoHttp2()
    {
        TestCa ca;
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        // closedPort supplies a port with no listener, which the openssl server then binds.
        const quint16 port = closedPort();
        QProcess tls;
        tls.setProcessChannelMode(QProcess::MergedChannels);
        // Listing h2 in -alpn makes the server report it if the client offers it; -naccept 1 ends
        // the server after one connection and -www lets it answer a GET.
        tls.start("openssl", {"s_server", "-accept", QString::number(port), "-cert", ca.certFile(), "-key",
                              ca.keyFile(), "-alpn", "h2,http/1.1", "-www", "-naccept", "1"});
        QVERIFY(tls.waitForStarted());
        QByteArray said;
        // The client connects only once the server has printed ACCEPT, so it is surely listening.
        QTRY_VERIFY_WITH_TIMEOUT((said += tls.readAll()).contains("ACCEPT"), 5000);
        BlockingHttpClient client;
        client.timeoutMs = 1000;
        // Without trust in the test CA the handshake fails, and the finished-handshake check below
        // could not pass.
        QVERIFY(trustTestCa(client, ca));
        // The answer itself is ignored; only what the server logged about the handshake matters.
        client.request(QStringLiteral("https://127.0.0.1:%1/").arg(port), {});
        tls.waitForFinished(3000);
        said += tls.readAll();
        // A server still running after its one connection is terminated, so the test never leaves
        // the process behind.
        if (tls.state() != QProcess::NotRunning) {
            ::kill(pid_t(tls.processId()), SIGTERM);
            tls.waitForFinished(3000);
        }
        // The handshake took place, and HTTP/2 was not among the offers.
        QVERIFY2(said.contains("1 server accepts that finished"), said.constData());
        QVERIFY2(!said.contains("advertised by the client: h2"), said.constData());
    }

    void hangingServerEndsAtTheTimeOut()
    {
        QuotedServer server(QString(), kLine, {"--hang"});
        BlockingHttpClient client;
        // With 300 ms limits, both calls together must end within 3000 ms, so each stops at its
        // own timeout instead of waiting on the server.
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
        // no_proxy is cleared so that no exclusion in the environment can route the request around
        // the proxy.
        qunsetenv("no_proxy");
        BlockingHttpClient client;
        // A host under .invalid cannot resolve, so an answer can only have come through the proxy.
        const QString answer = client.get(QStringLiteral("http://quotes.invalid/d/quotes.csv?s=ACME"));
        qunsetenv("http_proxy");
        qputenv("no_proxy", before);
        QVERIFY(answer.startsWith(u"\"ACME\""));
        // The request line carries the absolute URL, the form a request takes when sent to an HTTP
        // proxy.
        QCOMPARE(proxy.requests().value(0), QStringLiteral("GET http://quotes.invalid/d/quotes.csv?s=ACME HTTP/1.1"));
    }

    void keepsTheConnectionAcrossDownloads()
    {
        QuotedServer server(QString(), kLine);
        BlockingHttpClient client;
        for (int i = 0; i < 5; ++i)
            QVERIFY(client.get(quoteUrl(server)).startsWith(u"\"ACME\""));
        // Five answers over one connection show the client reuses its kept connection instead of
        // opening a new one per download.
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
        // Each of the six gets must succeed and reach the server, so a kept connection found
        // closed is replaced rather than reported as a failure.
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
        // At 20 ms per tick, three ticks need repeated firing while get waited; if get blocked
        // without processing events, the timer could not have fired repeatedly in that time.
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
        // --www serves files from the temporary folder; the page written above is 13 bytes long.
        QuotedServer server(QString(), QByteArray(), {"--www", www.path(), "--latency", "150"});
        BlockingHttpClient client;
        bool fired = false;
        // A zero-delay timer queued before the call can only fire if probeHeaders processes events
        // while it waits.
        QTimer::singleShot(0, [&] { fired = true; });
        const QString headers = client.probeHeaders(QStringLiteral("http://") + server.host() + path);
        QVERIFY(fired);
        // The status line comes first, then the header lines, all separated by CR LF. The expected
        // Content-Length is 13 for the page written above and 11 for the server's 404 answer.
        const QStringList lines = headers.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), statusLine);
        QVERIFY(lines.contains(QStringLiteral("Content-Length: ") + (statusLine.contains(u"200") ? "13" : "11")));
    }
};

// Only a core application object is created, since the client needs the event loop and networking
// but no windows.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
