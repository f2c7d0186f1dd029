/*
 * Starts aiosmtpd as a child Python process for a test and reads back what it stored and noted.
 * The constructor turns SmtpServerOptions into one compact JSON argument for the embedded script,
 * then waits until the script prints "ready". The script appends one JSON line per event to the
 * log file and delivers messages into the maildir; events() and messages() read those files afresh
 * on every call. The destructor sends SIGTERM, which the script turns into a clean controller
 * stop.
 */
#include "SmtpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

#include <algorithm>

namespace {

// The server: aiosmtpd's Mailbox handler with hooks that note what the
// client did. Its settings come as one JSON argument; "ready" on standard
// output tells that it listens; SIGTERM stops it.
const char kServerScript[] = R"PY(
import json, logging, signal, ssl, sys, threading, warnings
from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult, LoginPassword

# Refused handshakes and logins are what the tests are about: keep the
# server's own log of them quiet.
logging.disable(logging.CRITICAL)
warnings.simplefilter("ignore")
cfg = json.loads(sys.argv[1])
log = open(cfg["log"], "a", buffering=1)
lock = threading.Lock()

def note(**fields):
    with lock:
        log.write(json.dumps(fields) + "\n")

def secured(server):
    return server.transport is not None and server.transport.get_extra_info("ssl_object") is not None

def text(b):
    return b.decode("utf-8", "replace") if isinstance(b, (bytes, bytearray)) else b

class Handler(Mailbox):
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        note(event="ehlo", name=hostname, tls=secured(server))
        if not cfg["user"]:
            responses = [r for r in responses if not r[4:].upper().startswith("AUTH")]
        return responses

    async def handle_HELO(self, server, session, envelope, hostname):
        session.host_name = hostname
        note(event="helo", name=hostname, tls=secured(server))
        return "250 " + server.hostname

    async def handle_DATA(self, server, session, envelope):
        note(event="message", helo=session.host_name, to=list(envelope.rcpt_tos),
             tls=secured(server), login=session.auth_data if session.authenticated else None,
             **{"from": envelope.mail_from})
        return await super().handle_DATA(server, session, envelope)

    async def handle_QUIT(self, server, session, envelope):
        note(event="quit")
        return "221 Bye"

def authenticator(server, session, envelope, mechanism, auth_data):
    login = text(getattr(auth_data, "login", b""))
    ok = (isinstance(auth_data, LoginPassword) and login == cfg["user"]
          and text(auth_data.password) == cfg["password"])
    note(event="auth", mechanism=mechanism, login=login, ok=ok, tls=secured(server))
    return AuthResult(success=ok, handled=False, auth_data=login)

context = None
if cfg["tls"] != "none":
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cfg["cert"], cfg["key"])

kwargs = dict(hostname="127.0.0.1", port=cfg["port"], server_hostname="mail.test",
              auth_exclude_mechanism=cfg["exclude"], auth_required=cfg["authRequired"])
if cfg["user"]:
    kwargs["authenticator"] = authenticator
if cfg["tls"] == "starttls":
    kwargs.update(tls_context=context, require_starttls=cfg["requireStartTls"])
elif cfg["tls"] == "implicit":
    # The line is secure from the start; aiosmtpd would otherwise hide AUTH.
    kwargs.update(ssl_context=context, auth_require_tls=False)

stop = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: stop.set())
controller = Controller(Handler(cfg["maildir"]), **kwargs)
controller.start()
print("ready", flush=True)
stop.wait()
controller.stop()
)PY";

} // namespace

// Listening on port 0 lets the system choose a free port; the probe closes it again when it goes
// out of scope at the return, so the server can bind it. Answers 0 when listening fails.
quint16 freeLocalPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

SmtpServer::SmtpServer(const SmtpServerOptions &options)
{
    m_port = freeLocalPort();
    // These three words are exactly the values the script compares cfg["tls"] against.
    const char *tls = options.tls == SmtpServerOptions::Tls::StartTls ? "starttls"
        : options.tls == SmtpServerOptions::Tls::Implicit             ? "implicit"
                                                                      : "none";
    // Every key here is read by the script as cfg[...], so a missing key makes the script fail at
    // start. An empty user is falsy in Python, so the script then hides AUTH and installs no
    // authenticator.
    const QJsonObject cfg{{QStringLiteral("port"), m_port},
                          {QStringLiteral("maildir"), maildir()},
                          {QStringLiteral("log"), logFile()},
                          {QStringLiteral("tls"), QString::fromLatin1(tls)},
                          {QStringLiteral("cert"), options.certFile},
                          {QStringLiteral("key"), options.keyFile},
                          {QStringLiteral("requireStartTls"), options.requireStartTls},
                          {QStringLiteral("user"), options.user},
                          {QStringLiteral("password"), options.password},
                          {QStringLiteral("authRequired"), options.authRequired},
                          {QStringLiteral("exclude"), QJsonArray::fromStringList(options.excludeMechanisms)}};
    // Python's tracebacks go straight to the test's own error output, which is why the failure
    // message below points to the messages above.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Sets which channel waitForReadyRead waits on: standard output, where "ready" appears.
    m_process.setReadChannel(QProcess::StandardOutput);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(kServerScript),
                     QString::fromUtf8(QJsonDocument(cfg).toJson(QJsonDocument::Compact))});
    // Fails when python3 cannot be run at all; m_running stays false and the reason is kept.
    if (!m_process.waitForStarted(5000)) {
        m_startError = m_process.errorString();
        return;
    }
    // At most 15 seconds overall, polled in slices of 200 ms; the loop also ends as soon as the
    // process exits, for example when aiosmtpd cannot be imported.
    const QDeadlineTimer deadline(15000);
    QByteArray out;
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        // Taking the smaller of 200 and the remaining time keeps the last wait from running past
        // the deadline.
        m_process.waitForReadyRead(int(std::min<qint64>(200, deadline.remainingTime())));
        // Output is accumulated because "ready\n" may arrive split across two reads.
        out += m_process.readAllStandardOutput();
        if (out.contains("ready\n")) {
            m_running = true;
            return;
        }
    }
    // Reached on a timeout or an early exit of the script.
    m_startError = QStringLiteral("the server did not come up (its messages are above)");
}

SmtpServer::~SmtpServer()
{
    // Covers a server that never started or has already exited.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The script's SIGTERM handler sets its stop event, so the controller shuts down and the
    // maildir and log are flushed; kill follows only if that takes longer than 5 seconds.
    m_process.terminate(); // SIGTERM to the PID started above
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QList<QByteArray> SmtpServer::messages() const
{
    // Maildir names begin "<seconds>.M<microseconds>P..."; order by that time.
    const QDir inbox(maildir() + QStringLiteral("/new"));
    // Only delivered messages in "new" are listed; a missing folder gives an empty list.
    QStringList names = inbox.entryList(QDir::Files);
    // Turns a name into microseconds: "12.M5P7" gives 12 * 1000000 + 5 = 12000005. A name without
    // a leading number or "M" part counts as 0 there and sorts first.
    const auto stamp = [](const QString &n) {
        const qint64 seconds = n.section(u'.', 0, 0).toLongLong();
        const QString rest = n.section(u'.', 1);
        const qint64 micro = rest.startsWith(u'M') ? rest.mid(1).section(u'P', 0, 0).toLongLong() : 0;
        return seconds * 1000000 + micro;
    };
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return stamp(a) < stamp(b); });
    QList<QByteArray> out;
    for (const QString &n : names) {
        QFile f(inbox.filePath(n));
        // A file that cannot be opened is skipped, not reported.
        if (f.open(QIODevice::ReadOnly))
            out << f.readAll();
    }
    return out;
}

QList<QJsonObject> SmtpServer::events() const
{
    QList<QJsonObject> out;
    QFile f(logFile());
    // No log yet gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // Each note() call wrote one JSON object and a newline; the empty piece after the last newline
    // is skipped.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.isEmpty())
            out << QJsonDocument::fromJson(line).object();
    }
    return out;
}

// Re-reads the whole log and keeps the events whose "event" field equals kind, in log order.
QList<QJsonObject> SmtpServer::events(const QString &kind) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &e : events()) {
        if (e.value(QStringLiteral("event")).toString() == kind)
            out << e;
    }
    return out;
}
