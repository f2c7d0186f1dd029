// The e-alarm against a real mail server: Postfix with Dovecot logins, as
// a provider runs them. What counts is what the server logged and stored.
#include "PostfixServer.h"
#include "TestCa.h"
#include "TestSeams.h"

#include "ealarm/SmtpClient.h"

#include <QProcess>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The login name doubles as the sender address and must match the sasl_username that sends() looks
// for in the server log.
const QString kUser = QStringLiteral("watcher@example.com");
// The password holds blanks and a non-ASCII letter, so the login must carry them unchanged for the
// server to accept it.
const QString kPassword = QStringLiteral("app pässword 1");

// Python's mail parser as an independent reader: "subject\nbody".
QString decoded(const QByteArray &stored)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import email, sys\nfrom email import policy\n"
                            "m = email.message_from_bytes(sys.stdin.buffer.read(), policy=policy.default)\n"
                            "sys.stdout.buffer.write((str(m['subject']) + '\\n' + m.get_content()).encode())")});
    // Closing the write channel ends Python's standard input; without it, read() would block until
    // the 10 s wait ran out.
    p.write(stored);
    p.closeWriteChannel();
    // If Python hangs or is missing, whatever output arrived is returned, and the subject
    // comparison in sends() then fails.
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPostfix : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestCa> m_ca;
    std::unique_ptr<PostfixServer> m_server;

private slots:
    void initTestCase()
    {
        // QSKIP here skips every test in the class, not just one row.
        if (!PostfixServer::installed())
            QSKIP("Postfix or Dovecot is missing (scripts/setup installs postfix and dovecot-core)");
        m_ca = std::make_unique<TestCa>();
        QVERIFY2(m_ca->isValid(), qPrintable(m_ca->error()));
        // The server answers the end of a message after 2 s, longer than
        // the bound of every other step here.
        m_server = std::make_unique<PostfixServer>(
            PostfixOptions{m_ca->certFile(), m_ca->keyFile(), kUser, kPassword, 2});
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->startError()));
        // Only the third wait is longer than the server's 2 s delay at end of message, so a send
        // succeeds only if that wait covers the end-of-message reply.
        SmtpClient::setReplyWaits({1s, 1s, 10s});
    }
    void cleanupTestCase() { m_server.reset(); }

    void sends_data()
    {
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("box");
        QTest::newRow("STARTTLS") << "starttls" << "friend@example.org" << "friend";
        // Only this row's recipient does not start with 'f', so it alone reaches the SMTPUTF8
        // check at the end of sends().
        QTest::newRow("SSL/TLS, recipient beyond ASCII") << "tls" << "jörg@example.org" << "jorg";
    }
    // Secured, logged in, stored once: a late end-of-message answer is a
    // success, the long subject arrives folded and whole, the body is HTML
    // with the alarms as paragraphs.
    void sends()
    {
        QFETCH(QString, security);
        QFETCH(QString, to);
        QFETCH(QString, box);
        TestApp app;
        // Counting before sending lets the box already hold mail from earlier rows; the later
        // check then expects exactly one more, so the message is stored once.
        const qsizetype before = m_server->messages(box).size();
        SmtpClient client;
        client.Servername = QStringLiteral("127.0.0.1");
        client.Serverport = QString::number(security == u"tls" ? m_server->tlsPort() : m_server->startTlsPort());
        client.Security = security;
        client.User = kUser;
        client.Password = kPassword;
        client.CaFile = m_ca->caFile();
        client.mailtext = kUser;
        client.EmailTo = to;
        // 19 characters repeated 60 times is 1140; trimming the last blank leaves 1139, more than
        // the 998 a header line may hold, so the client must fold the subject.
        const QString subject = QString(QStringLiteral("ACME fell below 10 ").repeated(60)).trimmed();
        client.EmailMessage = Mail::messageText(QStringLiteral("Sat, 12 Dec 2026 10:30:00 -0500"), kUser, to, subject,
                                                Mail::dispatchBody(QStringLiteral("Sell"),
                                                                   QStringLiteral("\r\n</p><ACME> fell\r\n</p>B & C rose")));
        QVERIFY(client.SendEmail());
        QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.texts().join(u'|')));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->messages(box).size(), before + 1, 10000);
        const QByteArray stored = m_server->messages(box).last();
        // Headers end at the first blank line, and stored mail uses bare LF. If none is found,
        // indexOf gives -1 and left() returns the whole message.
        const QByteArray head = stored.left(stored.indexOf("\n\n"));
        for (const QByteArray &line : head.split('\n'))
            QVERIFY2(line.size() <= 998, QByteArray::number(line.size()));
        const QString text = decoded(stored);
        // The parser unfolds the header, so its first output line must equal the subject exactly.
        QCOMPARE(text.section(u'\n', 0, 0), subject);
        // Either line ending is accepted, because the parser may turn CRLF into LF; the angle
        // brackets and ampersand must arrive escaped.
        QVERIFY2(text.contains(QStringLiteral("<p>Sell:</p>\r\n<p>&lt;ACME&gt; fell</p>\r\n<p>B &amp; C rose</p>"))
                     || text.contains(QStringLiteral("<p>Sell:</p>\n<p>&lt;ACME&gt; fell</p>\n<p>B &amp; C rose</p>")),
                 qPrintable(text));
        const QByteArray log = m_server->log();
        QVERIFY(log.contains("sasl_method=PLAIN, sasl_username=watcher@example.com"));
        QVERIFY(log.contains("TLS connection established from localhost[127.0.0.1]"));
        QVERIFY(!log.contains("warning: SASL authentication failure"));
        // Only a non-ASCII recipient needs the SMTPUTF8 parameter, so ASCII rows skip this check.
        if (!to.startsWith(u'f'))
            QVERIFY(log.contains("MAIL FROM:<watcher@example.com> SMTPUTF8"));
    }

    // No security with a login: the password never leaves, nothing reaches
    // the server.
    void noPasswordInClear()
    {
        TestApp app;
        // The log is snapshotted so that its size can show whether the refused send touched the
        // server at all.
        const QByteArray before = m_server->log();
        SmtpClient client;
        client.Servername = QStringLiteral("127.0.0.1");
        client.Serverport = QString::number(m_server->startTlsPort());
        client.Security = QStringLiteral("none");
        client.User = kUser;
        client.Password = kPassword;
        client.mailtext = kUser;
        client.EmailTo = QStringLiteral("friend@example.org");
        client.EmailMessage = Mail::messageText(QStringLiteral("Sat, 12 Dec 2026 10:30:00 -0500"), kUser,
                                                client.EmailTo, QStringLiteral("s"), Mail::htmlBody(QStringLiteral("x")));
        QVERIFY(!client.SendEmail());
        QCOMPARE(app.dialogs.messages.size(), 1);
        // The refusal must tell the user which security settings allow a login.
        QVERIFY(app.dialogs.texts().first().contains(QStringLiteral("choose STARTTLS or SSL/TLS")));
        // The pause gives any connection the client might have opened time to reach the log.
        QTest::qWait(300);
        // An unchanged log size means the server saw no connection, not even one without a login.
        QCOMPARE(m_server->log().size(), before.size());
    }
};

QTEST_MAIN(TestPostfix)
#include "tst_postfix.moc"
