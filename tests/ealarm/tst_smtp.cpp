#include "SmtpServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/SmtpClient.h"
#include "util/AppFolder.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QProcess>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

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
    QHash<QByteArray, int> delays;         // command word (or "DATA-END") -> ms before its reply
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
                        answer("DATA-END", replies.value("DATA-END", "250 queued\r\n"));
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
            if (!silent)
                answer(word, reply);
        }
    }

    void answer(const QByteArray &word, const QByteArray &reply)
    {
        // The message text starts once the go-ahead is out.
        const auto go = [this, word, reply] {
            inData = word == "DATA" && reply.startsWith("354");
            send(reply);
        };
        if (const int ms = delays.value(word); ms > 0)
            QTimer::singleShot(ms, this, go);
        else
            go();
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

// Sets the reply wait for one test and puts the usual one back.
struct ReplyWait
{
    explicit ReplyWait(std::chrono::milliseconds wait) { SmtpClient::setReplyWait(wait); }
    ~ReplyWait() { SmtpClient::setReplyWait(400ms); }
};

// A stored message as an independent reader sees it: Python's e-mail parser
// decodes the subject and the body ("subject\nbody").
static QString pythonDecoded(const QByteArray &stored)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import email, sys\nfrom email import policy\n"
                            "m = email.message_from_bytes(sys.stdin.buffer.read(), policy=policy.default)\n"
                            "sys.stdout.buffer.write((str(m['subject']) + '\\n' + m.get_content()).encode())")});
    p.write(stored);
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

static QStringList names(const QList<QJsonObject> &events)
{
    QStringList out;
    for (const QJsonObject &e : events)
        out << e.value(QStringLiteral("event")).toString();
    return out;
}

// The status texts a client shows, in order.
struct Statuses : QStringList
{
    explicit Statuses(SmtpClient &client)
    {
        QObject::connect(&client, &SmtpClient::statusChanged, &client, [this](const QString &s) { append(s); });
    }
};

// Runs a send that must fail and answers how long it took: a refusal or a
// broken line ends at once, never by the reply bound.
static qint64 failingSend(SmtpClient &client)
{
    QElapsedTimer t;
    t.start();
    return client.SendEmail() ? -1 : t.elapsed();
}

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
        c.EmailDate = QStringLiteral("Sat, 12 Dec 2026 10:30:00 -0500");
        c.EmailMessage = Mail::messageText(c.EmailDate, c.mailtext, c.EmailTo, c.EmailSubject, body);
    }

    // One authority and its certificates for every TLS test.
    std::unique_ptr<TestCa> m_ca;

    // The greeting name this machine's client uses on 127.0.0.1.
    static QString ourName()
    {
        return Mail::greetingName(SmtpClient::hostName(), QHostAddress(QHostAddress::LocalHost));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SmtpClient::setReplyWait(400ms);
        m_ca = std::make_unique<TestCa>();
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
        const QString text = Mail::messageText(QStringLiteral("Sat, 12 Dec 2026 09:05:07 +0100"),
                                               QStringLiteral("watcher@example.com"), QStringLiteral("a@b.com"),
                                               QStringLiteral("No Subject...."),
                                               QStringLiteral("line one\n.\n..two\r\nend"),
                                               QStringLiteral("<id-1@example.com>"));
        QCOMPARE(text, QStringLiteral("Date: Sat, 12 Dec 2026 09:05:07 +0100\r\n"
                                      "Message-ID: <id-1@example.com>\r\n"
                                      "From: watcher <watcher@example.com>\r\n"
                                      "X-mailer: Drelmak Valquor Version 2.0\r\n"
                                      "X-Accept-Language: en\r\n"
                                      "MIME-Version: 1.0\r\n"
                                      "To: a@b.com\r\n"
                                      "Subject: No Subject....\r\n"
                                      "Content-Type: text/html;\r\n"
                                      "\tcharset=\"UTF-8\"\r\n"
                                      "Content-Transfer-Encoding: quoted-printable\r\n"
                                      "\r\n"
                                      "line one\r\n..\r\n...two\r\nend\r\n."));
        // Without an id given, each message gets a fresh one in the sender's domain.
        const QString first = Mail::newMessageId(QStringLiteral("watcher@example.com"));
        QVERIFY2(QRegularExpression(QStringLiteral("^<[0-9a-f-]{36}@example\\.com>$")).match(first).hasMatch(),
                 qPrintable(first));
        QVERIFY(first != Mail::newMessageId(QStringLiteral("watcher@example.com")));
        QVERIFY(Mail::newMessageId(QStringLiteral("no-at-sign")).endsWith(QStringLiteral("@valquor.invalid>")));
    }

    // The body is HTML: what the user typed shows as typed (escaped, line
    // breaks kept), each fired alarm in a paragraph of its own, and the
    // alarm text's markers never show as text.
    void htmlBodies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alarms"); // the alarm text; "-": a test send
        QTest::addColumn<QString>("html");
        const QString head = QStringLiteral("<html><body>\r\n"), tail = QStringLiteral("</body></html>");
        QTest::newRow("test send") << "Sell <ACME> & co\r\nnow" << "-"
                                   << head + "<p>Sell &lt;ACME&gt; &amp; co<br>\r\nnow</p>\r\n" + tail;
        QTest::newRow("two alarms")
            << "Sell" << "\r\n</p>ALARM 1: <ACME> fell\r\n</p>ALARM 3: ACME \"last\" < $8"
            << head + "<p>Sell:</p>\r\n<p>ALARM 1: &lt;ACME&gt; fell</p>\r\n<p>ALARM 3: ACME &quot;last&quot; &lt; $8</p>\r\n"
                   + tail;
        QTest::newRow("text of two lines, no alarm")
            << "line 1\nline 2" << "" << head + "<p>line 1<br>\r\nline 2:</p>\r\n" + tail;
    }
    void htmlBodies()
    {
        QFETCH(QString, text);
        QFETCH(QString, alarms);
        QFETCH(QString, html);
        QCOMPARE(alarms == u"-" ? Mail::htmlBody(text) : Mail::dispatchBody(text, alarms), html);
    }

    // However long the subject, no header line passes 998 octets, every
    // encoded-word stays within 75 characters, and a reader gets the
    // subject back whole.
    void longHeaders_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::newRow("ASCII words") << QString(QStringLiteral("Stock ACME fell below ").repeated(55));
        QTest::newRow("ASCII without blanks") << QString(2500, u'x');
        QTest::newRow("ASCII, one long run") << QStringLiteral("ACME ") + QString(1200, u'y') + QStringLiteral(" end");
        QTest::newRow("beyond ASCII") << QString(QStringLiteral("Kursänderung ☂ ").repeated(80));
    }
    void longHeaders()
    {
        QFETCH(QString, subject);
        const QString text = Mail::messageText(QStringLiteral("Sat, 12 Dec 2026 09:05:07 +0100"),
                                               QStringLiteral("watcher@example.com"), QStringLiteral("a@b.com"),
                                               subject, QStringLiteral("body"));
        const QByteArray bytes = text.toUtf8();
        const QByteArray head = bytes.left(bytes.indexOf("\r\n\r\n"));
        for (const QByteArray &line : head.split('\n')) {
            QVERIFY2(line.size() <= 999, QByteArray::number(line.size())); // 998 and the CR
            static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?[^?]*\\?="));
            for (const auto &m : word.globalMatch(QString::fromLatin1(line)))
                QVERIFY(m.capturedLength() <= 75);
        }
        QCOMPARE(pythonDecoded(bytes.left(bytes.size() - 1)).section(u'\n', 0, 0), subject);
    }

    void dateText_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QDate winter(2026, 12, 12), summer(2026, 7, 4);
        const QTime time(15, 4, 5);
        QTest::newRow("New York, winter")
            << QDateTime(winter, time, QTimeZone("America/New_York")) << "Sat, 12 Dec 2026 15:04:05 -0500";
        QTest::newRow("New York, summer")
            << QDateTime(summer, time, QTimeZone("America/New_York")) << "Sat, 04 Jul 2026 15:04:05 -0400";
        QTest::newRow("UTC") << QDateTime(winter, time, QTimeZone::utc()) << "Sat, 12 Dec 2026 15:04:05 +0000";
        QTest::newRow("half hours east")
            << QDateTime(QDate(2026, 1, 5), QTime(0, 0, 9), QTimeZone("Asia/Kolkata")) << "Mon, 05 Jan 2026 00:00:09 +0530";
        QTest::newRow("St. John's, winter")
            << QDateTime(QDate(2026, 2, 1), time, QTimeZone("America/St_Johns")) << "Sun, 01 Feb 2026 15:04:05 -0330";
    }
    // English names whatever the user's language, and the zone's true offset.
    void dateText()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QVERIFY(when.isValid());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString got = Mail::dateText(when);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(got, text);
    }

    // The clock gives local time: the offset is that of the zone the
    // computer runs in, not a fixed one.
    void dateTextInLocalZone()
    {
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", "America/Los_Angeles");
        tzset();
        const QString summer = Mail::dateText(QDateTime(QDate(2026, 8, 3), QTime(8, 0)));
        const QString winter = Mail::dateText(QDateTime(QDate(2026, 12, 12), QTime(8, 0)));
        if (before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();
        QCOMPARE(summer, QStringLiteral("Mon, 03 Aug 2026 08:00:00 -0700"));
        QCOMPARE(winter, QStringLiteral("Sat, 12 Dec 2026 08:00:00 -0800"));
    }

    void headerText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII stays") << "Stock Change: ACME -5%" << "Stock Change: ACME -5%";
        QTest::newRow("umlaut") << QStringLiteral("Kursänderung 日本") << "=?UTF-8?B?S3Vyc8OkbmRlcnVuZyDml6XmnKw=?=";
        // 45 bytes of UTF-8 per word: the euro sign (3 bytes) still fits
        // after 42 letters, the emoji (4 bytes) after 44 letters does not and
        // starts the next word whole.
        QTest::newRow("word full to the byte")
            << QString(QString(42, u'a') + QStringLiteral("€b"))
            << "=?UTF-8?B?YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh4oKs?=\r\n =?UTF-8?B?Yg==?=";
        QTest::newRow("emoji not cut") << QString(QString(44, u'a') + QStringLiteral("😀"))
                                       << "=?UTF-8?B?YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=?=\r\n"
                                          " =?UTF-8?B?8J+YgA==?=";
    }
    void headerText()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(Mail::headerText(value), text);
    }

    void quotedPrintable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << QByteArray("Sell <b>now</b>") << QByteArray("Sell <b>now</b>");
        QTest::newRow("equals sign") << QByteArray("a=b") << QByteArray("a=3Db");
        QTest::newRow("UTF-8 text")
            << QByteArray("Kurs f\xc3\xa4llt: 5 \xe2\x82\xac unter Einstand\r\n\xe6\x97\xa5\xe6\x9c\xac \xe2\x98\x82 "
                          "\xe2\x80\x94 ok ")
            << QByteArray("Kurs f=C3=A4llt: 5 =E2=82=AC unter Einstand\r\n=E6=97=A5=E6=9C=AC =E2=98=82 =E2=80=94 ok=20");
        QTest::newRow("blank before line end") << QByteArray("a \nb\t\r\n") << QByteArray("a=20\r\nb=09\r\n");
        QTest::newRow("bare line ends") << QByteArray("a\rb\nc") << QByteArray("a\r\nb\r\nc");
        QTest::newRow("long line") << QByteArray(80, 'x')
                                   << QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x');
        // A soft break never cuts an =XX apart.
        QTest::newRow("long line of escapes")
            << QByteArray(74, 'x') + "\xc3\xa9"
            << QByteArray(74, 'x') + "=\r\n=C3=A9";
        QTest::newRow("control byte") << QByteArray("a\x01") << QByteArray("a=01");
    }
    void quotedPrintable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, encoded);
        QCOMPARE(Mail::quotedPrintable(bytes), encoded);
        for (const QByteArray &line : encoded.split('\n'))
            QVERIFY(line.size() <= 77); // 76 and the CR
    }

    void takeReply_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QString>("code");     // empty: no complete reply yet
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("one line") << QByteArray("250 ok\r\n") << "250" << QStringList{"ok"} << QByteArray();
        QTest::newRow("no line end yet") << QByteArray("250 o") << "" << QStringList() << QByteArray("250 o");
        QTest::newRow("multi-line, last line missing")
            << QByteArray("250-mail.test\r\n250-STARTTLS\r\n250 HE") << "" << QStringList()
            << QByteArray("250-mail.test\r\n250-STARTTLS\r\n250 HE");
        QTest::newRow("multi-line whole")
            << QByteArray("250-mail.test\r\n250-AUTH LOGIN PLAIN\r\n250 HELP\r\n") << "250"
            << QStringList{"mail.test", "AUTH LOGIN PLAIN", "HELP"} << QByteArray();
        QTest::newRow("two replies") << QByteArray("220 hi\r\n250 ok\r\n") << "220" << QStringList{"hi"}
                                     << QByteArray("250 ok\r\n");
        QTest::newRow("bare LF") << QByteArray("550-no\n550 such user\n") << "550"
                                 << QStringList{"no", "such user"} << QByteArray();
        QTest::newRow("code alone") << QByteArray("354\r\n") << "354" << QStringList{""} << QByteArray();
        QTest::newRow("not a reply") << QByteArray("hello\r\n") << "hel" << QStringList{"o"} << QByteArray();
    }
    void takeReply()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QString, code);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, left);
        const QByteArray whole = buffer;
        const std::optional<Mail::Reply> reply = Mail::takeReply(buffer);
        QCOMPARE(reply.has_value(), !code.isEmpty());
        if (reply) {
            QCOMPARE(reply->code, code);
            QCOMPARE(reply->lines, lines);
            QCOMPARE(reply->raw + buffer, whole);
        }
        QCOMPARE(buffer, left);
    }

    void capabilities_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("startTls");
        QTest::addColumn<QStringList>("auth");
        QTest::addColumn<QString>("mechanism");
        QTest::newRow("aiosmtpd before TLS") << QStringList{"mail.test", "SIZE 33554432", "8BITMIME", "STARTTLS", "HELP"}
                                             << true << QStringList() << "";
        QTest::newRow("after TLS") << QStringList{"mail.test", "AUTH LOGIN PLAIN", "HELP"} << false
                                   << QStringList{"LOGIN", "PLAIN"} << "PLAIN";
        QTest::newRow("LOGIN only, lower case") << QStringList{"mx", "auth login cram-md5", "starttls"} << true
                                                << QStringList{"LOGIN", "CRAM-MD5"} << "LOGIN";
        QTest::newRow("old AUTH= form") << QStringList{"mx", "AUTH=LOGIN PLAIN", "AUTH LOGIN PLAIN"} << false
                                        << QStringList{"LOGIN", "PLAIN"} << "PLAIN";
        QTest::newRow("nothing usable") << QStringList{"mx", "AUTH XOAUTH2 CRAM-MD5"} << false
                                        << QStringList{"XOAUTH2", "CRAM-MD5"} << "";
        // The first line is the server's name, never a capability.
        QTest::newRow("greeting line skipped") << QStringList{"STARTTLS"} << false << QStringList() << "";
        QTest::newRow("empty") << QStringList() << false << QStringList() << "";
    }
    void capabilities()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, startTls);
        QFETCH(QStringList, auth);
        QFETCH(QString, mechanism);
        const Mail::Capabilities caps = Mail::capabilities(lines);
        QCOMPARE(caps.startTls, startTls);
        QCOMPARE(caps.auth, auth);
        QCOMPARE(Mail::loginMechanism(caps), mechanism);
    }

    void greetingName_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("fully qualified") << "pc1.home.example" << "192.168.1.20" << "pc1.home.example";
        QTest::newRow("bare host name") << "pc1" << "192.168.1.20" << "[192.168.1.20]";
        QTest::newRow("loopback") << "debian" << "127.0.0.1" << "[127.0.0.1]";
        QTest::newRow("name with blank") << "my pc.example" << "10.0.0.2" << "[10.0.0.2]";
        QTest::newRow("numeric last label") << "10.0.0.2" << "10.0.0.2" << "[10.0.0.2]";
        QTest::newRow("IPv6") << "pc1" << "2001:db8::5" << "[IPv6:2001:db8::5]";
        QTest::newRow("IPv4 mapped") << "pc1" << "::ffff:192.168.1.20" << "[192.168.1.20]";
    }
    void greetingName()
    {
        QFETCH(QString, host);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(Mail::greetingName(host, QHostAddress(address)), name);
    }

    // The whole dialogue against a real server: the message arrives with our
    // header lines and the body intact, the dot lines restored, and the
    // envelope the server took is ours.
    void sendsToRealServer()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.startError()));
        SmtpClient client;
        Statuses statuses(client);
        prepare(client, server.port(), QStringLiteral("Price alert\r\n.\r\n.hidden\r\nlast line"));
        QVERIFY(client.SendEmail());
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QCOMPARE(statuses.last(), QStringLiteral("Status : Ide"));
        QVERIFY(statuses.contains(QStringLiteral("Status: mail message sent")));
        QTRY_COMPARE(server.messages().size(), 1);
        const QByteArray stored = server.messages().first();
        const QByteArray head = stored.left(stored.indexOf("\n\n") + 1);
        for (const char *line : {"Date: Sat, 12 Dec 2026 10:30:00 -0500\n", "From: watcher <watcher@example.com>\n",
                                 "X-mailer: Drelmak Valquor Version 2.0\n", "X-Accept-Language: en\n",
                                 "MIME-Version: 1.0\n", "To: friend@example.org\n", "Subject: Stock Change\n",
                                 "Content-Type: text/html;\n\tcharset=\"UTF-8\"\n",
                                 "Content-Transfer-Encoding: quoted-printable\n", "X-MailFrom: watcher@example.com\n",
                                 "X-RcptTo: friend@example.org\n", "Message-ID: <"})
            QVERIFY2(head.contains(line), line);
        const QByteArray body = stored.mid(stored.indexOf("\n\n") + 2);
        QCOMPARE(body, QByteArray("Price alert\n.\n.hidden\nlast line\n"));
        const QList<QJsonObject> sent = server.events(QStringLiteral("message"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value(QStringLiteral("from")).toString(), QStringLiteral("watcher@example.com"));
        QCOMPARE(sent[0].value(QStringLiteral("to")).toArray(), QJsonArray{QStringLiteral("friend@example.org")});
        QCOMPARE(sent[0].value(QStringLiteral("helo")).toString(), ourName());
        QCOMPARE(names(server.events()), (QStringList{"ehlo", "message", "quit"}));
    }

    // Text beyond ASCII arrives as typed: the stored message carries the
    // encodings we declare, and an independent reader decodes them back.
    void utf8ArrivesIntact()
    {
        TestApp app;
        SmtpServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.startError()));
        SmtpClient client;
        prepare(client, server.port());
        client.EmailSubject = QStringLiteral("Preisalarm für Müller & Söhne — 12 € über dem Einstand ☂ 日本語のテキスト");
        const QString body = QStringLiteral("Kurs fällt: 5 € unter Einstand\r\n日本 ☂ — ok ");
        client.EmailMessage = Mail::messageText(client.EmailDate, client.mailtext, client.EmailTo,
                                                client.EmailSubject, body);
        QVERIFY(client.SendEmail());
        QTRY_COMPARE(server.messages().size(), 1);
        const QByteArray stored = server.messages().first();
        QVERIFY(stored.contains("\n\nKurs f=C3=A4llt: 5 =E2=82=AC unter Einstand\n"
                                "=E6=97=A5=E6=9C=AC =E2=98=82 =E2=80=94 ok=20\n"));
        QVERIFY(stored.contains("Subject: =?UTF-8?B?"));
        for (const QByteArray &line : stored.split('\n')) {
            for (const char c : line)
                QVERIFY2(uchar(c) < 0x80, line.constData());
        }
        QCOMPARE(pythonDecoded(stored),
                 QStringLiteral("Preisalarm für Müller & Söhne — 12 € über dem Einstand ☂ 日本語のテキスト\n"
                                "Kurs fällt: 5 € unter Einstand\n日本 ☂ — ok \n"));
    }

    void multiLineGreeting()
    {
        TestApp app;
        ScriptedSmtp peer;
        peer.greeting = "220-first line\r\n220-second\r\n220 ready\r\n";
        peer.replies.insert("EHLO", "250-peer\r\n250-8BITMIME\r\n250 HELP\r\n");
        SmtpClient client;
        prepare(client, peer.port());
        QVERIFY(client.SendEmail());
        QVERIFY(app.dialogs.messages.isEmpty());
        QCOMPARE(peer.commands, (QList<QByteArray>{"EHLO " + ourName().toUtf8(),
                                                   "MAIL FROM:<watcher@example.com>", "RCPT TO:<friend@example.org>",
                                                   "DATA", "QUIT"}));
        QVERIFY(peer.data.endsWith("Hello\r\n"));
    }

    // A server from before EHLO: the client greets again with HELO.
    void heloWhenEhloIsRefused()
    {
        TestApp app;
        ScriptedSmtp peer;
        peer.replies.insert("EHLO", "500 command unrecognized\r\n");
        SmtpClient client;
        prepare(client, peer.port());
        QVERIFY(client.SendEmail());
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        const QByteArray name = ourName().toUtf8();
        QCOMPARE(peer.commands.mid(0, 3), (QList<QByteArray>{"EHLO " + name, "HELO " + name,
                                                             "MAIL FROM:<watcher@example.com>"}));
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

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("word");  // the command the peer refuses ("GREETING": it greets so)
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected"); // the code the client waited for
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<QByteArray>>("commands");
        const QByteArray ehlo = "EHLO " + ourName().toUtf8();
        const QByteArray mail = "MAIL FROM:<watcher@example.com>", rcpt = "RCPT TO:<friend@example.org>";
        QTest::newRow("greeting") << QByteArray("GREETING") << QByteArray("554 no service\r\n") << "220"
                                  << "the connection (greeting)" << QList<QByteArray>{"QUIT"};
        QTest::newRow("HELO") << QByteArray("HELO") << QByteArray("550 go away\r\n") << "250"
                              << "the greeting of this computer (HELO)"
                              << QList<QByteArray>{ehlo, "HELO " + ourName().toUtf8(), "QUIT"};
        QTest::newRow("EHLO, not as unknown") << QByteArray("EHLO") << QByteArray("421 busy\r\n") << "250"
                                              << "the greeting of this computer (HELO)"
                                              << QList<QByteArray>{ehlo, "QUIT"};
        QTest::newRow("sender") << QByteArray("MAIL") << QByteArray("550 not you\r\n") << "250"
                                << "the sender address (MAIL FROM)" << QList<QByteArray>{ehlo, mail, "QUIT"};
        QTest::newRow("recipient") << QByteArray("RCPT") << QByteArray("550-no such user\r\n550 here\r\n") << "250"
                                   << "the recipient address (RCPT TO)"
                                   << QList<QByteArray>{ehlo, mail, rcpt, "QUIT"};
        QTest::newRow("DATA") << QByteArray("DATA") << QByteArray("503 need RCPT\r\n") << "354"
                              << "to take the message (DATA)" << QList<QByteArray>{ehlo, mail, rcpt, "DATA", "QUIT"};
        QTest::newRow("message text") << QByteArray("DATA-END") << QByteArray("554 spam\r\n") << "250"
                                      << "the message text" << QList<QByteArray>{ehlo, mail, rcpt, "DATA", "QUIT"};
    }
    // A refusal ends its wait at once, says which step failed, sends QUIT
    // and nothing after it; the message text goes out only after 354, and
    // "sent" is never claimed.
    void refusals()
    {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        QFETCH(QString, step);
        QFETCH(QList<QByteArray>, commands);
        TestApp app;
        ReplyWait wait(10s);
        ScriptedSmtp peer;
        if (word == "GREETING")
            peer.greeting = reply;
        else
            peer.replies.insert(word, reply);
        if (word == "HELO")
            peer.replies.insert("EHLO", "502 not implemented\r\n");
        SmtpClient client;
        prepare(client, peer.port());
        Statuses statuses(client);
        const qint64 took = failingSend(client);
        QVERIFY2(took >= 0 && took < 5000, QByteArray::number(took));
        QCOMPARE(app.dialogs.texts(),
                 QStringList{QStringLiteral("SMTP service error, impromper response code. Code should have been: ")
                             + expected + QStringLiteral(" Code recieved: ") + QString::fromUtf8(reply.trimmed())
                             + QStringLiteral("\r\nThe e-alarm was not sent: the server refused ") + step + u'.'});
        QCOMPARE(app.dialogs.messages.value(0).icon, MsgIcon::Information);
        QCOMPARE(peer.commands, commands);
        if (word != "DATA-END")
            QVERIFY(peer.data.isEmpty());
        QVERIFY(!statuses.contains(QStringLiteral("Status: mail message sent")));
        QCOMPARE(statuses.last(), QStringLiteral("Status : Ide"));
    }

    // A server that never answers: the greeting's wait ends by its bound,
    // QUIT goes out without a wait, and nothing else.
    void silentServer()
    {
        TestApp app;
        ScriptedSmtp peer;
        peer.silent = true;
        SmtpClient client;
        prepare(client, peer.port());
        QElapsedTimer t;
        t.start();
        QVERIFY(!client.SendEmail());
        QVERIFY(t.elapsed() >= 400);
        QVERIFY2(t.elapsed() < 400 + 2000, QByteArray::number(t.elapsed()));
        QCOMPARE(app.dialogs.texts(), QStringList{QStringLiteral("SMTP error, timed out\r\nThe e-alarm was not sent: the "
                                                                 "server 127.0.0.1 did not answer within 1 s.")});
        QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
        QTRY_COMPARE(peer.commands, QList<QByteArray>{"QUIT"});
    }

    // Each step waits as long as the mail standard gives it (here shortened:
    // 400 ms for the commands and DATA, 3 s for the end of the message). A
    // late answer within its step's bound is taken and the wait shows in
    // the status; one past it ends the dialogue with QUIT, no command after
    // it, one message.
    void lateReplies_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QList<QByteArray>>("commands");
        const QByteArray ehlo = "EHLO " + ourName().toUtf8();
        const QByteArray mail = "MAIL FROM:<watcher@example.com>", rcpt = "RCPT TO:<friend@example.org>";
        QTest::newRow("end of message after 1.5 s") << QByteArray("DATA-END") << true
                                                    << QList<QByteArray>{ehlo, mail, rcpt, "DATA", "QUIT"};
        QTest::newRow("MAIL after 1.5 s") << QByteArray("MAIL") << false << QList<QByteArray>{ehlo, mail, "QUIT"};
        QTest::newRow("DATA after 1.5 s") << QByteArray("DATA") << false
                                          << QList<QByteArray>{ehlo, mail, rcpt, "DATA", "QUIT"};
    }
    void lateReplies()
    {
        QFETCH(QByteArray, word);
        QFETCH(bool, sent);
        QFETCH(QList<QByteArray>, commands);
        TestApp app;
        ReplyWait usual(400ms); // puts the usual bound back afterwards
        SmtpClient::setReplyWaits({400ms, 400ms, 3s});
        ScriptedSmtp peer;
        peer.delays.insert(word, 1500);
        SmtpClient client;
        prepare(client, peer.port());
        Statuses statuses(client);
        QCOMPARE(client.SendEmail(), sent);
        QTest::qWait(1500); // a late reply must not start anything
        QCOMPARE(peer.commands, commands);
        QCOMPARE(statuses.contains(QStringLiteral("Status: Waiting for the answer of 127.0.0.1: 1 s of at most 3 s")),
                 sent);
        QCOMPARE(statuses.contains(QStringLiteral("Status: mail message sent")), sent);
        QCOMPARE(app.dialogs.messages.size(), sent ? 0 : 1);
        if (!sent) {
            QVERIFY(app.dialogs.texts().first().startsWith(QStringLiteral("SMTP error, timed out")));
            QVERIFY(peer.data.isEmpty());
        }
    }

    // Replies count by their class where the mail standard says so: 251
    // (will forward) takes the recipient; a 2xx to DATA is no go-ahead.
    void replyClasses_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("sent");
        QTest::newRow("RCPT 251") << QByteArray("RCPT") << QByteArray("251 User not local; will forward\r\n") << true;
        QTest::newRow("MAIL 250 with enhanced code") << QByteArray("MAIL") << QByteArray("250 2.1.0 Ok\r\n") << true;
        QTest::newRow("DATA 250") << QByteArray("DATA") << QByteArray("250 ok\r\n") << false;
        QTest::newRow("RCPT 2 without code") << QByteArray("RCPT") << QByteArray("2 ok\r\n") << false;
    }
    void replyClasses()
    {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, reply);
        QFETCH(bool, sent);
        TestApp app;
        ScriptedSmtp peer;
        peer.replies.insert(word, reply);
        SmtpClient client;
        prepare(client, peer.port());
        QCOMPARE(client.SendEmail(), sent);
        QCOMPARE(app.dialogs.messages.isEmpty(), sent);
        QCOMPARE(peer.data.contains("Hello"), sent);
        QCOMPARE(peer.commands.last(), QByteArray("QUIT"));
    }

    // An address beyond ASCII goes out with SMTPUTF8 where the server offers
    // it, and is refused with a message before any address where not.
    void addressBeyondAscii_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("SMTPUTF8 offered") << true;
        QTest::newRow("not offered") << false;
    }
    void addressBeyondAscii()
    {
        QFETCH(bool, offered);
        TestApp app;
        ScriptedSmtp peer;
        peer.replies.insert("EHLO", offered ? "250-peer\r\n250-8BITMIME\r\n250 SMTPUTF8\r\n" : "250-peer\r\n250 8BITMIME\r\n");
        SmtpClient client;
        prepare(client, peer.port());
        client.EmailTo = QStringLiteral("jörg@exämple.org");
        client.EmailMessage = Mail::messageText(client.EmailDate, client.mailtext, client.EmailTo, client.EmailSubject,
                                                QStringLiteral("Hello"));
        QCOMPARE(client.SendEmail(), offered);
        const QByteArray ehlo = "EHLO " + ourName().toUtf8();
        if (offered) {
            QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
            QCOMPARE(peer.commands, (QList<QByteArray>{ehlo, "MAIL FROM:<watcher@example.com> SMTPUTF8",
                                                       QStringLiteral("RCPT TO:<jörg@exämple.org>").toUtf8(), "DATA",
                                                       "QUIT"}));
        } else {
            QCOMPARE(app.dialogs.texts(),
                     QStringList{QStringLiteral("The e-alarm was not sent: the address jörg@exämple.org holds letters "
                                                "beyond ASCII, and the server 127.0.0.1 does not take such addresses "
                                                "(it does not offer SMTPUTF8).")});
            QCOMPARE(peer.commands, (QList<QByteArray>{ehlo, "QUIT"}));
        }
    }

    void connectionFaults_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("description");
        QTest::newRow("refused") << true << "Connection refused";
        QTest::newRow("hangs up after EHLO") << false << "The remote host closed the connection";
    }
    // A broken connection stops the send at once: no command after it, no
    // wait runs out, no message from the client; one error signal carries
    // the socket's own words for the window to tell.
    void connectionFaults()
    {
        QFETCH(bool, refused);
        QFETCH(QString, description);
        TestApp app;
        ReplyWait wait(10s);
        ScriptedSmtp peer;
        peer.hangUpAfter = "EHLO";
        SmtpClient client;
        prepare(client, refused ? freeLocalPort() : peer.port());
        QSignalSpy errors(&client, &SmtpClient::socketError);
        Statuses statuses(client);
        const qint64 took = failingSend(client);
        QVERIFY2(took >= 0 && took < 5000, QByteArray::number(took));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), description);
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QCOMPARE(peer.commands.size(), refused ? 0 : 1);
        QCOMPARE(statuses.last(), QStringLiteral("Status : Ide"));
        QVERIFY(!SmtpClient::sending());
    }

    // The server drops the line in the middle of the message, or sends its
    // replies one byte at a time: the send ends within its bounds, the user
    // hears of it, and the next e-alarm goes out normally.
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
            QSignalSpy errors(&client, &SmtpClient::socketError);
            prepare(client, peer.port(), QStringLiteral("line 1\nline 2\nline 3"));
            QElapsedTimer t;
            t.start();
            QVERIFY(!client.SendEmail());
            QVERIFY2(t.elapsed() < 7 * 400 + 3000, QByteArray::number(t.elapsed()));
            QVERIFY(!SmtpClient::sending());
            // A broken line is told by the error signal, a slow one by a message.
            QVERIFY(!app.dialogs.messages.isEmpty() || errors.size() == 1);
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
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("user");
        QTest::newRow("line break in recipient") << "a@b.com\r\nRCPT TO: c@d.com" << "s" << "25" << "" << "" << "";
        QTest::newRow("line break in subject") << "a@b.com" << "s\r\nBcc: c@d.com" << "25" << "" << "" << "";
        QTest::newRow("port zero") << "a@b.com" << "s" << "none" << "" << "" << "";
        QTest::newRow("port too large") << "a@b.com" << "s" << "70000" << "" << "" << "";
        QTest::newRow("unknown security") << "a@b.com" << "s" << "25" << "ssl3" << "" << "";
        QTest::newRow("authority file missing") << "a@b.com" << "s" << "25" << "starttls" << "/nonexistent/ca.pem" << "";
        QTest::newRow("authority file without certificate") << "a@b.com" << "s" << "25" << "tls" << "SELF" << "";
        // A password never travels unencrypted.
        QTest::newRow("login without security") << "a@b.com" << "s" << "25" << "none" << "" << "jane";
        QTest::newRow("login, security empty") << "a@b.com" << "s" << "25" << "" << "" << "jane";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, port);
        QFETCH(QString, security);
        QFETCH(QString, caFile);
        QFETCH(QString, user);
        TestApp app;
        ScriptedSmtp peer;
        peer.replies.insert("EHLO", "250-peer\r\n250 AUTH PLAIN LOGIN\r\n");
        SmtpClient client;
        prepare(client, peer.port());
        client.EmailTo = to;
        client.EmailSubject = subject;
        client.Security = security;
        client.CaFile = caFile == u"SELF" ? QStringLiteral(__FILE__) : caFile;
        client.User = user;
        client.Password = QStringLiteral("secret");
        if (port != u"25")
            client.Serverport = port;
        QVERIFY(!client.SendEmail());
        QCOMPARE(app.dialogs.messages.size(), 1);
        QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
        QVERIFY(app.dialogs.texts().first().startsWith(QStringLiteral("The e-alarm could not be send.")));
        QTest::qWait(100);
        QVERIFY(peer.commands.isEmpty());
    }

    // Mail through a provider's way in: STARTTLS or TLS from the first byte,
    // the certificate checked against our authority, a login, and the
    // message. The server tells what it saw.
    void secureSends_data()
    {
        QTest::addColumn<int>("tls");
        QTest::addColumn<QStringList>("exclude");
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("STARTTLS, login required")
            << int(SmtpServerOptions::Tls::StartTls) << QStringList() << "PLAIN"
            << QStringList{"ehlo", "ehlo", "auth", "message", "quit"};
        QTest::newRow("STARTTLS, LOGIN only")
            << int(SmtpServerOptions::Tls::StartTls) << QStringList{"PLAIN"} << "LOGIN"
            << QStringList{"ehlo", "ehlo", "auth", "message", "quit"};
        QTest::newRow("TLS from the first byte")
            << int(SmtpServerOptions::Tls::Implicit) << QStringList() << "PLAIN"
            << QStringList{"ehlo", "auth", "message", "quit"};
    }
    void secureSends()
    {
        QFETCH(int, tls);
        QFETCH(QStringList, exclude);
        QFETCH(QString, mechanism);
        QFETCH(QStringList, events);
        TestApp app;
        const TestCa &ca = *m_ca;
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        SmtpServerOptions o = SmtpServerOptions::secureLogin(SmtpServerOptions::Tls(tls), ca.certFile(), ca.keyFile(),
                                                             QStringLiteral("watcher@example.com"),
                                                             QStringLiteral("app pässword 1"));
        o.excludeMechanisms = exclude;
        SmtpServer server(o);
        QVERIFY2(server.isRunning(), qPrintable(server.startError()));
        SmtpClient client;
        prepare(client, server.port(), QStringLiteral("Sell ACME"));
        client.Security = o.tls == SmtpServerOptions::Tls::StartTls ? QStringLiteral("starttls") : QStringLiteral("tls");
        client.User = o.user;
        client.Password = o.password;
        client.CaFile = ca.caFile();
        Statuses statuses(client);
        QVERIFY(client.SendEmail());
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        for (const QString &s : {QStringLiteral("Status: Secure connection to 127.0.0.1"),
                                 QStringLiteral("Status: Logged in as watcher@example.com"),
                                 QStringLiteral("Status: mail message sent")})
            QVERIFY2(statuses.contains(s), qPrintable(statuses.join(u'|')));
        QTRY_COMPARE(server.messages().size(), 1);
        QVERIFY(server.messages().first().contains("Sell ACME"));
        QCOMPARE(names(server.events()), events);
        const QJsonObject auth = server.events(QStringLiteral("auth")).value(0);
        QCOMPARE(auth.value(QStringLiteral("mechanism")).toString(), mechanism);
        QVERIFY(auth.value(QStringLiteral("ok")).toBool());
        QVERIFY(auth.value(QStringLiteral("tls")).toBool());
        // STARTTLS: greeted once in the clear, once secured.
        const QList<QJsonObject> greetings = server.events(QStringLiteral("ehlo"));
        QCOMPARE(greetings.first().value(QStringLiteral("tls")).toBool(), o.tls == SmtpServerOptions::Tls::Implicit);
        QVERIFY(greetings.last().value(QStringLiteral("tls")).toBool());
        const QJsonObject sent = server.events(QStringLiteral("message")).value(0);
        QVERIFY(sent.value(QStringLiteral("tls")).toBool());
        QCOMPARE(sent.value(QStringLiteral("login")).toString(), o.user);
        QCOMPARE(sent.value(QStringLiteral("from")).toString(), QStringLiteral("watcher@example.com"));
        // The name given after the handshake is the same as before it.
        QCOMPARE(server.events(QStringLiteral("ehlo")).last().value(QStringLiteral("name")).toString(), ourName());
    }

    void secureRefusals_data()
    {
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("cert");     // good, wrongname, untrusted
        QTest::addColumn<QString>("security"); // the client's choice
        QTest::addColumn<QString>("user");     // the server's user; empty: no AUTH offered
        QTest::addColumn<QString>("password"); // the client's password
        QTest::addColumn<QString>("message");  // what the user is told, in part
        QTest::addColumn<QStringList>("events");
        const int none = int(SmtpServerOptions::Tls::None), starttls = int(SmtpServerOptions::Tls::StartTls),
                  implicit = int(SmtpServerOptions::Tls::Implicit);
        const QString user = QStringLiteral("watcher@example.com");
        QTest::newRow("wrong password")
            << starttls << "good" << "starttls" << user << "wrong"
            << "the server refused the login of watcher@example.com. The user name or the password is wrong"
            << QStringList{"ehlo", "ehlo", "auth", "quit"};
        QTest::newRow("wrong password, TLS from the first byte")
            << implicit << "good" << "tls" << user << "wrong" << "The server answered: 535"
            << QStringList{"ehlo", "auth", "quit"};
        QTest::newRow("certificate for another name")
            << starttls << "wrongname" << "starttls" << user << "secret"
            << "The server's certificate is made out for another name than 127.0.0.1." << QStringList{"ehlo"};
        QTest::newRow("untrusted certificate")
            << starttls << "untrusted" << "starttls" << user << "secret"
            << "The server's certificate is not signed by an authority this computer trusts."
            << QStringList{"ehlo"};
        QTest::newRow("untrusted certificate, TLS from the first byte")
            << implicit << "untrusted" << "tls" << user << "secret"
            << "The server's certificate is not signed by an authority this computer trusts." << QStringList();
        QTest::newRow("server offers no AUTH")
            << starttls << "good" << "starttls" << "" << "secret"
            << "offers no login (AUTH), but a user name is set." << QStringList{"ehlo", "ehlo", "quit"};
        QTest::newRow("STARTTLS not offered")
            << none << "good" << "starttls" << user << "secret" << "does not offer STARTTLS"
            << QStringList{"ehlo", "quit"};
        QTest::newRow("TLS to a plain server")
            << none << "good" << "tls" << user << "secret" << "port 465 speaks TLS from the first byte"
            << QStringList();
    }
    // Nothing is accepted silently: the send stops with a message that
    // names what was wrong, nothing is stored, and the password never goes
    // to a server whose certificate failed.
    void secureRefusals()
    {
        QFETCH(int, tls);
        QFETCH(QString, cert);
        QFETCH(QString, security);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QStringList, events);
        TestApp app;
        ReplyWait wait(10s);
        const TestCa &ca = *m_ca;
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        SmtpServerOptions o;
        o.tls = SmtpServerOptions::Tls(tls);
        o.certFile = cert == u"wrongname" ? ca.wrongNameCertFile() : cert == u"untrusted" ? ca.untrustedCertFile() : ca.certFile();
        o.keyFile = cert == u"wrongname" ? ca.wrongNameKeyFile() : cert == u"untrusted" ? ca.untrustedKeyFile() : ca.keyFile();
        o.requireStartTls = o.tls == SmtpServerOptions::Tls::StartTls;
        o.user = user;
        o.password = QStringLiteral("secret");
        o.authRequired = !user.isEmpty();
        SmtpServer server(o);
        QVERIFY2(server.isRunning(), qPrintable(server.startError()));
        SmtpClient client;
        prepare(client, server.port());
        client.Security = security;
        client.User = QStringLiteral("watcher@example.com");
        client.Password = password;
        // The untrusted certificate must fail on the system's store alone.
        client.CaFile = cert == u"untrusted" ? QString() : ca.caFile();
        Statuses statuses(client);
        QSignalSpy errors(&client, &SmtpClient::socketError);
        const qint64 took = failingSend(client);
        QVERIFY2(took >= 0 && took < 5000, QByteArray::number(took));
        QCOMPARE(app.dialogs.messages.size(), 1);
        QVERIFY2(app.dialogs.texts().first().contains(message), qPrintable(app.dialogs.texts().first()));
        QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);
        QCOMPARE(errors.size(), 0);
        QVERIFY(!statuses.contains(QStringLiteral("Status: mail message sent")));
        QCOMPARE(statuses.last(), QStringLiteral("Status : Ide"));
        // Give the server a moment to note anything that was still coming.
        QTest::qWait(200);
        QVERIFY(server.messages().isEmpty());
        QCOMPARE(names(server.events()), events);
        for (const QJsonObject &e : server.events(QStringLiteral("auth")))
            QVERIFY(!e.value(QStringLiteral("ok")).toBool());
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
