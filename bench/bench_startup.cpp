// Start-up time and memory, the way the program starts (main.cpp): from the
// launch to the start-up window on screen, and on to the main menu on screen
// after AGREE (clicked the moment it can be). Then 50 stocks are refreshed
// into the details window and the resident memory is read.
//   bench_startup LAUNCH_NS   (CLOCK_REALTIME at launch, e.g. $(date +%s%N))
// The update check and the quotes are answered by valquor-quoted on 127.0.0.1.
#include "QuotedServer.h"

#include "ui/Forms.h"
#include "ui/Press.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "quotes/DetailsWindow.h"
#include "splash/StartWindow.h"
#include "util/AppFolder.h"
#include "sound/DesktopMediaGraph.h"
#include "util/DesktopSeams.h"
#include "util/Dialogs.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <ctime>

static double msSinceLaunch(qint64 launchNs)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (qint64(now.tv_sec) * 1000000000 + now.tv_nsec - launchNs) / 1e6;
}

static bool waitExposed(QWidget *w)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (w->windowHandle() && w->windowHandle()->isExposed())
            return true;
    }
    return false;
}

static double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

int main(int argc, char *argv[])
{
    const qint64 launchNs = argc > 1 ? QByteArray(argv[1]).toLongLong() : 0;
    // As main.cpp does.
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installDesktopSeams();
    installDesktopMediaGraph();
    setDialogs(nullptr); // no boxes to click

    // The bench's own preparations do not count as start-up time.
    QElapsedTimer preparing;
    preparing.start();
    QTemporaryDir folder;
    AppFolder::setPath(folder.path());
    QByteArray prices;
    for (int i = 0; i < 50; ++i)
        prices += "\"S" + QByteArray::number(i)
                  + "\",12.50,\"12/11/2026\",\"4:00pm\",+0.25,\"+2.04%\",12.30,12.80,12.10,12.45,12.55,1234567\n";
    auto server = std::make_unique<QuotedServer>(
        folder.path(), prices, QStringList{QStringLiteral("--www"), QStringLiteral(VALQUOR_SOURCE_DIR "/www")});
    IniFile::writeString(folder.path() + QStringLiteral("/services.inf"), QStringLiteral("hosts"),
                         QStringLiteral("WebHost"), server->host());
    QFile::copy(QStringLiteral(VALQUOR_SOURCE_DIR "/resources/phone.wav"), folder.path() + QStringLiteral("/phone.wav"));
    const double preparedMs = preparing.nsecsElapsed() / 1e6;

    Forms::start()->show();
    if (!waitExposed(Forms::start()))
        return 1;
    const double splashMs = msSinceLaunch(launchNs) - preparedMs;
    Forms::start()->agree(); // AGREE
    if (!waitExposed(Forms::mainMenu()))
        return 1;
    QCoreApplication::processEvents();
    const double mainMs = msSinceLaunch(launchNs) - preparedMs;

    for (int i = 0; i < 50; ++i) {
        StockRecord r;
        r.StockName = QStringLiteral("Stock %1").arg(i);
        r.Symbol = QStringLiteral("S%1").arg(i);
        StockFile::write(r);
    }
    DetailsWindow *d = Forms::details();
    d->show();
    Press(d->refreshButton);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const int rows = d->spreadsheet->topLevelItemCount();
    if (rows != 50)
        std::fprintf(stderr, "the refresh filled %d rows, not 50\n", rows);
    std::printf("splash %.0f ms, main menu %.0f ms, resident %.1f MB with 50 stocks\n", splashMs, mainMs,
                residentMB());
    std::fflush(stdout);
    server.reset();
    folder.remove();
    // Straight out: the windows would ask before closing.
    std::_Exit(rows == 50 ? 0 : 1);
}
