#include "DesktopSecretStore.h"

#include "util/SessionBus.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <chrono>
#include <functional>

namespace {

const QString kService = QStringLiteral("Valquor");
std::chrono::milliseconds g_jobWait = std::chrono::seconds(20);

// QtKeychain answers through a signal; the callers want the answer now. A
// store that hangs (a locked keyring whose prompt nobody answers) counts as
// a refusal after a while, never as a frozen program. The job deletes itself
// once its D-Bus reply is in, however late: given up on, it must still be
// there for the reply. onDone reads the finished job.
bool run(QKeychain::Job *job, const std::function<void(QKeychain::Job &)> &onDone = {})
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        done = true;
        ok = j->error() == QKeychain::NoError;
        if (ok && onDone)
            onDone(*j);
        loop.quit();
    });
    QTimer::singleShot(g_jobWait, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec();
    // Given up: the late answer reaches nobody (the connection goes with the
    // loop), and the job deletes itself when it comes.
    return done && ok;
}

} // namespace

void DesktopSecretStore::setJobWait(std::chrono::milliseconds wait)
{
    g_jobWait = wait;
}

bool DesktopSecretStore::available()
{
    // Only a store that runs now, asked within a second: asking D-Bus to
    // start one, or a stalled bus, could hang a program without a desktop.
    return SessionBus::hasService(QStringLiteral("org.freedesktop.secrets"));
}

bool DesktopSecretStore::write(const QString &key, const QString &secret)
{
    if (!available())
        return false;
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(secret);
    return run(job);
}

bool DesktopSecretStore::read(const QString &key, QString *secret)
{
    if (!available())
        return false;
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    return run(job, [secret](QKeychain::Job &j) { *secret = static_cast<QKeychain::ReadPasswordJob &>(j).textData(); });
}

bool DesktopSecretStore::remove(const QString &key)
{
    if (!available())
        return false;
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    return run(job);
}
