// CPU time the program spends while nobody uses it: the main menu on screen,
// the alarm switched on, every run-wide timer going. Run it on a real display
// (scripts/bench-idle starts it under Xvfb). Prints the share of one core.
//   bench_idle [SECONDS] [menu,scroll,details]   default 30 s, all three
#include "state/AlarmState.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "splash/StartWindow.h"
#include "util/AppFolder.h"
#include "sound/DesktopMediaGraph.h"
#include "util/DesktopSeams.h"
#include "util/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

static double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

static void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    const QStringList scenarios = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(u',')
                                           : QStringList{"menu", "scroll", "details"};

    // A folder of its own: one stock and a sound, so the alarm can go on.
    QTemporaryDir folder;
    AppFolder::setPath(folder.path());
    QDir(folder.path()).mkdir(QStringLiteral("Stocks"));
    for (const QString &name : {QStringLiteral("Stocks/Acme"), QStringLiteral("phone.wav")}) {
        QFile f(folder.path() + u'/' + name);
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    // Every service on a closed port of this machine: the figure is about
    // the idle program, never about the network.
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const QString host = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        QFile f(folder.path() + QStringLiteral("/services.inf"));
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[hosts]\r\nQuoteHost=%1\r\nWebHost=%1\r\n").arg(host).toLatin1());
    }
    installDesktopSeams();
    installDesktopMediaGraph();
    setDialogs(nullptr); // no boxes to click: questions answer No

    Forms::start()->show();
    settle(1500);
    Forms::start()->agree(); // AGREE
    MainMenuWindow *m = Forms::mainMenu();
    QListWidget *list = Forms::stockEditor()->stockList;
    if (list->count() == 0)
        list->addItem(QStringLiteral("Acme"));
    Press(m->alarmSwitchButton);
    if (!m->checkingTimer->isActive()) {
        std::fprintf(stderr, "the alarm did not switch on\n");
        return 1;
    }
    settle(1000);

    const auto measure = [&](const char *what) {
        const double before = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // exit(), not quit(): quit() asks the windows to close, and the main
        // menu answers that with "Exit Valquor?".
        QTimer::singleShot(seconds * 1000, &app, [] { QCoreApplication::exit(0); });
        app.exec();
        const double cpu = cpuSeconds() - before;
        const double elapsed = wall.elapsed() / 1000.0;
        std::printf("%s: %.3f s CPU in %.1f s = %.2f %% of one core\n", what, cpu, elapsed,
                    100.0 * cpu / elapsed);
    };
    if (scenarios.contains(u"menu"))
        measure("idle with main menu shown and alarm on");

    if (scenarios.contains(u"scroll")) {
        // After an alarm the main menu scrolls the alarm text every 10 ms.
        AlarmState().alarmText = QStringLiteral("\r\n</p>Acme: 12.50 fell 5 % below its HIGH 13.16");
        m->alarmTextScroll->show();
        m->hide();
        m->show();
        settle(500);
        measure("idle with the alarm text scrolling");
    }

    if (scenarios.contains(u"details")) {
        // 50 stocks whose "$ Decrease" fires: with no quote service every
        // last trade reads 0.00, so every row of the details window flashes.
        QFile services(folder.path() + QStringLiteral("/services.inf"));
        if (services.open(QIODevice::WriteOnly))
            services.write("[hosts]\r\nQuoteHost=127.0.0.1:1\r\n");
        services.close();
        QFile::remove(folder.path() + QStringLiteral("/Stocks/Acme"));
        for (int i = 0; i < 50; ++i) {
            StockRecord r;
            r.StockName = QStringLiteral("Stock %1").arg(i);
            r.Symbol = QStringLiteral("S%1").arg(i);
            r.PricePaid = QStringLiteral("5");
            r.DollarDecrease = QStringLiteral("1");
            r.DollarDecreaseOn = 1;
            StockFile::write(r);
        }
        DetailsWindow *d = Forms::details();
        d->show();
        Press(d->refreshButton);
        if (!d->paleFlashTimer->isActive() && !d->redFlashTimer->isActive()) {
            std::fprintf(stderr, "the rows do not flash\n");
            return 1;
        }
        settle(1000);
        measure("idle with the details window open and 50 rows flashing");
    }
    return 0;
}
