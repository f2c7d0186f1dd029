// valquor-desktop-check APPFOLDER [--password] [SOUNDFILE...]: on the current
// display, with APPFOLDER as the application folder, plays each sound file
// through the sound window (Play, as an alarm presses it) and tells whether
// it plays, and whether it can be heard; with --password, keeps a password in
// the desktop's secret store, reads it back and removes it. One line per
// check on standard output; exit 0 when every check passed.
#include "sound/DesktopMediaGraph.h"
#include "sound/SoundWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "util/AppFolder.h"
#include "util/DesktopSeams.h"
#include "util/Dialogs.h"
#include "util/SecretStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace {

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The sound plays when the window started it and its position moves on.
bool checkSound(SoundWindow *p, const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    p->soundFileBox->setText(QFileInfo(file).absoluteFilePath());
    Press(p->playButton);
    if (!p->isPlaying() || !p->graph()) {
        say(QStringLiteral("sound %1: FAILED: %2").arg(name, p->soundProblemLabel->text()));
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (p->graph()->position() < 0.5 && t.elapsed() < 5000)
        settle(100);
    const double at = p->graph()->position();
    const QString problem = p->soundProblemLabel->isHidden() ? QString() : p->soundProblemLabel->text();
    Press(p->stopButton);
    if (at < 0.5) {
        say(QStringLiteral("sound %1: FAILED: started but did not move on").arg(name));
        return false;
    }
    say(QStringLiteral("sound %1: plays%2").arg(name, problem.isEmpty() ? QStringLiteral(", heard through the sound server")
                                                                        : QStringLiteral(", not heard: ") + problem));
    return true;
}

bool checkPassword()
{
    SecretStore &store = secretStore();
    if (!store.available()) {
        say(QStringLiteral("password: FAILED: no secret store runs"));
        return false;
    }
    const QString key = QStringLiteral("desktop-check");
    const QString secret = QUuid::createUuid().toString();
    QString back;
    const bool wrote = store.write(key, secret);
    const bool read = wrote && store.read(key, &back);
    const bool removed = wrote && store.remove(key);
    if (!wrote || !read || back != secret || !removed) {
        say(QStringLiteral("password: FAILED: written %1, read back %2, same %3, removed %4")
                .arg(wrote).arg(read).arg(back == secret).arg(removed));
        return false;
    }
    say(QStringLiteral("password: kept in the secret store, read back the same, removed"));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does: the MIDI decoder it prefers.
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "wildmididec:MAX");
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: valquor-desktop-check APPFOLDER [--password] [SOUNDFILE...]\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Valquor"));
    QApplication::setOrganizationName(QStringLiteral("Valquor"));
    QApplication::setQuitOnLastWindowClosed(false);
    AppFolder::setPath(args.takeFirst());
    installDesktopSeams();
    installDesktopMediaGraph();
    setDialogs(nullptr); // nobody clicks boxes here

    bool ok = true;
    if (args.removeAll(QStringLiteral("--password")) > 0)
        ok = checkPassword() && ok;
    if (!args.isEmpty()) {
        SoundWindow *p = Forms::sound();
        p->show();
        for (const QString &file : args)
            ok = checkSound(p, file) && ok;
    }
    return ok ? 0 : 1;
}
