#include "DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QWidget>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotification &DesktopNotification::instance()
{
    static DesktopNotification notification;
    return notification;
}

void DesktopNotification::showAlarms(const QString &alarmText, QWidget *window)
{
    instance().show(alarmText, window);
}

QString DesktopNotification::bodyText(const QString &alarmText)
{
    QStringList lines;
    for (const QString &line : QString(alarmText).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(u'\n');
}

void DesktopNotification::show(const QString &alarmText, QWidget *window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Only a service that runs now; starting one could stall a refresh.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService))
        return;
    if (!m_listening) {
        m_listening = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                  SLOT(actionInvoked(uint, QString)))
            && bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                           SLOT(notificationClosed(uint, uint)));
    }
    m_window = window;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Valquor") << m_id << QStringLiteral("dialog-warning")
         << QStringLiteral("Valquor price alarm") << bodyText(alarmText)
         << QStringList{QStringLiteral("default"), QStringLiteral("Show alarm")}
         << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))},
                        {QStringLiteral("desktop-entry"), QStringLiteral("valquor")}}
         << qint32(-1);
    // Never wait for the desktop inside a refresh: the answer (the
    // notification's id) arrives later.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError())
            m_id = reply.value();
        w->deleteLater();
    });
}

void DesktopNotification::actionInvoked(uint id, const QString &action)
{
    if (id != m_id || id == 0 || action != QLatin1String("default") || !m_window)
        return;
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

void DesktopNotification::notificationClosed(uint id, uint)
{
    if (id == m_id)
        m_id = 0;
}
