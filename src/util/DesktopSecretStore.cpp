#include "DesktopSecretStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Valquor");

// QtKeychain answers through a signal; the callers want the answer now. A
// store that hangs (a locked keyring whose prompt nobody answers) counts as
// a refusal after a while, never as a frozen program.
bool run(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    job.start();
    if (!done)
        loop.exec();
    return done && job.error() == QKeychain::NoError;
}

} // namespace

bool DesktopSecretStore::available()
{
    // Only a store that runs now: asking D-Bus to start one could hang on a
    // machine without a desktop session.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

bool DesktopSecretStore::write(const QString &key, const QString &secret)
{
    if (!available())
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

bool DesktopSecretStore::read(const QString &key, QString *secret)
{
    if (!available())
        return false;
    QKeychain::ReadPasswordJob job(kService);
    job.setInsecureFallback(false);
    job.setKey(key);
    if (!run(job))
        return false;
    *secret = job.textData();
    return true;
}

bool DesktopSecretStore::remove(const QString &key)
{
    if (!available())
        return false;
    QKeychain::DeletePasswordJob job(kService);
    job.setInsecureFallback(false);
    job.setKey(key);
    return run(job);
}
