// Time of one refresh of 50 stocks against the loopback quote service, with
// the kept connection or with a new connection for every request.
//   bench_refresh LATENCY_MS REPEATS keep|new
// Prints one line: min / median / max in ms over the repeats, the limit
// 50 x latency, and the connections the client opened per refresh.
#include "QuotedServer.h"

#include "ui/Forms.h"
#include "ui/Press.h"
#include "portfolio/StockFile.h"
#include "quotes/frmDetails.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_refresh LATENCY_MS REPEATS keep|new\n");
        return 2;
    }
    const int latency = QString::fromLocal8Bit(argv[1]).toInt();
    const int repeats = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    const bool fresh = qstrcmp(argv[3], "new") == 0;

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
    QuotedServer server(folder.path(), prices, switches);
    if (!server.isRunning()) {
        std::fprintf(stderr, "valquor-quoted did not start\n");
        return 1;
    }
    BlockingHttpClient client;
    setHttpClient(&client);

    frmDetails *d = Forms::details();
    d->show();
    QCoreApplication::processEvents();
    Press(d->Command1); // warm-up: first paint, first connection
    QList<double> ms;
    int connections = 0;
    for (int i = 0; i < repeats; ++i) {
        const int before = client.connectionsOpened();
        QElapsedTimer t;
        t.start();
        Press(d->Command1);
        ms << t.nsecsElapsed() / 1e6;
        connections = client.connectionsOpened() - before;
        QCoreApplication::processEvents();
        server.requests(); // keeps the service's log pipe drained
    }
    if (d->ListView1->topLevelItemCount() != 50) {
        std::fprintf(stderr, "the refresh filled %d rows, not 50\n", d->ListView1->topLevelItemCount());
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.1f %.1f %.1f ms (limit %d ms), %d new connections per refresh\n", ms.first(),
                ms.at(ms.size() / 2), ms.last(), 50 * latency, connections);
    Forms::unloadAll();
    setHttpClient(nullptr);
    return 0;
}
