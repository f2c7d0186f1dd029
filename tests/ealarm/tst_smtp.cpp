#include "SmtpServer.h"
#include "TestSeams.h"

#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/SmtpClient.h"
#include "util/AppFolder.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace std::chrono_literals;

// A hand-driven SMTP peer for the faults a real server does not show: it
// greets, answers each command from a table, and can go silent or hang up.
class ScriptedSmtp : public QObject
{
public:
    QByteArray greeting = "220 ready\r\n";
    QHash<QByteArray, QByteArray> replies; // command word (upper case) -> reply
    QByteArray hangUpAfter;                // command word after which it closes
    bool silent = false;                   // never answers anything
    bool hangUpInData = false;             // closes on the first line of the message
    int trickleMs = 0;                     // sends its replies one byte per interval
    QList<QByteArray> commands;
    QByteArray data;

    ScriptedSmtp()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&trickle, &QTimer::timeout, this, [this] { trickleOne(); });
        connect(&server, &QTcpServer::newConnection, this, [this] {
            conn = server.nextPendingConnection();
            if (!silent)
                send(greeting);
            connect(conn, &QTcpSocket::readyRead, this, [this] { take(); });
        });
    }
    quint16 port() const { return server.serverPort(); }

private:
    void take()
    {
        buffer += conn->readAll();
        qsizetype eol;
        while ((eol = buffer.indexOf("\r\n")) >= 0) {
            const QByteArray line = buffer.left(eol);
            buffer.remove(0, eol + 2);
            if (inData) {
                if (hangUpInData) {
                    conn->disconnectFromHost();
                    return;
                }
                if (line == ".") {
                    inData = false;
                    if (!silent)
                        send(replies.value("DATA-END", "250 queued\r\n"));
                } else {
                    data += line + "\r\n";
                }
                continue;
            }
            commands << line;
            const QByteArray word = line.split(' ').value(0).toUpper();
            if (!hangUpAfter.isEmpty() && word == hangUpAfter) {
                conn->disconnectFromHost();
                return;
            }
            QByteArray reply = replies.value(word, "250 ok\r\n");
            if (word == "DATA" && !replies.contains("DATA"))
                reply = "354 go ahead\r\n";
            if (word == "QUIT" && !replies.contains("QUIT"))
                reply = "221 bye\r\n";
            inData = word == "DATA" && reply.startsWith("354");
            if (!silent)
                send(reply);
        }
    }

    void send(const QByteArray &bytes)
    {
        if (trickleMs <= 0) {
            conn->write(bytes);
            return;
        }
        pending += bytes;
        if (!trickle.isActive())
            trickle.start(trickleMs);
    }
    void trickleOne()
    {
        if (pending.isEmpty() || !conn || conn->state() != QAbstractSocket::ConnectedState)
            return trickle.stop();
        conn->write(pending.left(1));
        pending.remove(0, 1);
    }

    QTcpServer server;
    QTcpSocket *conn = nullptr;
    QByteArray buffer;
    bool inData = false;
    QByteArray pending;
    QTimer trickle;
};

class TestSmtp : public QObject
{
    Q_OBJECT

    static void prepare(SmtpClient &c, quint16 port, const QString &body = QStringLiteral("Hello"))
    {
        c.Servername = QStringLiteral("127.0.0.1");
        c.Serverport = QString::number(port);
        c.mailtext = QStringLiteral("watcher@example.com");
        c.EmailTo = QStringLiteral("friend@example.org");
        c.EmailSubject = QStringLiteral("Stock Change");
        c.EmailDate = QStringLiteral("Sat, 12 Dec 2026 10:30:00  +0200");
        c.EmailMessage = Mail::messageText(c.EmailDate, c.mailtext, c.EmailTo, c.EmailSubject, body);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SmtpClient::setReplyWait(400ms);
    }

    void addressRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "jane@example.com" << true;
        QTest::newRow("blanks around") << "  jane@example.com  " << true;
        QTest::newRow("no at") << "jane.example.com" << false;
        QTest::newRow("starts with at") << "@example.com" << false;
        QTest::newRow("two after first dot") << "jane@example.co" << true;
        QTest::newRow("country domain") << "x@web.de" << true;
        QTest::newRow("one after first dot") << "x@mail.r" << false;
        QTest::newRow("first dot then three") << "jane@mail.co.uk" << true;
        QTest::newRow("three after first dot") << "jane@mail.com.au" << true;
        QTest::newRow("no dot after at") << "jane.doe@localhost" << false;
        QTest::newRow("ends in dot") << "jane@examplecom." << false;
        QTest::newRow("empty") << "" << false;
    }
    void addressRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(IsValidEmailAddress(address), valid);
    }

    void portNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("plain") << "25" << 25;
        QTest::newRow("letters after") << "25abc" << 25;
        QTest::newRow("blanks") << "  587 " << 587;
        QTest::newRow("half to even down") << "24.5" << 24;
        QTest::newRow("half to even up") << "25.5" << 26;
        QTest::newRow("no number") << "You must enter correct information in here" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void portNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        QCOMPARE(::portNumber(text), port);
    }

    void settingsFile()
    {
        TestApp app;
        loadEAlarmSettings();
        QCOMPARE(EAlarmSettings().Servername, kEAlarmSettingDefault);
        QCOMPARE(EAlarmSettings().Serverport, kEAlarmSettingDefault);
        QVERIFY(writeEAlarmSettings(QStringLiteral("mail.example.com"), QStringLiteral(" 25 "),
                                    QStringLiteral("jane@example.com")));
        QCOMPARE(app.readFile(QStringLiteral("ealarmsettings.inf")),
                 QByteArray("[mail]\r\nServername=mail.example.com\r\nServerport= 25 \r\n"
                            "mailtext=jane@example.com\r\n"));
        loadEAlarmSettings();
        QCOMPARE(EAlarmSettings().Servername, QStringLiteral("mail.example.com"));
        QCOMPARE(::portNumber(EAlarmSettings().Serverport), 25);
        QCOMPARE(ReadEAlarmSetting(QStringLiteral("MAIL"), QStringLiteral("MAILTEXT")), QStringLiteral("jane@example.com"));
    }

    void messageText()
    {
        const QString text = Mail::messageText(Mail::dateText(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))),
                                               QStringLiteral("watcher@example.com"), QStringLiteral("a@b.com"),
                                               QStringLiteral("No Subject...."),
                                               QStringLiteral("line one\n.\n..two\r\nend"));
        QCOMPARE(text, QStringLiteral("Date: Sat, 12 Dec 2026 09:05:07  +0200\r\n"
                                      "From: watcher <watcher@example.com>\r\n"
                                      "X-mailer: Drelmak Valquor Version 2.0\r\n"
                                      "X-Accept-Language: en\r\n"
                                      "MIME-Version: 1.0\r\n"
                                      "To: a@b.com\r\n"
                                      "Subject: No Subject....\r\n"
                                      "Content-Type: text/html;\r\n"
                                      "\tcharset=\"iso-8859-1\"\r\n"
                                      "Content-Transfer-Encoding: 7bit\r\n"
                                      "\r\n"
                                      "line one\r\n..\r\n...two\r\nend\r\n."));
        QCOMPARE(Mail::dispatchBody(QStringLiteral("Sell"), QStringLiteral("\r\n</p>ACME fell")),
                 QStringLiteral("Sell:</p>\r\n</p>ACME fell"));
    }

    // The whole dialogue against a real server: the message arrives with our
    // header lines and the body intact, the dot lines restored.
    void sendsToRealServer()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY(server.isRunning());
        SmtpClient client;
        QStringList statuses;
        connect(&client, &SmtpClient::statusChanged, &client, [&](const QString &s) { statuses << s; });
        prepare(client, server.port(), QStringLiteral("Price alert\r\n.\r\n.hidden\r\nlast \xe9t\xe9"));
        QVERIFY(client.SendEmail());
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QCOMPARE(statuses.last(), QStringLiteral("Status : Ide"));
        QVERIFY(statuses.contains(QStringLiteral("Status: mail message sent")));
        QTRY_COMPARE(server.messages().size(), 1);
        const QByteArray stored = server.messages().first();
        const QByteArray head = stored.left(stored.indexOf("\n\n") + 1);
        for (const char *line : {"Date: Sat, 12 Dec 2026 10:30:00  +0200\n", "From: watcher <watcher@example.com>\n",
                                 "X-mailer: Drelmak Valquor Version 2.0\n", "X-Accept-Language: en\n",
                                 "MIME-Version: 1.0\n", "To: friend@example.org\n", "Subject: Stock Change\n",
                                 "Content-Type: text/html;\n\tcharset=\"iso-8859-1\"\n",
                                 "Content-Transfer-Encoding: 7bit\n", "X-MailFrom: watcher@example.com\n",
                                 "X-RcptTo: friend@example.org\n"})
            QVERIFY2(head.contains(line), line);
        const QByteArray body = stored.mid(stored.indexOf("\n\n") + 2);
        QCOMPARE(body, QStringLiteral("Price alert\n.\n.hidden\nlast \xe9t\xe9\n").toLocal8Bit());
    }

    void multiLineGreeting()
    {
        TestApp app;
        ScriptedSmtp peer;
        peer.greeting = "220-first line\r\n220-second\r\n220 ready\r\n";
        SmtpClient client;
        prepare(client, peer.port());
        QVERIFY(client.SendEmail());
        QVERIFY(app.dialogs.messages.isEmpty());
        QCOMPARE(peer.commands.value(0), QByteArray("HELO ") + SmtpClient::hostName().toLocal8Bit());
        QCOMPARE(peer.commands.mid(1), (QList<QByteArray>{"mail FROM: watcher@example.com",
                                                          "RCPT TO: friend@example.org", "DATA", "QUIT"}));
        QVERIFY(peer.data.endsWith("Hello\r\n"));
    }

    // Each status line follows the reply it reports: the greeting, the answer
    // to HELO, the accepted message, QUIT sent, and the server's goodbye.
    void statusFollowsTheReplies()
    {
        TestApp app;
        ScriptedSmtp peer;
        SmtpClient client;
        prepare(client, peer.port());
        QStringList seen;
        connect(&client, &SmtpClient::statusChanged, &client, [&](const QString &status) {
            const bool connected = client.socket()->state() == QAbstractSocket::ConnectedState;
            seen << QStringLiteral("%1 | %2 commands%3").arg(status).arg(peer.commands.size())
                        .arg(connected ? QStringLiteral(", connected") : QString());
        });
        QVERIFY(client.SendEmail());
        QCOMPARE(seen, (QStringList{QStringLiteral("Status: Connecting to 127.0.0.1 | 0 commands, connected"),
                                    QStringLiteral("Status: Sending mail message | 1 commands, connected"),
                                    QStringLiteral("Status: mail message sent | 4 commands, connected"),
                                    QStringLiteral("Status: Closing connection. | 4 commands, connected"),
                                    QStringLiteral("Status : Ide | 5 commands")}));
    }

    // A rejected recipient: the improper-code message after the wait, and the
    // dialogue still runs to QUIT.
    void rejectedRecipient()
    {
        TestApp app;
        ScriptedSmtp peer;
        peer.replies.insert("RCPT", "550 no such user\r\n");
        peer.replies.insert("DATA", "503 need RCPT\r\n");
        SmtpClient client;
        prepare(client, peer.port());
        QElapsedTimer t;
        t.start();
        client.SendEmail();
        QVERIFY(t.elapsed() < 5000);
        QCOMPARE(app.dialogs.messages.value(0).text,
                 QStringLiteral("SMTP service error, impromper response code. Code should have been: 250 "
                                "Code recieved: 550 no such user\r\n"));
        QCOMPARE(app.dialogs.messages.value(0).icon, MsgIcon::Information);
        QCOMPARE(peer.commands.last(), QByteArray("QUIT"));
        QVERIFY(peer.commands.contains("DATA"));
    }

    void silentServer()
    {
        TestApp app;
        ScriptedSmtp peer;
        peer.silent = true;
        SmtpClient client;
        prepare(client, peer.port());
        QElapsedTimer t;
        t.start();
        client.SendEmail();
        // Every wait ends by its bound of 400 ms: seven of them.
        QVERIFY(t.elapsed() >= 7 * 400);
        QVERIFY(t.elapsed() < 7 * 400 + 3000);
        QCOMPARE(app.dialogs.messages.size(), 7);
        QCOMPARE(app.dialogs.messages.first().text, QStringLiteral("SMTP error, timed out"));
        QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
    }

    void connectionFaults_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("hangs up after HELO") << false;
    }
    // A broken connection reports through the error signal once; the rest of
    // the dialogue only waits out its bounds.
    void connectionFaults()
    {
        QFETCH(bool, refused);
        TestApp app;
        ScriptedSmtp peer;
        peer.hangUpAfter = "HELO";
        SmtpClient client;
        prepare(client, refused ? freeLocalPort() : peer.port());
        QSignalSpy errors(&client, &SmtpClient::socketError);
        client.SendEmail();
        QCOMPARE(errors.size(), 1);
        QVERIFY(!errors.first().first().toString().isEmpty());
        QVERIFY(app.dialogs.texts().contains(QStringLiteral("SMTP error, timed out")));
        QVERIFY(!SmtpClient::sending());
    }

    // The server drops the line in the middle of the message, or sends its
    // replies one byte at a time: every wait still ends at its bound, the
    // user hears of it, and the next e-alarm goes out normally.
    void faultsEndAtTheirBounds_data()
    {
        QTest::addColumn<bool>("dropMidData");
        QTest::newRow("drops mid-DATA") << true;
        QTest::newRow("trickles one byte per 100 ms") << false;
    }
    void faultsEndAtTheirBounds()
    {
        QFETCH(bool, dropMidData);
        TestApp app;
        {
            ScriptedSmtp peer;
            peer.hangUpInData = dropMidData;
            peer.trickleMs = dropMidData ? 0 : 100;
            SmtpClient client;
            prepare(client, peer.port(), QStringLiteral("line 1\nline 2\nline 3"));
            QElapsedTimer t;
            t.start();
            client.SendEmail();
            QVERIFY2(t.elapsed() < 7 * 400 + 3000, QByteArray::number(t.elapsed()));
            QVERIFY(!SmtpClient::sending());
            QVERIFY(!app.dialogs.messages.isEmpty());
            if (dropMidData)
                QVERIFY(!peer.data.contains("line 3"));
        }
        app.dialogs.clear();
        ScriptedSmtp good;
        SmtpClient client;
        prepare(client, good.port(), QStringLiteral("after the fault"));
        QVERIFY(client.SendEmail());
        QVERIFY(app.dialogs.messages.isEmpty());
        QVERIFY(good.data.contains("after the fault"));
        QCOMPARE(good.commands.last(), QByteArray("QUIT"));
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("port");
        QTest::newRow("line break in recipient") << "a@b.com\r\nRCPT TO: c@d.com" << "s" << "25";
        QTest::newRow("line break in subject") << "a@b.com" << "s\r\nBcc: c@d.com" << "25";
        QTest::newRow("port zero") << "a@b.com" << "s" << "none";
        QTest::newRow("port too large") << "a@b.com" << "s" << "70000";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, port);
        TestApp app;
        ScriptedSmtp peer;
        SmtpClient client;
        prepare(client, peer.port());
        client.EmailTo = to;
        client.EmailSubject = subject;
        if (port != u"25")
            client.Serverport = port;
        QVERIFY(!client.SendEmail());
        QCOMPARE(app.dialogs.messages.size(), 1);
        QVERIFY(peer.commands.isEmpty());
    }

    // One send at a time: a send asked for while one waits is refused.
    void oneSendAtATime()
    {
        TestApp app;
        ScriptedSmtp peer;
        SmtpClient first, second;
        prepare(first, peer.port());
        prepare(second, peer.port());
        bool secondResult = true;
        connect(&first, &SmtpClient::statusChanged, &first, [&](const QString &s) {
            if (s.startsWith(QStringLiteral("Status: Connecting")))
                QTimer::singleShot(0, &second, [&] { secondResult = second.SendEmail(); });
        });
        QVERIFY(first.SendEmail());
        QVERIFY(!secondResult);
        QCOMPARE(app.dialogs.texts(),
                 QStringList{QStringLiteral("An e-alarm is being sent. Please wait until it is done.")});
    }

    void documentRoundTrip()
    {
        TestApp app;
        EAlarmDocument doc{QStringLiteral("friend@example.org"), QStringLiteral("Valquor E-Alarm"),
                           QStringLiteral("Stock Change"), QStringLiteral("Sell now\r\n[mailTO]x@y.com\r\nbye")};
        const QString text = doc.toText();
        QVERIFY(text.startsWith(
            QStringLiteral("[Drelmak's Valquor version 2.0.1.Do not edit below this line]\r\n[mailTO]friend@example.org\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("bye\x19\r\n")));
        EAlarmDocument back;
        QVERIFY(EAlarmDocument::fromText(text, &back));
        QCOMPARE(back.mailTO, doc.mailTO);
        QCOMPARE(back.mailFrom, doc.mailFrom);
        QCOMPARE(back.SUBJECT, doc.SUBJECT);
        QCOMPARE(back.mailDATA, doc.mailDATA);

        // Markers typed into the one-line fields are values, not markers.
        doc = EAlarmDocument{QStringLiteral("a[mailFrom]b@example.org"), QStringLiteral("[SUBJECT]me"),
                             QStringLiteral("Re: [mailDATA] [mailTO]"), QStringLiteral("body")};
        QVERIFY(EAlarmDocument::fromText(doc.toText(), &back));
        QCOMPARE(back.mailTO, doc.mailTO);
        QCOMPARE(back.mailFrom, doc.mailFrom);
        QCOMPARE(back.SUBJECT, doc.SUBJECT);
        QCOMPARE(back.mailDATA, doc.mailDATA);
    }

    void invalidDocuments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no end mark") << "[mailTO]a@b.com\r\n[mailFrom]x\r\n[SUBJECT]s\r\n[mailDATA]body\r\n";
        QTest::newRow("no subject marker") << "[mailTO]a@b.com\r\n[mailFrom]x\r\n[mailDATA]body\x19\r\n";
        QTest::newRow("no line end after marker") << "[mailDATA]b\x19[mailTO]a@b.com[mailFrom]x[SUBJECT]s";
        QTest::newRow("too long") << "[mailTO]a@b.com\r\n[mailFrom]x\r\n[SUBJECT]s\r\n[mailDATA]"
                + QString(EAlarmDocument::kMaxText, u'x') + "\x19\r\n";
    }
    void invalidDocuments()
    {
        QFETCH(QString, text);
        EAlarmDocument doc;
        QVERIFY(!EAlarmDocument::fromText(text, &doc));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("name");
        QTest::newRow("address") << "a@b.com" << "a@b.com.mail";
        QTest::newRow("ends in MAIL") << "a@b.MAIL" << "a@b.MAIL";
        QTest::newRow("slash") << "../a@b.com" << "";
        QTest::newRow("backslash") << "x\\a@b.com" << "";
        QTest::newRow("dot dot") << ".." << "";
    }
    void fileNames()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, name);
        QCOMPARE(EAlarmDocument::fileNameFor(recipient), name);
    }
};

QTEST_MAIN(TestSmtp)
#include "tst_smtp.moc"
