#pragma once
// The desktop notification of fired price alarms (the freedesktop
// notification service over D-Bus). Activating the notification brings the
// sound window to the front. Where no notification service runs nothing
// happens and nothing is reported: the sound window is the alarm that counts.
#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class DesktopNotification : public QObject
{
    Q_OBJECT
public:
    static DesktopNotification &instance();

    // One notification with the alarm texts of a refresh (each message
    // preceded by line ends, as the sound window shows them); it replaces the
    // previous one. Activating it brings window to the front.
    static void showAlarms(const QString &alarmText, QWidget *window);

    // The lines of the notification's body: at most kMaxLines alarms (a last
    // line counts the others), each at most kMaxLineLength characters, and
    // escaped for a service that reads markup.
    static QString bodyText(const QString &alarmText, bool markup);
    static constexpr qsizetype kMaxLines = 8;
    static constexpr qsizetype kMaxLineLength = 200;

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    DesktopNotification() = default;
    void show(const QString &alarmText, QWidget *window);
    void notify(QDBusConnection bus, const QString &body);

    uint m_id = 0; // the shown notification, 0 when none
    QPointer<QWidget> m_window;
    bool m_listening = false;
};
