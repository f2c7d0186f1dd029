#include "QuotedServer.h"
#include "SmtpServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "state/AlarmSwitch.h"
#include "state/AlarmState.h"
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"
#include "state/EAlarmMarks.h"
#include "menu/MainMenuWindow.h"
#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/SmtpClient.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "ealarm/SendingWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/RefreshGuard.h"
#include "quotes/StockQuote.h"
#include "quotes/DetailsWindow.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"
#include "util/IniFile.h"
#include "util/TextFile.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QDir>
#include <QAccessible>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

void writeSettings(quint16 port)
{
    writeEAlarmSettings(QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("watcher@example.com"));
}

// What the user reads when a send found no server at 127.0.0.1:port.
QString notSentMessage(quint16 port)
{
    return QStringLiteral("The e-alarm was not sent: Valquor could not deliver it to the SMTP server 127.0.0.1 on "
                          "port %1.\r\nReason: Connection refused")
        .arg(port);
}

void writeAlarm(const QString &to, const QString &body)
{
    QDir().mkpath(AppFolder::alarmFolder());
    EAlarmDocument doc{to, QStringLiteral("Valquor E-Alarm"), QStringLiteral("Stock Change"), body};
    QVERIFY(TextFile::write(AppFolder::alarmFolder() + u'/' + to + QStringLiteral(".mail"), doc.toText()));
}

QByteArray bodyOf(const QByteArray &stored)
{
    return stored.mid(stored.indexOf("\n\n") + 2);
}

QByteArray headerOf(const QByteArray &stored, const QByteArray &name)
{
    for (const QByteArray &line : stored.left(stored.indexOf("\n\n")).split('\n'))
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2);
    return {};
}

// Three e-alarms, a@, b@ and c@example.org, with their own texts.
const char *const kRecipients[] = {"a@example.org", "b@example.org", "c@example.org"};
const char *const kOwnTexts[] = {"first", "second", "third"};
void writeThreeAlarms()
{
    for (int i = 0; i < 3; ++i)
        writeAlarm(QString::fromLatin1(kRecipients[i]), QString::fromLatin1(kOwnTexts[i]));
}

// The three mails arrived in list order, each an HTML page with its own
// text and ":" in one paragraph and the fired alarm in the next (as the
// server stores it: LF line ends).
void checkThreeMails(const SmtpServer &server, const QByteArray &alarm)
{
    QTRY_COMPARE(server.messages().size(), 3);
    const QList<QByteArray> sent = server.messages();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(headerOf(sent[i], "To"), QByteArray(kRecipients[i]));
        QCOMPARE(bodyOf(sent[i]), "<html><body>\n<p>" + QByteArray(kOwnTexts[i]) + ":</p>\n<p>" + alarm
                                      + "</p>\n</body></html>\n");
    }
}

const QByteArray kPrices =
    "\"ACME\",8.00,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,10.20,7.90,7.95,8.05,1234567\r\n";

// What the turn-on checks look at: a saved stock the loopback quote service
// knows, the default sound, and (unless told otherwise) the sound alarm on.
class TurnOnWorld
{
public:
    explicit TurnOnWorld(TestApp &app, bool quotes = true)
        : quoted(app.folder(), kPrices), previous(&httpClient())
    {
        if (!quotes)
            IniFile::writeString(AppFolder::file(QStringLiteral("services.inf")), QStringLiteral("hosts"),
                                 QStringLiteral("QuoteHost"), QStringLiteral("127.0.0.1:%1").arg(freeLocalPort()));
        http.timeoutMs = 3000;
        setHttpClient(&http);
        StockRecord r;
        r.StockName = QStringLiteral("ACME");
        r.Symbol = QStringLiteral("ACME");
        r.PricePaid = QStringLiteral("10");
        StockFile::write(r);
        app.writeFile(QStringLiteral("phone.wav"), "RIFF");
        Forms::stockEditor()->stockList->addItem(QStringLiteral("ACME"));
        alarmSwitch().switchOn();
    }
    ~TurnOnWorld() { setHttpClient(previous); }

    QuotedServer quoted;
    BlockingHttpClient http;
    HttpClient *previous;
};

} // namespace

class TestEAlarmWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SmtpClient::setReplyWait(400ms);
        EAlarmSetupWindow::setDispatchPause(50ms);
    }
    void init() { AlarmState() = AlarmStateData(); }

    void firstRunShowsDefaults()
    {
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        QCOMPARE(config->serverBox->text(), kEAlarmSettingDefault);
        QCOMPARE(config->senderBox->text(), kEAlarmSettingDefault);
        QCOMPARE(config->portBox->text(), QStringLiteral("0"));
        QCOMPARE(config->savedStatus->text(), QStringLiteral("SAVED"));
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        // The switch is off, so the first tick stops the timer again.
        config->eAlarmTick();
        QVERIFY(!config->eAlarmTimer->isActive());
    }

    void saveSettings_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        const QString question = QStringLiteral("Your new setting will take affect the next time you load Valquor. "
                                                "Exit Valquor now? ");
        const int critical = int(MsgIcon::Critical);
        QTest::newRow("saved") << "mail.example.com" << "25" << "jane@example.com" << question << int(MsgIcon::None)
                               << "Valquor";
        QTest::newRow("port with blanks") << "mail.example.com" << " 25 " << "jane@example.com" << question
                                          << int(MsgIcon::None) << "Valquor";
        QTest::newRow("blank server") << "   " << "25" << "jane@example.com" << "You must enter a vaild server name"
                                      << critical << "Error no name entered";
        QTest::newRow("port in words") << "mail.example.com" << "twenty" << "jane@example.com"
                                       << "Invaild port number" << critical << "Valquor";
        QTest::newRow("no address") << "mail.example.com" << "25" << "  " << "Your email address is not valid"
                                    << int(MsgIcon::Information) << "Valquor";
        QTest::newRow("address without at") << "mail.example.com" << "25" << "jane.example.com"
                                            << "Invaild E-mail Address Entered" << critical << "Valquor";
        QTest::newRow("address starts with at") << "mail.example.com" << "25" << "@example.com"
                                                << "Invaild E-mail Address Entered" << critical << "Valquor";
        QTest::newRow("one letter after dot") << "mail.example.com" << "25" << "jane@example.c"
                                              << "Invaild E-mail Address Entered" << critical << "Valquor";
        QTest::newRow("two letters after dot") << "mail.example.com" << "25" << "jane@web.de" << question
                                               << int(MsgIcon::None) << "Valquor";
        const QString outOfRange =
            QStringLiteral("The e-alarm could not be send. The SMTP port number must be between 1 and 65535.");
        QTest::newRow("port zero") << "mail.example.com" << "0" << "jane@example.com" << outOfRange << critical
                                   << "Valquor";
        QTest::newRow("port above range") << "mail.example.com" << "65536" << "jane@example.com" << outOfRange
                                          << critical << "Valquor";
        QTest::newRow("negative port") << "mail.example.com" << "-25" << "jane@example.com" << outOfRange
                                       << critical << "Valquor";
        QTest::newRow("highest port") << "mail.example.com" << "65535" << "jane@example.com" << question
                                      << int(MsgIcon::None) << "Valquor";
        const QString lineBreak = QStringLiteral("The SMTP settings could not be saved. The server, the port, "
                                                 "the address or the login holds a line break.");
        QTest::newRow("line break in address") << "mail.example.com" << "25" << "jane@example.com\r\nx=y"
                                               << lineBreak << critical << "Valquor";
        QTest::newRow("line break in server") << "mail.example.com\n" << "25" << "jane@example.com" << lineBreak
                                              << critical << "Valquor";
        QTest::newRow("line break in port") << "mail.example.com" << "25\r" << "jane@example.com" << lineBreak
                                            << critical << "Valquor";
    }
    void saveSettings()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->serverBox->setText(server);
        config->portBox->setText(port);
        config->senderBox->setText(address);
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(config->saveSettingsButton);
        QCOMPARE(app.dialogs.messages.size(), 1);
        QCOMPARE(app.dialogs.messages[0].text, message);
        QCOMPARE(int(app.dialogs.messages[0].icon), icon);
        QCOMPARE(app.dialogs.messages[0].title, title);
        const bool saved = app.dialogs.messages[0].buttons == MsgButtons::YesNo;
        QCOMPARE(QFile::exists(eAlarmSettingsFile()), saved);
        if (saved) {
            QCOMPARE(ReadEAlarmSetting(QStringLiteral("mail"), QStringLiteral("Servername")), server);
            QCOMPARE(app.end.calls, 0);
            // Yes ends the program at once.
            QVERIFY(endsProgram([&] { Press(config->saveSettingsButton); }));
        }
    }

    // Typing a port brings its usual security until the user picks one.
    void portBringsSecurity()
    {
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        const auto typePort = [config](const char *port) {
            config->portBox->clear();
            QTest::keyClicks(config->portBox, QString::fromLatin1(port));
            return config->security();
        };
        QCOMPARE(config->security(), QStringLiteral("none"));
        QCOMPARE(typePort("587"), QStringLiteral("starttls"));
        QCOMPARE(typePort("465"), QStringLiteral("tls"));
        QCOMPARE(typePort("8025"), QStringLiteral("tls"));
        QCOMPARE(typePort("25"), QStringLiteral("none"));
        config->securityStartTlsButton->click();
        QCOMPARE(typePort("25"), QStringLiteral("starttls"));
        QCOMPARE(typePort("465"), QStringLiteral("starttls"));
    }

    // What the message window hands the client: an old file means no
    // security and no login; a file with them passes every value on.
    void clientGetsSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected"); // security, user, password, CA file
        const QByteArray old = "[mail]\r\nServername=127.0.0.1\r\nServerport=25\r\nmailtext=w@example.com\r\n";
        QTest::newRow("old file") << old << QStringList{"none", "", "", ""};
        QTest::newRow("login") << old + "Security=STARTTLS\r\nUser=w@example.com\r\nCaFile=/etc/ca.pem\r\n"
                                        "Password=pw\r\n"
                               << QStringList{"starttls", "w@example.com", "pw", "/etc/ca.pem"};
        QTest::newRow("tls without login") << old + "Security=tls\r\n" << QStringList{"tls", "", "", ""};
        QTest::newRow("unknown security") << old + "Security=SSL3\r\n" << QStringList{"ssl3", "", "", ""};
    }
    void clientGetsSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        TestApp app;
        app.writeFile(QStringLiteral("ealarmsettings.inf"), file);
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        // A test send without a recipient stops at its message, after the
        // client got its settings.
        mail->headerBoxes[0]->clear();
        mail->toolbarClicked(2);
        QCOMPARE(app.dialogs.messages.size(), 1);
        const SmtpClient *c = mail->client;
        QCOMPARE((QStringList{c->Security, c->User, c->Password, c->CaFile}), expected);
        QCOMPARE(c->Servername, QStringLiteral("127.0.0.1"));
        QCOMPARE(Forms::eAlarmSetup()->security(), securityName(expected[0]));
        QCOMPARE(Forms::eAlarmSetup()->userBox->text(), expected[1]);
    }

    // Saved settings come back in a fresh window; the file keeps the exact
    // key names.
    void loginSettingsSaved()
    {
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->serverBox->setText(QStringLiteral("smtp.example.com"));
        config->portBox->setText(QStringLiteral("465"));
        config->senderBox->setText(QStringLiteral("jane@example.com"));
        config->securityTlsButton->click();
        config->userBox->setText(QStringLiteral("jane"));
        config->caFileBox->setText(QStringLiteral("/home/jane/ca.pem"));
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(config->saveSettingsButton);
        QCOMPARE(app.readFile(QStringLiteral("ealarmsettings.inf")),
                 QByteArray("[mail]\r\nServername=smtp.example.com\r\nServerport=465\r\nmailtext=jane@example.com\r\n"
                            "Security=tls\r\nUser=jane\r\nCaFile=/home/jane/ca.pem\r\n"));
        QCOMPARE(config->passwordPlaceLabel->text(), QStringLiteral("No password is kept."));
        Forms::unloadAll();
        config = Forms::eAlarmSetup();
        QVERIFY(config->securityTlsButton->isChecked());
        QCOMPARE(config->userBox->text(), QStringLiteral("jane"));
        QCOMPARE(config->caFileBox->text(), QStringLiteral("/home/jane/ca.pem"));
        QCOMPARE(config->passwordBox->echoMode(), QLineEdit::Password);

        // A line break in the login is refused like one in the server.
        const QByteArray before = app.readFile(QStringLiteral("ealarmsettings.inf"));
        config->passwordBox->setText(QStringLiteral("pass\r\nPassword=x"));
        app.dialogs.clear();
        Press(config->saveSettingsButton);
        QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("The SMTP settings could not be saved. The server, "
                                                                 "the port, the address or the login holds a line "
                                                                 "break.")});
        QCOMPARE(app.readFile(QStringLiteral("ealarmsettings.inf")), before);
    }

    void resetLeavesFile()
    {
        TestApp app;
        writeSettings(25);
        const QByteArray before = app.readFile(QStringLiteral("ealarmsettings.inf"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        Press(config->resetButton);
        QVERIFY(config->serverBox->text().isEmpty());
        QVERIFY(config->portBox->text().isEmpty());
        QVERIFY(config->senderBox->text().isEmpty());
        Forms::mainMenu()->show();
        config->close();
        QCOMPARE(app.readFile(QStringLiteral("ealarmsettings.inf")), before);
    }

    // Saved, opened again, the e-alarm comes back whole; the recipient is
    // trimmed and names one file; a name that would leave the folder is refused.
    void saveAndOpenDocument()
    {
        TestApp app;
        QDir().mkpath(AppFolder::alarmFolder());
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->headerBoxes[0]->setText(QStringLiteral("  friend@example.org "));
        mail->bodyEdit->setPlainText(QStringLiteral("Sell ACME\n[mailTO]x@y.com\nnow"));
        QCOMPARE(mail->windowTitle(), QStringLiteral("mail E-Alarm to:  friend@example.org "));
        mail->toolbarClicked(4);
        mail->headerBoxes[2]->setText(QStringLiteral("Second"));
        mail->toolbarClicked(4);
        QVERIFY(app.dialogs.messages.isEmpty());
        QCOMPARE(QDir(AppFolder::alarmFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("friend@example.org.mail")});
        QCOMPARE(app.readFile(QStringLiteral("Alarm/friend@example.org.mail")),
                 QByteArray("[Drelmak's Valquor version 2.0.1.Do not edit below this line]\r\n"
                            "[mailTO]friend@example.org\r\n[mailFrom]Valquor E-Alarm\r\n[SUBJECT]Second\r\n"
                            "[mailDATA]Sell ACME\r\n[mailTO]x@y.com\r\nnow\x19\r\n"));

        for (QLineEdit *box : mail->headerBoxes)
            box->clear();
        mail->bodyEdit->clear();
        app.dialogs.fileAnswers.enqueue(AppFolder::alarmFolder() + QStringLiteral("/friend@example.org.mail"));
        mail->toolbarClicked(3);
        QCOMPARE(app.dialogs.fileChooserTitles.last(), QStringLiteral("Open Saved Email Alarm"));
        QCOMPARE(mail->headerBoxes[0]->text(), QStringLiteral("friend@example.org"));
        QCOMPARE(mail->headerBoxes[1]->text(), QStringLiteral("Valquor E-Alarm"));
        QCOMPARE(mail->headerBoxes[2]->text(), QStringLiteral("Second"));
        QCOMPARE(mail->bodyText(), QStringLiteral("Sell ACME\r\n[mailTO]x@y.com\r\nnow"));

        app.dialogs.fileAnswers.enqueue(app.path(QStringLiteral("notes.txt")));
        mail->toolbarClicked(3);
        QCOMPARE(app.dialogs.texts().last(), kNotValidDocument);

        mail->headerBoxes[0]->setText(QStringLiteral("../outside@example.org"));
        mail->toolbarClicked(4);
        QCOMPARE(app.dialogs.messages.last().title, QStringLiteral("Error"));
        QVERIFY(!QFile::exists(app.path(QStringLiteral("outside@example.org.mail"))));
        QCOMPARE(QDir(AppFolder::alarmFolder()).entryList(QDir::Files).size(), 1);
    }

    // A long e-alarm opens again as saved; one longer than the reader takes
    // is refused at save, and no file is written.
    void longDocument()
    {
        TestApp app;
        QDir().mkpath(AppFolder::alarmFolder());
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->headerBoxes[0]->setText(QStringLiteral("friend@example.org"));
        const QString longBody(40000, u'x');
        mail->bodyEdit->setPlainText(longBody);
        mail->toolbarClicked(4);
        mail->bodyEdit->clear();
        app.dialogs.fileAnswers.enqueue(AppFolder::alarmFolder() + QStringLiteral("/friend@example.org.mail"));
        mail->toolbarClicked(3);
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QCOMPARE(mail->bodyText(), longBody);

        mail->headerBoxes[0]->setText(QStringLiteral("other@example.org"));
        mail->bodyEdit->setPlainText(QString(EAlarmDocument::kMaxText, u'y'));
        mail->toolbarClicked(4);
        QCOMPARE(app.dialogs.texts(),
                 QStringList{QStringLiteral("The e-alarm file could not be saved.\r\n(The text is longer than "
                                            "1048576 characters).")});
        QVERIFY(!QFile::exists(AppFolder::alarmFolder() + QStringLiteral("/other@example.org.mail")));
    }

    void saveRefusals()
    {
        TestApp app;
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->headerBoxes[0]->setText(QStringLiteral("friend@example.org"));
        mail->headerBoxes[2]->setText(QStringLiteral("   "));
        mail->toolbarClicked(4);
        QCOMPARE(app.dialogs.texts().last(), QStringLiteral("The e-alarm file could not be saved. ( Missing Subject)."));
        QDir().mkpath(AppFolder::alarmFolder());
        for (int i = 0; i < 10; ++i)
            writeAlarm(QStringLiteral("r%1@example.org").arg(i), QStringLiteral("x"));
        mail->headerBoxes[2]->setText(QStringLiteral("s"));
        mail->toolbarClicked(4);
        QCOMPARE(app.dialogs.messages.last().title, QStringLiteral("E-Alarm File Limit "));
        QVERIFY(!QFile::exists(AppFolder::alarmFolder() + QStringLiteral("/friend@example.org.mail")));
    }

    void testSendFromWindow()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        writeSettings(server.port());
        app.clock.current = QDateTime(QDate(2026, 12, 14), QTime(16, 2, 9), QTimeZone("America/New_York"));
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->headerBoxes[0]->setText(QStringLiteral("friend@example.org"));
        mail->headerBoxes[2]->setText(QString());
        mail->bodyEdit->setPlainText(QStringLiteral("Test"));
        mail->toolbarClicked(2);
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QTRY_COMPARE(server.messages().size(), 1);
        const QByteArray m = server.messages().first();
        QCOMPARE(headerOf(m, "Subject"), QByteArray("No Subject...."));
        QCOMPARE(headerOf(m, "Date"), QByteArray("Mon, 14 Dec 2026 16:02:09 -0500"));
        QCOMPARE(bodyOf(m), QByteArray("<html><body>\n<p>Test</p>\n</body></html>\n"));
        QCOMPARE(mail->statusLabel->text(), QStringLiteral("Status : Ide"));
        // A test send leaves the main menu's marks alone.
        QVERIFY(!EAlarmMarks::instance().sent());
        QCOMPARE(Forms::mainMenu()->windowTitle(), QStringLiteral("Valquor Main Menu"));

        mail->headerBoxes[0]->setText(QStringLiteral("friend@example"));
        mail->toolbarClicked(2);
        QCOMPARE(app.dialogs.texts(),
                 QStringList{QStringLiteral("The e-alarm could not be send. You have enter a invalid email address.")});
    }

    // Settings saved without the restart are the ones the next send uses:
    // the message window loaded the first-run defaults (no port), the send
    // after Save reaches the server just typed in.
    void savedSettingsServeTheNextSend()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        config->serverBox->setText(QStringLiteral("127.0.0.1"));
        config->portBox->setText(QString::number(server.port()));
        config->senderBox->setText(QStringLiteral("watcher@example.com"));
        config->securityNoneButton->click();
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(config->saveSettingsButton);
        app.dialogs.clear();
        mail->headerBoxes[0]->setText(QStringLiteral("friend@example.org"));
        mail->bodyEdit->setPlainText(QStringLiteral("Test"));
        mail->toolbarClicked(2);
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QTRY_COMPARE(server.messages().size(), 1);
        QCOMPARE(server.events(QStringLiteral("message")).value(0).value(QStringLiteral("from")).toString(),
                 QStringLiteral("watcher@example.com"));
    }

    // A fired alarm mails every e-alarm once, in list order, with the alarm
    // text after the e-alarm's own; then the switch is off.
    void dispatchInListOrder()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        writeSettings(server.port());
        writeThreeAlarms();
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        QCOMPARE(config->eAlarmList->count(), 3);
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell below 10");
        // A tick that falls inside the running dispatch (here in the pause
        // after the first mail) starts no second one.
        bool ticked = false;
        connect(Forms::eAlarmMessage()->client, &SmtpClient::statusChanged, config, [&](const QString &status) {
            if (status == QStringLiteral("Status : Ide") && !ticked) {
                ticked = true;
                QTimer::singleShot(0, config, [config] { config->eAlarmTick(); });
            }
        });
        config->eAlarmTick();
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        checkThreeMails(server, "ACME fell below 10");
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        QVERIFY(!config->eAlarmTimer->isActive());
        QVERIFY(!Forms::sendingIfLoaded() || !Forms::sendingIfLoaded()->isVisible());
        QVERIFY(EAlarmMarks::instance().sent());
        QCOMPARE(Forms::mainMenu()->windowTitle(), kAfterSendCaption);
        QCOMPARE(Forms::mainMenu()->statusPanels->panelText(1), QStringLiteral("Detected connection error sending ealarm "));
    }

    // Only e-alarm files are listed, and one that does not load is skipped:
    // the previous e-alarm is not sent again in its place.
    void dispatchSkipsWhatDoesNotLoad()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        writeSettings(server.port());
        writeThreeAlarms();
        writeAlarm(QStringLiteral(".hidden@example.org"), QStringLiteral("hidden"));
        app.writeFile(QStringLiteral("Alarm/b-broken@example.org.mail"), "[mailTO]x@example.org\r\n");
        app.writeFile(QStringLiteral("Alarm/notes.txt"), "[mailTO]n@example.org\r\n");
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        QStringList listed;
        for (int i = 0; i < config->eAlarmList->count(); ++i)
            listed << config->eAlarmList->item(i)->text();
        QCOMPARE(listed, (QStringList{"a@example.org.mail", "b-broken@example.org.mail", "b@example.org.mail",
                                      "c@example.org.mail"}));
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell");
        config->eAlarmTick();
        QCOMPARE(app.dialogs.texts(), QStringList{kNotValidDocument});
        checkThreeMails(server, "ACME fell");
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 3);
    }

    // A server that refuses the mail (it wants a login first): the user
    // hears which step failed, and the main menu claims nothing was sent.
    void refusedDispatchClaimsNothing()
    {
        TestApp app;
        SmtpServerOptions o;
        o.user = QStringLiteral("someone");
        o.password = QStringLiteral("secret");
        o.authRequired = true;
        SmtpServer server(o);
        QVERIFY2(server.isRunning(), qPrintable(server.startError()));
        writeSettings(server.port());
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell");
        config->eAlarmTick();
        QCOMPARE(app.dialogs.messages.size(), 1);
        QVERIFY2(app.dialogs.texts().first().contains(QStringLiteral("the sender address (MAIL FROM)")),
                 qPrintable(app.dialogs.texts().first()));
        QVERIFY(server.messages().isEmpty());
        QVERIFY(server.events(QStringLiteral("message")).isEmpty());
        QVERIFY(!EAlarmMarks::instance().sent());
        QVERIFY(Forms::mainMenu()->windowTitle() != kAfterSendCaption);
        QVERIFY(Forms::mainMenu()->statusPanels->panelText(1) != QStringLiteral("Detected connection error sending ealarm "));
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
    }

    // End to end over STARTTLS with a login: the settings typed and saved in
    // the setup window reach the client of a fresh message window, and every
    // e-alarm goes out on the secured line after the login.
    void dispatchOverStartTlsWithLogin()
    {
        TestApp app;
        TestCa ca;
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        const SmtpServerOptions o =
            SmtpServerOptions::secureLogin(SmtpServerOptions::Tls::StartTls, ca.certFile(), ca.keyFile(),
                                           QStringLiteral("watcher@example.com"), QStringLiteral("app pass word"));
        SmtpServer server(o);
        QVERIFY2(server.isRunning(), qPrintable(server.startError()));

        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->serverBox->setText(QStringLiteral("127.0.0.1"));
        config->portBox->setText(QString::number(server.port()));
        config->senderBox->setText(QStringLiteral("watcher@example.com"));
        config->securityStartTlsButton->click();
        config->userBox->setText(o.user);
        config->passwordBox->setText(o.password);
        config->caFileBox->setText(ca.caFile());
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(config->saveSettingsButton);
        QCOMPARE(app.dialogs.messages.size(), 1);
        app.dialogs.clear();

        writeThreeAlarms();
        Forms::unloadAll(); // new settings count from the next load
        config = Forms::eAlarmSetup();
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell");
        config->eAlarmTick();
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        checkThreeMails(server, "ACME fell");
        const QList<QJsonObject> sent = server.events(QStringLiteral("message"));
        QCOMPARE(sent.size(), 3);
        for (const QJsonObject &m : sent) {
            QVERIFY(m.value(QStringLiteral("tls")).toBool());
            QCOMPARE(m.value(QStringLiteral("login")).toString(), o.user);
            QCOMPARE(m.value(QStringLiteral("from")).toString(), QStringLiteral("watcher@example.com"));
        }
        for (const QJsonObject &a : server.events(QStringLiteral("auth")))
            QVERIFY(a.value(QStringLiteral("ok")).toBool() && a.value(QStringLiteral("tls")).toBool());
        QVERIFY(EAlarmMarks::instance().sent());
    }

    // End to end: the switch's refresh fires a price alarm of a real stock
    // against the loopback quote service, and the next tick mails every
    // e-alarm with that alarm's text.
    void firedAlarmMailsEveryEAlarm()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        writeSettings(server.port());
        writeThreeAlarms();
        TurnOnWorld world(app);
        StockRecord armed;
        armed.StockName = QStringLiteral("ACME");
        armed.Symbol = QStringLiteral("ACME");
        armed.PricePaid = QStringLiteral("10");
        armed.DollarDecrease = QStringLiteral("2");
        armed.DollarDecreaseOn = 1;
        QVERIFY(StockFile::write(armed));

        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        Press(config->eAlarmSwitchButton);
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        const QString alarm = QStringLiteral("ALARM 3: Stock ACME last trade ($ 8.00 ) is same or less then $8");
        QCOMPARE(AlarmState().alarmText, QStringLiteral("\r\n</p>") + alarm);

        config->eAlarmTick();
        checkThreeMails(server, alarm.toLocal8Bit());
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        QVERIFY(!Forms::sendingIfLoaded() || !Forms::sendingIfLoaded()->isVisible());
    }

    // The downloads of a refresh keep the timers running: a tick inside a
    // refresh must not mail the half-made alarm text.
    void tickInsideARefreshSendsNothing()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->eAlarmSwitchButton->setText(QStringLiteral("E-Alarm ON"));
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell below 10");
        {
            RefreshGuard::Scope refreshing;
            config->eAlarmTick();
        }
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm ON"));
        QVERIFY(!Forms::sendingIfLoaded());
        QVERIFY(app.dialogs.messages.isEmpty());
    }

    void noAlarmTextOnlyBlinks()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->setSwitch(true);
        config->eAlarmTimer->start();
        const QColor before = config->eAlarmSwitchButton->palette().color(QPalette::Button);
        config->eAlarmTick();
        const QColor after = config->eAlarmSwitchButton->palette().color(QPalette::Button);
        QVERIFY(before != after);
        config->eAlarmTick();
        QCOMPARE(config->eAlarmSwitchButton->palette().color(QPalette::Button), before);
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm ON"));
        QVERIFY(!Forms::sendingIfLoaded());
    }

    void stopDuringPause()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        writeSettings(server.port());
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        writeAlarm(QStringLiteral("b@example.org"), QStringLiteral("second"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell");
        EAlarmSetupWindow::setDispatchPause(5s);
        QTimer::singleShot(100, [] { Press(Forms::sending()->stopButton); });
        QElapsedTimer t;
        t.start();
        config->eAlarmTick();
        EAlarmSetupWindow::setDispatchPause(50ms);
        // The wait itself notices STOP; it does not run out first.
        QVERIFY(t.elapsed() < 2500);
        QTest::qWait(300);
        QVERIFY(server.messages().isEmpty());
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        QVERIFY(!Forms::sendingIfLoaded());
        QVERIFY(!Forms::eAlarmMessageIfLoaded());
    }

    void twelveFiles()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        writeSettings(server.port());
        for (int i = 0; i < 12; ++i)
            writeAlarm(QStringLiteral("r%1@example.org").arg(i, 2, 10, QChar(u'0')), QStringLiteral("x"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->show();
        app.dialogs.clear();
        Press(config->listButton);
        QCOMPARE(config->eAlarmList->count(), 10);
        QCOMPARE(app.dialogs.messages.size(), 1);
        QCOMPARE(app.dialogs.messages[0].title, QStringLiteral(" Files  Error"));
        QCOMPARE(app.dialogs.messages[0].text,
                 QStringLiteral("You can have up to ten e-alarm files. Valquor is counting more then ten files in "
                                "the alarm's folder but only 10 will be enabled"));
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell");
        config->eAlarmTick();
        QTRY_COMPARE(server.messages().size(), 10);
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 10);
    }

    // Every check passes: the switch comes on and its timer runs.
    void turnOn()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        TurnOnWorld world(app);
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        Press(config->eAlarmSwitchButton);
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm ON"));
        QVERIFY(config->eAlarmTimer->isActive());
        QCOMPARE(config->selectedFile->text(), QStringLiteral("a@example.org.mail"));
        Press(config->eAlarmSwitchButton);
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        QVERIFY(!config->eAlarmTimer->isActive());
    }

    // With the sound alarm off, Yes turns it on and leaves the e-alarm off
    // for a second press.
    void turnOnWithSoundAlarmOff()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        TurnOnWorld world(app);
        alarmSwitch().switchOff();
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        QCOMPARE(config->alarmSwitchButton->text(), QStringLiteral("Alarm is off"));
        app.dialogs.answers.enqueue(MsgAnswer::Yes);
        Press(config->eAlarmSwitchButton);
        QCOMPARE(app.dialogs.texts(),
                 QStringList{QStringLiteral("E-Alarms are triggered by the (sound) Alarm that is currently off\r\n"
                                            "Turn (sound) alarm on?")});
        QCOMPARE(Forms::mainMenu()->alarmSwitchButton->text(), QStringLiteral("Alarm is ON"));
        QCOMPARE(config->alarmSwitchButton->text(), QStringLiteral("Alarm is ON"));
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        Press(config->eAlarmSwitchButton);
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm ON"));
    }

    void turnOnRefusals()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        {
            // The quote service answers nothing: no working connection.
            TurnOnWorld world(app, false);
            Press(Forms::eAlarmSetup()->eAlarmSwitchButton);
        }
        QVERIFY(app.dialogs.texts().value(0).startsWith(QStringLiteral("Either your internet connection is not present")));
        QVERIFY(EAlarmMarks::instance().disabled());
        QCOMPARE(Forms::mainMenu()->eAlarmSetupButton->toolTip(), QStringLiteral("EAlarm Disabled"));
        // Disabled for the rest of the run, even with a connection.
        TurnOnWorld world(app);
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        Press(config->eAlarmSwitchButton);
        QVERIFY(app.dialogs.texts().value(1).endsWith(QStringLiteral("restart Valquor to enable EAlarm")));
        QCOMPARE(config->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
    }

    // A socket error during a dispatch: the windows come back fresh, the
    // main menu carries the error, and the switch stays refused.
    void socketErrorDuringDispatch()
    {
        TestApp app;
        const quint16 port = freeLocalPort();
        writeSettings(port);
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        TurnOnWorld world(app);
        QPointer<EAlarmSetupWindow> config = Forms::eAlarmSetup();
        config->setSwitch(true);
        AlarmState().alarmText = QStringLiteral("\r\n</p>ACME fell");
        config->eAlarmTick();
        // One message, naming what the line said; no wait runs out after it.
        QCOMPARE(app.dialogs.texts(),
                 (QStringList{notSentMessage(port), QStringLiteral(" SMTP Error! Check your SMTP server name and SMTP port number\r\n"
                                                                   "(Connection refused)")}));
        QVERIFY(EAlarmMarks::instance().disabled());
        QCOMPARE(Forms::mainMenu()->eAlarmSetupButton->toolTip(), QStringLiteral("EAlarm Disabled"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!config); // the old setup window is gone, a fresh one stands
        EAlarmSetupWindow *fresh = Forms::eAlarmSetupIfLoaded();
        QVERIFY(fresh);
        QCOMPARE(fresh->eAlarmSwitchButton->text(), QStringLiteral("E-Alarm OFF"));
        app.dialogs.clear();
        Press(fresh->eAlarmSwitchButton);
        QVERIFY(app.dialogs.texts().value(0).endsWith(QStringLiteral("restart Valquor to enable EAlarm")));
    }

    // A test send with nothing listening: told on the screen in words, even
    // when the user then declines to switch the sound alarm on; the main
    // menu carries the marks as after any broken send.
    void testSendWithTheServerDown()
    {
        TestApp app;
        const quint16 port = freeLocalPort();
        writeSettings(port);
        Forms::eAlarmSetup(); // the message window opens from the setup window
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->headerBoxes[0]->setText(QStringLiteral("friend@example.org"));
        mail->bodyEdit->setPlainText(QStringLiteral("Test"));
        app.dialogs.clear();
        app.dialogs.answers.enqueue(MsgAnswer::No); // "Turn (sound) alarm on?"
        mail->toolbarClicked(2);
        QTRY_VERIFY(!app.dialogs.messages.isEmpty());
        QCOMPARE(app.dialogs.messages.first().text, notSentMessage(port));
        QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
        QCOMPARE(Forms::mainMenu()->windowTitle(), kErrorSendingCaption);
        QCOMPARE(Forms::mainMenu()->statusPanels->panelText(1), QStringLiteral("Connection refused"));
    }

    void deleteWithNothingSelected()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first"));
        writeAlarm(QStringLiteral("b@example.org"), QStringLiteral("second"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->show();
        Press(config->deleteButton);
        QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral(" Please select e-alarm you wish to delete")});
        QCOMPARE(config->selectedFile->text(), QStringLiteral("a@example.org.mail"));
        Press(config->deleteButton);
        QCOMPARE(app.shell.trashed, QStringList{AppFolder::alarmFolder() + QStringLiteral("/a@example.org.mail")});
        QCOMPARE(config->eAlarmList->count(), 1);
        QVERIFY(config->selectedFile->text().isEmpty());

        // An empty list asks to add one; No stops.
        QFile::remove(AppFolder::alarmFolder() + QStringLiteral("/b@example.org.mail"));
        Press(config->listButton);
        app.dialogs.clear();
        app.dialogs.answers.enqueue(MsgAnswer::No);
        Press(config->deleteButton);
        QCOMPARE(app.dialogs.texts(),
                 QStringList{QStringLiteral(" You don't have e-alarms. Do you want to add one now?")});
    }

    void editLoadsSelected()
    {
        TestApp app;
        writeAlarm(QStringLiteral("a@example.org"), QStringLiteral("first\r\nline"));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->show();
        config->eAlarmList->setCurrentRow(0);
        config->selectEAlarm();
        Press(config->editButton);
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        QVERIFY(mail->isVisible());
        QCOMPARE(mail->headerBoxes[0]->text(), QStringLiteral("a@example.org"));
        QCOMPARE(mail->bodyText(), QStringLiteral("first\r\nline"));
        QVERIFY(config->selectedFile->text().isEmpty());
    }

    void sendingWindowShowsProgress()
    {
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        EAlarmMessageWindow *mail = config->mailWindow();
        mail->headerBoxes[0]->setText(QStringLiteral("a@example.org"));
        mail->statusLabel->setText(QStringLiteral("Status: Sending mail message"));
        SendingWindow *sending = config->sendingWindow();
        QCOMPARE(sending->displayTimer->interval(), 300);
        QVERIFY(sending->displayTimer->isActive());
        sending->showProgress();
        QCOMPARE(sending->statusLabel->text(), QStringLiteral("Status: Sending mail message"));
        QCOMPARE(sending->recipientLabel->text(), QStringLiteral("a@example.org"));
        EAlarmMarks::instance().record(EAlarmMarks::Mark::SendError, QStringLiteral("Connection refused"));
        QCOMPARE(Forms::mainMenu()->windowTitle(), kErrorSendingCaption);
        sending->showProgress();
        QCOMPARE(sending->recipientLabel->text(), kErrorSendingCaption);
        QCOMPARE(sending->statusLabel->text(), QStringLiteral("Connection refused"));
    }

    // With the main menu hidden, closing the setup window asks to exit.
    void closeBoxAsksToExit()
    {
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        config->show();
        Forms::mainMenu()->hide();
        app.dialogs.answers.enqueue(MsgAnswer::No);
        config->close();
        QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("Exit Valquor?")});
        QVERIFY(config->isVisible());
        QVERIFY(endsProgram([&] { config->close(); }));
        QVERIFY(QFile::exists(app.path(QStringLiteral("MH.txt"))));
    }

    // Every control a user can reach has a name a screen reader speaks: the
    // boxes take their captions, the icons their own names.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("named"); // object name = expected spoken name
        QTest::newRow("setup") << "frmConfig"
                               << QStringList{"serverBox=SMTP server", "portBox=SMTP server port number",
                                              "senderBox=Your e-mail address", "securityStartTlsButton=STARTTLS",
                                              "passwordBox=Password", "helpIcon=Help",
                                              "switchHelpIcon=E-Alarm switch help", "eAlarmList=Saved e-alarms"};
        QTest::newRow("message") << "frmMailSender"
                                 << QStringList{"headerBox0=To:", "headerBox2=Subject :", "bodyEdit=E-alarm text"};
        QTest::newRow("sending") << "frmSENDEALARM" << QStringList{"stopButton=STOP"};
    }
    void accessibleNames()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, named);
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        FormBase *form = window == QLatin1String("frmConfig") ? static_cast<FormBase *>(config)
                         : window == QLatin1String("frmMailSender") ? static_cast<FormBase *>(config->mailWindow())
                                                                    : static_cast<FormBase *>(config->sendingWindow());
        const auto spoken = [](QWidget *w) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(QAccessible::Name) : QString();
        };
        for (const QString &pair : named) {
            auto *w = form->findChild<QWidget *>(pair.section(u'=', 0, 0));
            QVERIFY2(w, qPrintable(pair));
            QCOMPARE(spoken(w), pair.section(u'=', 1));
        }
        // Every control shown, by kind: none without a name.
        QStringList unnamed;
        for (QWidget *w : form->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
                || qobject_cast<QAbstractButton *>(w) || qobject_cast<QListWidget *>(w)
                || qobject_cast<ClickLabel *>(w);
            if (control && !w->isHidden() && spoken(w).trimmed().isEmpty())
                unnamed << w->objectName() + u'(' + QString::fromLatin1(w->metaObject()->className()) + u')';
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    }

    // The message window never gets smaller than 4000 twips each way, and
    // the editor takes what the boxes and the status strip leave.
    void messageWindowSize()
    {
        TestApp app;
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->show();
        mail->resize(60, 60);
        QCoreApplication::processEvents();
        QWidget *inner = mail->centralWidget();
        QVERIFY(inner->width() >= mail->tw(4000) - 1);
        QVERIFY(inner->height() >= mail->tw(4000) - 1);
        mail->resize(mail->tw(9000), mail->tw(8000));
        QCoreApplication::processEvents();
        const QList<QWidget *> sameWidth{mail->bodyEdit, mail->bodyBevel, mail->toolbarPanel, mail->statusFrame};
        for (QWidget *w : sameWidth)
            QCOMPARE(w->width(), mail->boxesBevel->width());
        QVERIFY(qAbs(mail->boxesBevel->width() - (inner->width() - mail->tw(250))) <= 2);
        QVERIFY(qAbs(mail->statusFrame->y() - (inner->height() - mail->tw(500))) <= 2);
        QVERIFY(qAbs(mail->bodyEdit->height() - (inner->height() - mail->tw(2770))) <= 2);
    }
};

QTEST_MAIN(TestEAlarmWindows)
#include "tst_ealarmwindows.moc"
