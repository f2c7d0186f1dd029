// The desktop notification of fired alarms, against a stand-in notification
// service on a private session bus.
#include "PrivateBus.h"
#include "TestSeams.h"

#include "menu/MainMenuWindow.h"
#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "sound/DesktopNotification.h"
#include "sound/SoundWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLocalServer>
#include <QtTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

struct Received
{
    QString app;
    uint replaces;
    QString summary;
    QString body;
    QStringList actions;
};

} // namespace

// Answers Notify as a desktop's notification daemon would, on a connection
// of its own, and remembers what it was sent.
class StandInNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit StandInNotifications(const QDBusConnection &bus) : m_bus(bus) {}
    QList<Received> received;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};

    void invoke(uint id, const QString &action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }

public slots:
    uint Notify(const QString &app, uint replaces, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        received.append({app, replaces, summary, body, actions});
        return 40 + uint(received.size());
    }
    QStringList GetCapabilities() { return capabilities; }

private:
    QDBusConnection m_bus;
};

// A stock, the sound file and the alarm on; each check fires the alarms in
// text (none when empty).
static MainMenuWindow *alarmOn(TestApp *app, const QString *text)
{
    AppSettings().checkingPeriod = QStringLiteral("1");
    app->writeFile(QStringLiteral("Stocks/Acme"), "stock");
    Forms::stockEditor()->stockList->addItem(QStringLiteral("Acme"));
    app->writeFile(QStringLiteral("phone.wav"), "RIFF");
    app->dialogs.answers.enqueue(MsgAnswer::No); // no e-alarm
    MainMenuWindow *m = Forms::mainMenu();
    Press(m->alarmSwitchButton);
    app->dialogs.clear();
    QObject::connect(Forms::details()->refreshButton, &QPushButton::clicked, m, [text] {
        AlarmState().alarmText = text->isEmpty() ? QString() : QStringLiteral("\r\n</p>") + *text;
        AlarmState().soundAlarmText = *text;
    });
    return m;
}

static void check(MainMenuWindow *m)
{
    for (int i = 0; i < 60; ++i)
        m->checkQuotes();
}

// A session bus that takes the connection and never answers: the alarm
// goes on within its bound, without a notification.
class TestStalledBus : public QObject
{
    Q_OBJECT
private slots:
    void alarmDoesNotWait()
    {
        TestApp app;
        AlarmState() = AlarmStateData();
        const QString text = QStringLiteral("\r\n\r\nALARM 1: Acme fell");
        MainMenuWindow *m = alarmOn(&app, &text);
        QElapsedTimer t;
        t.start();
        check(m);
        QVERIFY2(t.elapsed() < 3000, QByteArray::number(t.elapsed()));
        QVERIFY(Forms::sound()->isVisible());
        QVERIFY(app.dialogs.messages.isEmpty());
    }
};

class TestNotification : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestApp> app;
    MainMenuWindow *alarmOn(const QString *text) { return ::alarmOn(app.get(), text); }

private slots:
    void init()
    {
        app = std::make_unique<TestApp>();
        AlarmState() = AlarmStateData();
    }
    void cleanup() { app.reset(); }

    // No notification service: the check runs as always, and says nothing.
    void noServiceNoMessage()
    {
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
        const QString text = QStringLiteral("\r\n\r\nALARM 1: Acme fell");
        MainMenuWindow *m = alarmOn(&text);
        check(m);
        QVERIFY(Forms::sound()->isVisible());
        QVERIFY(app->dialogs.messages.isEmpty());
    }

    // A check that fires alarms shows one notification with their texts,
    // replacing the previous one; a quiet check shows none; activating it
    // brings the sound window to the front.
    void alarmsNotify()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("standin"));
        StandInNotifications standIn(bus);
        QVERIFY(bus.registerObject(kPath, &standIn, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(kService));

        QString text = QStringLiteral("\r\n\r\nALARM 1: Stock Acme & Co fell\r\n\r\nALARM 3: Stock Acme last trade "
                                      "($ 8.00 ) is same or less then $8");
        MainMenuWindow *m = alarmOn(&text);
        check(m);
        QTRY_COMPARE(standIn.received.size(), 1);
        const Received first = standIn.received[0];
        QCOMPARE(first.app, QStringLiteral("Valquor"));
        QCOMPARE(first.replaces, 0u);
        QCOMPARE(first.summary, QStringLiteral("Valquor price alarm"));
        QCOMPARE(first.body, QStringLiteral("ALARM 1: Stock Acme & Co fell\nALARM 3: Stock Acme last trade ($ 8.00 ) "
                                            "is same or less then $8"));
        QVERIFY(first.actions.contains(QStringLiteral("default")));

        QTest::qWait(200); // the id comes back with the answer
        text.clear();
        check(m);
        text = QStringLiteral("\r\n\r\nALARM 2: Acme rose");
        check(m);
        QTRY_COMPARE(standIn.received.size(), 2);
        QCOMPARE(standIn.received[1].replaces, 41u);
        QCOMPARE(standIn.received[1].body, QStringLiteral("ALARM 2: Acme rose"));

        SoundWindow *player = Forms::sound();
        player->hide();
        standIn.invoke(41, QStringLiteral("default")); // an old one: nothing
        standIn.invoke(42, QStringLiteral("other"));
        QTest::qWait(200);
        QVERIFY(!player->isVisible());
        standIn.invoke(42, QStringLiteral("default"));
        QTRY_VERIFY(player->isVisible());
        QVERIFY(app->dialogs.messages.isEmpty());

        bus.unregisterService(kService);
        QDBusConnection::disconnectFromBus(QStringLiteral("standin"));
    }

    // A service that reads markup gets the text escaped; every service gets
    // no more than a notification shows.
    void markupEscapedAndBounded()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("standin2"));
        StandInNotifications standIn(bus);
        standIn.capabilities << QStringLiteral("body-markup");
        QVERIFY(bus.registerObject(kPath, &standIn, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(kService));
        QString text;
        for (int i = 1; i <= 30; ++i)
            text += QStringLiteral("\r\n\r\nALARM %1: <b>Acme</b> & Co ").arg(i) + QString(2000, u'x');
        MainMenuWindow *m = alarmOn(&text);
        check(m);
        QTRY_COMPARE(standIn.received.size(), 1);
        const QStringList lines = standIn.received[0].body.split(u'\n');
        QCOMPARE(lines.size(), 9);
        QVERIFY2(lines[0].startsWith(QStringLiteral("ALARM 1: &lt;b&gt;Acme&lt;/b&gt; &amp; Co xxx")), qPrintable(lines[0]));
        QCOMPARE(lines[8], QStringLiteral("(22 more in the sound window)"));
        QVERIFY(standIn.received[0].body.size() < 2500);
        bus.unregisterService(kService);
        QDBusConnection::disconnectFromBus(QStringLiteral("standin2"));
    }
};

int main(int argc, char **argv)
{
    if (!insidePrivateBus()) {
        // Our own bus socket: it takes connections (the system queues them)
        // and never answers.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bus"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(path));
        QApplication app(argc, argv);
        QLocalServer stalled;
        if (!stalled.listen(path))
            return 1;
        TestStalledBus test;
        const int failed = QTest::qExec(&test, argc, argv);
        return failed + runInsidePrivateBus(argc, argv);
    }
    QApplication app(argc, argv);
    TestNotification test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notification.moc"
