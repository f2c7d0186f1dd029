// Time of one refresh of 50 stocks against the loopback quote service, with
// the kept connection or with a new connection for every request, over
// plain HTTP or over HTTPS (a test authority made with openssl).
//   bench_refresh LATENCY_MS REPEATS keep|new [https] [curl]
// Prints one line: min / median / max in ms over the repeats, the limit
// 50 x latency, the connections the service accepted per refresh and the
// overhead per stock above the latency (median). With "curl", a second
// line: curl fetching the same 50 addresses from the same service over one
// kept connection (the sum of its 50 transfer times after a first,
// unmeasured one, as the refresh's warm-up), min / median / max over the
// repeats, and the ratio of the two medians.
#include "QuoteTesting.h"
#include "QuotedServer.h"
#include "TestCa.h"

#include "ui/Forms.h"
#include "ui/Press.h"
#include "portfolio/StockFile.h"
#include "quotes/StockQuote.h"
#include "quotes/DetailsWindow.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"

#include "util/IniFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_refresh LATENCY_MS REPEATS keep|new [https]\n");
        return 2;
    }
    const int latency = QString::fromLocal8Bit(argv[1]).toInt();
    const int repeats = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    const bool fresh = qstrcmp(argv[3], "new") == 0;
    bool https = false, withCurl = false;
    for (int i = 4; i < argc; ++i) {
        https = https || qstrcmp(argv[i], "https") == 0;
        withCurl = withCurl || qstrcmp(argv[i], "curl") == 0;
    }

    QTemporaryDir folder;
    AppFolder::setPath(folder.path());
    QByteArray prices;
    for (int i = 0; i < 50; ++i) {
        const QString symbol = QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'));
        StockRecord r;
        r.StockName = QStringLiteral("Stock ") + symbol;
        r.Symbol = symbol;
        r.PricePaid = QStringLiteral("10.00");
        if (!StockFile::write(r))
            return 1;
        prices += "\"" + symbol.toLatin1()
                  + "\",12.50,\"12/11/2026\",\"4:00pm\",+0.25,\"+2.04%\",12.30,12.80,12.10,12.45,12.55,1234567\n";
    }
    // A new connection per request: the service drops each one after its answer.
    QStringList switches{QStringLiteral("--latency"), QString::number(latency)};
    if (fresh)
        switches << QStringLiteral("--close-after") << QStringLiteral("1");
    TestCa ca;
    if (https) {
        if (!ca.isValid()) {
            std::fprintf(stderr, "%s\n", qPrintable(ca.error()));
            return 1;
        }
        switches << QStringLiteral("--tls-cert") << ca.certFile() << QStringLiteral("--tls-key") << ca.keyFile();
    }
    QuotedServer server(folder.path(), prices, switches);
    if (!server.isRunning()) {
        std::fprintf(stderr, "valquor-quoted did not start\n");
        return 1;
    }
    BlockingHttpClient client;
    // Both schemes ask the same service through the same settings.
    IniFile::writeStrings(folder.path() + QStringLiteral("/services.inf"), QStringLiteral("quotes"),
                          {{QStringLiteral("Source"), QStringLiteral("csv")},
                           {QStringLiteral("Address"), (https ? QStringLiteral("https://") : QStringLiteral("http://"))
                                                           + server.host()}});
    if (https)
        trustTestCa(client, ca);
    setHttpClient(&client);

    DetailsWindow *d = Forms::details();
    d->show();
    QCoreApplication::processEvents();
    // curl asks the addresses the refresh asked, the first once more as
    // its warm-up; its runs take turns with the refresh's, so both meet the
    // same load on the machine.
    QStringList curlArgs{QStringLiteral("--silent"), QStringLiteral("--show-error")};
    if (https)
        curlArgs << QStringLiteral("--cacert") << ca.certFile();
    for (int i = -1; i < 50; ++i) {
        const QString symbol = QStringLiteral("S%1").arg(std::max(i, 0), 2, 10, QChar(u'0'));
        curlArgs << QStringLiteral("--output") << QStringLiteral("/dev/null") << QStringLiteral("--write-out")
                 << QStringLiteral("%{time_total}\\n") << StockQuote::QuoteUrl(symbol);
    }
    QList<double> curlMs;
    const auto runCurl = [&]() -> bool {
        QProcess curl;
        curl.start(QStringLiteral("curl"), curlArgs);
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
            std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
            return false;
        }
        const QList<QByteArray> times = curl.readAllStandardOutput().trimmed().split('\n');
        if (times.size() != 51) {
            std::fprintf(stderr, "curl made %d transfers, not 51\n", int(times.size()));
            return false;
        }
        double sum = 0;
        for (qsizetype t = 1; t < times.size(); ++t)
            sum += times.at(t).toDouble() * 1000.0;
        curlMs << sum;
        server.requests();
        return true;
    };

    Press(d->refreshButton); // warm-up: first paint, first connection
    QList<double> ms;
    int connections = 0;
    for (int i = 0; i < repeats; ++i) {
        const int before = server.connections();
        QElapsedTimer t;
        t.start();
        Press(d->refreshButton);
        ms << t.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        server.requests(); // keeps the service's log pipe drained
        connections = server.connections() - before;
        if (withCurl && !runCurl())
            return 1;
    }
    if (d->spreadsheet->topLevelItemCount() != 50) {
        std::fprintf(stderr, "the refresh filled %d rows, not 50\n", d->spreadsheet->topLevelItemCount());
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.at(ms.size() / 2);
    std::printf("%.1f %.1f %.1f ms (limit %d ms), %d new connections per refresh, %.2f ms per stock over the latency\n",
                ms.first(), median, ms.last(), 50 * latency, connections, (median - 50.0 * latency) / 50.0);
    if (withCurl) {
        std::sort(curlMs.begin(), curlMs.end());
        const double curlMedian = curlMs.at(curlMs.size() / 2);
        std::printf("curl %.1f %.1f %.1f ms, ratio %.3f\n", curlMs.first(), curlMedian, curlMs.last(),
                    median / curlMedian);
    }
    Forms::unloadAll();
    setHttpClient(nullptr);
    return 0;
}
