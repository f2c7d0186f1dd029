#include "DesktopNotification.h"

#include "util/SessionBus.h"

#include <QDBusConnection>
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

QString DesktopNotification::bodyText(const QString &alarmText, bool markup)
{
    QStringList lines;
    for (const QString &line : QString(alarmText).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    // A notification shows a few lines; the sound window has them all.
    const qsizetype more = lines.size() - kMaxLines;
    if (more > 0) {
        lines = lines.mid(0, kMaxLines);
        lines << QStringLiteral("(%1 more in the sound window)").arg(more);
    }
    for (QString &line : lines) {
        if (line.size() > kMaxLineLength)
            line = line.left(kMaxLineLength - 1) + QChar(0x2026);
        // With markup "<b>" would be a tag and "&" the start of an entity.
        if (markup)
            line = line.toHtmlEscaped();
    }
    return lines.join(u'\n');
}

void DesktopNotification::show(const QString &alarmText, QWidget *window)
{
    // Nothing here waits on the bus: a stalled one is found within a
    // second, and every call is answered later.
    if (!SessionBus::answers())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!m_listening) {
        // From any sender: naming the service would make Qt ask the bus for
        // its owner and wait for the answer.
        m_listening = bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                  SLOT(actionInvoked(uint, QString)))
            && bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                           SLOT(notificationClosed(uint, uint)));
    }
    m_window = window;
    // The service says whether it reads markup; only then is the text escaped.
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    ask.setAutoStartService(false); // starting a service could stall the desktop
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, alarmText, bus](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> caps = *w;
        if (caps.isError())
            return; // no notification service runs
        notify(bus, bodyText(alarmText, caps.value().contains(QStringLiteral("body-markup"))));
    });
}

void DesktopNotification::notify(QDBusConnection bus, const QString &body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call.setAutoStartService(false);
    call << QStringLiteral("Valquor") << m_id << QStringLiteral("dialog-warning")
         << QStringLiteral("Valquor price alarm") << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Show alarm")}
         << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))},
                        {QStringLiteral("desktop-entry"), QStringLiteral("valquor")}}
         << qint32(-1);
    // The answer (the notification's id) arrives later.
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
