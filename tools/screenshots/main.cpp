// valquor-screenshots APPFOLDER OUTDIR [--review]: starts the program's
// windows on the current display with APPFOLDER as the application folder
// (prepared by scripts/screenshots: demo stocks, services.inf pointing at the
// demo quote service), walks to the main menu, the details window and the
// sound window with a fired alarm and the Quote Source window, and saves each
// as a PNG in OUTDIR. With --review it shows every window in turn as it
// first opens and saves the whole screen each time (review-*.png), to see
// where the windows land and whether they fit.
#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "ealarm/SendingWindow.h"
#include "portfolio/StockEditor.h"
#include "menu/MainMenuWindow.h"
#include "quotes/DetailsWindow.h"
#include "quotes/QuoteSourceWindow.h"
#include "sound/SoundWindow.h"
#include "splash/StartWindow.h"
#include "util/AppFolder.h"
#include "sound/DesktopMediaGraph.h"
#include "util/DesktopSeams.h"
#include "util/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTreeWidget>

#include <cstdio>

static void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

static bool save(QWidget *w, const QString &file)
{
    w->raise();
    w->activateWindow();
    settle(600);
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(file));
    return ok;
}

// Every window as it first opens, on the whole screen.
static bool review(const QString &out)
{
    bool ok = true;
    const auto shoot = [&](QWidget *w, const char *name) {
        w->show();
        w->raise();
        w->activateWindow();
        settle(700);
        const QString file = out + QStringLiteral("/review-%1.png").arg(QString::fromLatin1(name));
        const bool saved = w->screen()->grabWindow(0).save(file);
        const QRect outer = w->frameGeometry(), area = w->screen()->availableGeometry();
        std::printf("%s %s: %d,%d %dx%d on %dx%d%s\n", saved ? "saved" : "FAILED", qPrintable(file), outer.x(),
                    outer.y(), outer.width(), outer.height(), area.width(), area.height(),
                    area.contains(outer) ? "" : " OUTSIDE");
        ok = saved && area.contains(outer) && ok;
        w->hide();
    };
    shoot(Forms::start(), "start");
    Forms::start()->agree();
    settle(800);
    shoot(Forms::mainMenu(), "main-menu");
    shoot(Forms::stockEditor(), "stock-editor");
    DetailsWindow *d = Forms::details();
    shoot(d, "details");
    shoot(Forms::sound(), "sound");
    EAlarmSetupWindow *c = Forms::eAlarmSetup();
    shoot(c, "setup-ealarm");
    shoot(c->mailWindow(), "ealarm-message");
    shoot(c->sendingWindow(), "sending");
    shoot(Forms::quoteSource(), "quote-source");
    return ok;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "wildmididec:MAX");
    QApplication app(argc, argv);
    const bool reviewing = argc == 4 && QByteArray(argv[3]) == "--review";
    if (argc != 3 && !reviewing) {
        std::fprintf(stderr, "usage: valquor-screenshots APPFOLDER OUTDIR [--review]\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Valquor"));
    QApplication::setOrganizationName(QStringLiteral("Valquor"));
    QApplication::setQuitOnLastWindowClosed(false);
    AppFolder::setPath(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    installDesktopSeams();
    installDesktopMediaGraph();
    setDialogs(nullptr); // nobody clicks boxes here: questions answer No
    if (reviewing)
        return review(out) ? 0 : 1;

    Forms::start()->show();
    settle(1500);
    Forms::start()->agree(); // AGREE: the main menu and the update check
    MainMenuWindow *m = Forms::mainMenu();
    settle(1000);
    bool ok = save(m, out + QStringLiteral("/main-menu.png"));

    DetailsWindow *d = Forms::details();
    Press(d->refreshButton); // the quotes of this moment
    d->showNormal();
    d->resize(1270, 330);
    settle(500);
    Press(d->noticeOkButton); // the notice panel's OK: the rows show
    settle(300);
    std::printf("rows %d\n", d->spreadsheet->topLevelItemCount());
    ok = save(d, out + QStringLiteral("/details-window.png")) && ok;
    d->hide();

    // Switch the alarm on and let its check come due at once: the refresh
    // finds the fired alarms and the sound window comes up with their text.
    Press(m->alarmSwitchButton);
    AlarmState().checkTicks = AppSettings().checkingPeriod.toInt() * 60 - 1;
    m->checkQuotes();
    SoundWindow *p = Forms::sound();
    settle(800);
    ok = save(p, out + QStringLiteral("/sound-window.png")) && ok;
    p->hide();

    // The e-alarm setup with a provider's settings typed in.
    EAlarmSetupWindow *c = Forms::eAlarmSetup();
    c->serverBox->setText(QStringLiteral("smtp.example.com"));
    c->portBox->setText(QStringLiteral("587"));
    c->senderBox->setText(QStringLiteral("jane@example.com"));
    c->securityStartTlsButton->setChecked(true);
    c->userBox->setText(QStringLiteral("jane@example.com"));
    c->passwordBox->setText(QStringLiteral("app password"));
    c->show();
    ok = save(c, out + QStringLiteral("/setup-ealarm.png")) && ok;
    c->hide();

    // The Quote Source window from the details window's menu, after a test
    // of one symbol at the demo service.
    d->show();
    d->quoteSourceAction->trigger();
    QuoteSourceWindow *q = Forms::quoteSource();
    q->symbolBox->setText(QStringLiteral("ACME"));
    Press(q->testButton);
    ok = save(q, out + QStringLiteral("/quote-source.png")) && ok;
    return ok ? 0 : 1;
}
