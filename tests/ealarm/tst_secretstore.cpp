// Where the mail password is kept. The program first runs with no session
// bus at all (the file fallback), then runs itself again inside a private
// D-Bus session with a real GNOME Keyring, unlocked with a test password.
#include "PrivateBus.h"
#include "TestSeams.h"

#include "ealarm/EAlarmSettings.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "menu/MainMenuWindow.h"
#include "util/AppFolder.h"
#include "util/DesktopSecretStore.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>

#include <functional>

namespace {

// Blanks and quotes at the ends must survive the file as well as the store.
const QString kPassword = QStringLiteral(" 's3cret Pa55' ");

// Types the settings of a login into the setup window and saves them,
// answering No to the restart question.
void saveLogin(TestApp &app, EAlarmSetupWindow *config)
{
    config->serverBox->setText(QStringLiteral("smtp.example.com"));
    config->portBox->setText(QStringLiteral("587"));
    config->senderBox->setText(QStringLiteral("jane@example.com"));
    config->securityStartTlsButton->click();
    config->userBox->setText(QStringLiteral("jane@example.com"));
    config->passwordBox->setText(kPassword);
    app.dialogs.answers.enqueue(MsgAnswer::No);
    Press(config->saveSettingsButton);
    QCOMPARE(app.dialogs.messages.size(), 1);
    QCOMPARE(app.dialogs.messages[0].buttons, MsgButtons::YesNo);
}

// The settings as a fresh message window would read them.
EAlarmSettingsData reread()
{
    Forms::unloadAll();
    loadEAlarmSettings();
    return EAlarmSettings();
}

} // namespace

// No session bus, so no Secret Service: the password goes into the file,
// which only its owner may read.
class TestNoSecretService : public QObject
{
    Q_OBJECT
private slots:
    void fileFallback()
    {
        TestApp app;
        DesktopSecretStore store;
        setSecretStore(&store);
        QVERIFY(!store.available());
        saveLogin(app, Forms::eAlarmSetup());
        QCOMPARE(Forms::eAlarmSetup()->passwordPlaceLabel->text(),
                 QStringLiteral("The password is kept in ealarmsettings.inf, readable only by you (no secret store "
                                "runs)."));
        QVERIFY(app.readFile(QStringLiteral("ealarmsettings.inf")).contains("\r\nPassword=\"" + kPassword.toUtf8() + "\"\r\n"));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(eAlarmSettingsFile()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        const EAlarmSettingsData s = reread();
        QCOMPARE(s.Password, kPassword);
        QCOMPARE(s.Security, QStringLiteral("starttls"));
        QCOMPARE(s.User, QStringLiteral("jane@example.com"));
        QCOMPARE(s.passwordPlace, PasswordPlace::SettingsFile);
        setSecretStore(nullptr);
    }

    // Owner-only whatever the file holds and whatever the umask, and a long
    // password comes back whole.
    void ownerOnlyAndWhole()
    {
        TestApp app;
        DesktopSecretStore store;
        setSecretStore(&store);
        const mode_t was = ::umask(0);
        const auto mode = [] {
            struct stat st{};
            return ::stat(QFile::encodeName(eAlarmSettingsFile()).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
        };
        writeEAlarmSettings(QStringLiteral("smtp.example.com"), QStringLiteral("587"), QStringLiteral("jane@example.com"));
        const mode_t plain = mode();
        writeEAlarmLogin(QStringLiteral("starttls"), QStringLiteral("jane"), QString());
        const mode_t login = mode();
        const QString longPassword = QString(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz").repeated(10));
        const PasswordPlace place = saveEAlarmPassword(QStringLiteral("smtp.example.com"), QStringLiteral("jane"),
                                                       longPassword);
        loadEAlarmSettings();
        const QString back = EAlarmSettings().Password;
        saveEAlarmPassword(QStringLiteral("smtp.example.com"), QStringLiteral("jane"), QString());
        const mode_t removed = mode();
        ::umask(was);
        setSecretStore(nullptr);
        QCOMPARE(plain, mode_t(0600));
        QCOMPARE(login, mode_t(0600));
        QCOMPARE(removed, mode_t(0600));
        QCOMPARE(place, PasswordPlace::SettingsFile);
        QCOMPARE(back.size(), longPassword.size());
        QCOMPARE(back, longPassword);
    }
};

// A secret store that keeps the caller waiting, events pumped, as a keyring
// prompt does; meanwhile it runs what the user does.
class WaitingStore : public SecretStore
{
public:
    std::function<void()> whileWaiting;
    bool available() override { return true; }
    bool write(const QString &, const QString &) override
    {
        if (whileWaiting)
            whileWaiting();
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        return true;
    }
    bool read(const QString &, QString *) override { return false; }
    bool remove(const QString &) override { return true; }
};

// Save while the store keeps the caller waiting.
class TestWaits : public QObject
{
    Q_OBJECT
private slots:
    // Closed while Save waits for the store: the window outlives the
    // handler, and what the user types meanwhile goes nowhere.
    void closedWhileSaving()
    {
        TestApp app;
        WaitingStore store;
        setSecretStore(&store);
        Forms::mainMenu()->show();
        QPointer<EAlarmSetupWindow> config = Forms::eAlarmSetup();
        config->show();
        bool stillThere = false;
        QString serverThen;
        store.whileWaiting = [&] {
            QTest::keyClicks(config->serverBox, QStringLiteral("typed"));
            QTest::mouseClick(config->resetButton, Qt::LeftButton);
            QTimer::singleShot(0, config, [config] { config->close(); });
            QTimer::singleShot(200, [&] {
                stillThere = config;
                serverThen = config ? config->serverBox->text() : QString();
            });
        };
        saveLogin(app, config);
        QVERIFY(stillThere);
        QCOMPARE(serverThen, QStringLiteral("smtp.example.com"));
        QCOMPARE(app.readFile(QStringLiteral("ealarmsettings.inf")).contains("Servername=smtp.example.com\r\n"), true);
        QCOMPARE(EAlarmSettings().Servername, QStringLiteral("smtp.example.com"));
        QTRY_VERIFY(!config);
        setSecretStore(nullptr);
    }
};

// A real Secret Service on a private session bus.
class TestSecretService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        m_keyring.setProcessEnvironment(env);
        m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                         QStringLiteral("--components=secrets")});
        QVERIFY2(m_keyring.waitForStarted(), "gnome-keyring-daemon is missing (scripts/setup installs it)");
        m_keyring.write("keyring-test-password\n");
        m_keyring.closeWriteChannel();
        DesktopSecretStore store;
        QTRY_VERIFY_WITH_TIMEOUT(store.available(), 10000);
    }
    void cleanupTestCase()
    {
        m_keyring.terminate();
        if (!m_keyring.waitForFinished(5000))
            m_keyring.kill();
    }

    // The password round-trips through the keyring and never reaches the
    // file; a Password key that is in the file still wins, for a portable
    // setup.
    void passwordInKeyring()
    {
        TestApp app;
        DesktopSecretStore store;
        setSecretStore(&store);
        saveLogin(app, Forms::eAlarmSetup());
        QCOMPARE(Forms::eAlarmSetup()->passwordPlaceLabel->text(),
                 QStringLiteral("The password is kept in the desktop's secret store."));
        const QByteArray file = app.readFile(QStringLiteral("ealarmsettings.inf"));
        QVERIFY(file.contains("\r\nUser=jane@example.com\r\n"));
        QVERIFY(!file.contains("Password"));
        QVERIFY(!file.contains(kPassword.toUtf8()));

        EAlarmSettingsData s = reread();
        QCOMPARE(s.Password, kPassword);
        QCOMPARE(s.passwordPlace, PasswordPlace::SecretStore);
        QCOMPARE(Forms::eAlarmSetup()->passwordBox->text(), kPassword);

        app.writeFile(QStringLiteral("ealarmsettings.inf"), file + "Password=from-file\r\n");
        s = reread();
        QCOMPARE(s.Password, QStringLiteral("from-file"));
        QCOMPARE(s.passwordPlace, PasswordPlace::SettingsFile);

        // Another login in its place: the old one's password goes from the
        // keyring, so going back to it finds none.
        app.writeFile(QStringLiteral("ealarmsettings.inf"), file);
        reread();
        EAlarmSetupWindow *other = Forms::eAlarmSetup();
        other->userBox->setText(QStringLiteral("bob@example.com"));
        other->passwordBox->setText(QStringLiteral("bobs password"));
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(other->saveSettingsButton);
        QCOMPARE(reread().Password, QStringLiteral("bobs password"));
        app.writeFile(QStringLiteral("ealarmsettings.inf"), file);
        s = reread();
        QVERIFY2(s.Password.isEmpty(), qPrintable(s.Password));

        // Saving with an empty password takes it out of the keyring too.
        app.writeFile(QStringLiteral("ealarmsettings.inf"), file);
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->passwordBox->clear();
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(config->saveSettingsButton);
        s = reread();
        QVERIFY(s.Password.isEmpty());
        QCOMPARE(s.passwordPlace, PasswordPlace::Nowhere);
        setSecretStore(nullptr);
    }

    // A keyring that stops answering: the store gives up after its bound,
    // the late answer still finds its job (which then goes by itself), and
    // the store serves the next call.
    void lateAnswerAfterGivingUp()
    {
        DesktopSecretStore store;
        DesktopSecretStore::setJobWait(std::chrono::milliseconds(300));
        QVERIFY(store.write(QStringLiteral("smtp:late@example.com"), QStringLiteral("first")));
        ::kill(pid_t(m_keyring.processId()), SIGSTOP);
        QElapsedTimer t;
        t.start();
        const bool written = store.write(QStringLiteral("smtp:late@example.com"), QStringLiteral("second"));
        const qint64 took = t.elapsed();
        ::kill(pid_t(m_keyring.processId()), SIGCONT);
        DesktopSecretStore::setJobWait(std::chrono::seconds(20));
        QVERIFY(!written);
        QVERIFY2(took < 3000, QByteArray::number(took));
        QTest::qWait(1500); // the late answer arrives
        QVERIFY(store.write(QStringLiteral("smtp:late@example.com"), QStringLiteral("third")));
        QString back;
        QVERIFY(store.read(QStringLiteral("smtp:late@example.com"), &back));
        QCOMPARE(back, QStringLiteral("third"));
    }

private:
    QTemporaryDir m_home;
    QProcess m_keyring;
};

int main(int argc, char **argv)
{
    if (insidePrivateBus()) {
        QApplication app(argc, argv);
        TestSecretService inside;
        return QTest::qExec(&inside, argc, argv);
    }
    // No bus to reach: the address names a socket that does not exist.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/valquor-test-bus");
    QApplication app(argc, argv);
    TestNoSecretService outside;
    TestWaits waits;
    const int failed = QTest::qExec(&outside, argc, argv) + QTest::qExec(&waits, argc, argv);
    return failed + runInsidePrivateBus(argc, argv);
}

#include "tst_secretstore.moc"
