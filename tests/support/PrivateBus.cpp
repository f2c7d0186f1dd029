/*
 * Relaunches the test program under dbus-run-session with a marker variable set. The child then
 * sees insidePrivateBus() as true and runs the tests instead of relaunching again.
 */
#include "PrivateBus.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {
const QString kMark = QStringLiteral("VALQUOR_PRIVATE_BUS");
}

bool insidePrivateBus()
{
    return qEnvironmentVariableIsSet("VALQUOR_PRIVATE_BUS");
}

int runInsidePrivateBus(int argc, char **argv)
{
    QProcess again;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the inherited address keeps the child from reaching the caller's session bus.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(kMark, QStringLiteral("1"));
    again.setProcessEnvironment(env);
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList args{QStringLiteral("--"), QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath()};
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    again.start(QStringLiteral("dbus-run-session"), args);
    // Waits at most 240 s; a missing tool or an overrun both answer 1.
    if (!again.waitForStarted() || !again.waitForFinished(240000)) {
        std::fprintf(stderr, "dbus-run-session did not run (scripts/setup installs it)\n");
        return 1;
    }
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : 1;
}
