/*
 * Starts a private Postfix and Dovecot from a temporary folder. The constructor builds the folder
 * tree and writes every configuration file, starts Dovecot and then Postfix, and waits until both
 * loopback ports accept connections. Any failing step stores a message in m_error and leaves
 * isRunning() false. The destructor stops each program that was started, while messages() and
 * log() read what the server wrote to disk.
 */
#include "PostfixServer.h"

#include "SmtpServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPostfix = QStringLiteral("/usr/sbin/postfix");
const QString kDovecot = QStringLiteral("/usr/sbin/dovecot");

bool writeText(const QString &file, const QString &text)
{
    QFile f(file);
    // Fails when the file cannot be opened or when fewer bytes than the UTF-8 text were written.
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

bool accepts(quint16 port)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    // Makes one 200 ms connect attempt, true only if something listens on the port.
    return s.waitForConnected(200);
}

} // namespace

bool PostfixServer::installed()
{
    // Also requires a postfix system user, because its ids are given the data folder.
    return QFileInfo::exists(kPostfix) && QFileInfo::exists(kDovecot) && getpwnam("postfix");
}

bool PostfixServer::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // A timeout, a crash or a non-zero exit all count as failure, recorded with the command line
    // and its merged output.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + u' ' + arguments.join(u' ') + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

PostfixServer::PostfixServer(const PostfixOptions &o)
{
    if (!installed() || !m_dir.isValid()) {
        m_error = QStringLiteral("Postfix or Dovecot is not installed");
        return;
    }
    const QString d = m_dir.path();
    // The mail system's own users must reach their folders inside ours.
    ::chmod(QFile::encodeName(d).constData(), 0755);
    for (const char *sub : {"etc", "queue", "data", "mail", "dovecot"})
        QDir(d).mkdir(QString::fromLatin1(sub));
    const passwd *pf = getpwnam("postfix");
    // pf cannot be null here because installed() already found the user. The mail folder is
    // world-writable because deliveries run as uid 65534.
    if (::chown(QFile::encodeName(path(QStringLiteral("data"))).constData(), pf->pw_uid, pf->pw_gid) != 0
        || ::chmod(QFile::encodeName(path(QStringLiteral("mail"))).constData(), 0777) != 0) {
        m_error = QStringLiteral("cannot prepare the folders");
        return;
    }
    m_startTlsPort = freeLocalPort();
    m_tlsPort = freeLocalPort();
    // %4 adds an end-of-data delay only when endOfDataSleep is positive; for example, 5 yields
    // "smtpd_end_of_data_restrictions = sleep 5, permit". Only SASL-authenticated clients may
    // relay or name recipients.
    const QString main = QStringLiteral(
        "compatibility_level = 3.6\n"
        "queue_directory = %1/queue\n"
        "data_directory = %1/data\n"
        "mail_owner = postfix\n"
        "myhostname = mail.valquor.test\n"
        "mydestination =\n"
        "inet_interfaces = 127.0.0.1\n"
        "inet_protocols = ipv4\n"
        "maillog_file_prefixes = %1\n"
        "maillog_file = %1/maillog\n"
        "debug_peer_list = 127.0.0.1\n"
        "smtpd_tls_cert_file = %2\n"
        "smtpd_tls_key_file = %3\n"
        "smtpd_tls_security_level = encrypt\n"
        "smtpd_tls_auth_only = yes\n"
        "smtpd_tls_loglevel = 1\n"
        "smtpd_sasl_auth_enable = yes\n"
        "smtpd_sasl_type = dovecot\n"
        "smtpd_sasl_path = %1/dovecot/auth\n"
        "smtpd_relay_restrictions = permit_sasl_authenticated, reject\n"
        "smtpd_recipient_restrictions = permit_sasl_authenticated, reject\n"
        "%4"
        "virtual_mailbox_domains = example.org\n"
        "virtual_mailbox_base = %1/mail\n"
        "virtual_mailbox_maps = texthash:%1/etc/mailboxes\n"
        "virtual_uid_maps = static:65534\n"
        "virtual_gid_maps = static:65534\n"
        "alias_maps =\n"
        "alias_database =\n"
        "smtputf8_enable = yes\n")
        .arg(d, o.certFile, o.keyFile,
             o.endOfDataSleep > 0
                 ? QStringLiteral("smtpd_end_of_data_restrictions = sleep %1, permit\n").arg(o.endOfDataSleep)
                 : QString());
    const QString master = QStringLiteral(
        "127.0.0.1:%1 inet n - n - - smtpd\n"
        "127.0.0.1:%2 inet n - n - - smtpd -o smtpd_tls_wrappermode=yes\n"
        "cleanup unix n - n - 0 cleanup\n"
        "qmgr unix n - n 300 1 qmgr\n"
        "rewrite unix - - n - - trivial-rewrite\n"
        "bounce unix - - n - 0 bounce\n"
        "defer unix - - n - 0 bounce\n"
        "trace unix - - n - 0 bounce\n"
        "verify unix - - n - 1 verify\n"
        "proxymap unix - - n - - proxymap\n"
        "smtp unix - - n - - smtp\n"
        "error unix - - n - - error\n"
        "retry unix - - n - - error\n"
        "discard unix - - n - - discard\n"
        "virtual unix - n n - - virtual\n"
        "anvil unix - - n - 1 anvil\n"
        "scache unix - - n - 1 scache\n"
        "postlog unix-dgram n - n - 1 postlogd\n"
        "tlsmgr unix - - n 1000? 1 tlsmgr\n"
        "showq unix n - n - - showq\n"
        "flush unix n - n 1000? 0 flush\n"
        "pickup unix n - n 60 1 pickup\n")
        .arg(m_startTlsPort).arg(m_tlsPort);
    // Dovecot serves no mail protocol itself. It only answers Postfix's login checks on the socket
    // under dovecot/, which mode 0666 lets the postfix processes open.
    const QString dovecot = QStringLiteral(
        "base_dir = %1/dovecot\n"
        "state_dir = %1/dovecot\n"
        "log_path = %1/dovecot.log\n"
        "protocols =\n"
        "ssl = no\n"
        "auth_mechanisms = plain login\n"
        "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN %1/etc/users\n}\n"
        "userdb {\n  driver = static\n  args = uid=65534 gid=65534 home=%1/mail\n}\n"
        "service auth {\n  unix_listener %1/dovecot/auth {\n    mode = 0666\n  }\n}\n")
        .arg(d);
    // The mailbox map sends each recipient to a Maildir under mail/, marked by the trailing slash.
    // The login file stores the single password in plain text.
    if (!writeText(path(QStringLiteral("etc/main.cf")), main) || !writeText(path(QStringLiteral("etc/master.cf")), master)
        || !writeText(path(QStringLiteral("etc/mailboxes")),
                      QStringLiteral("friend@example.org friend/\njörg@example.org jorg/\n"))
        || !writeText(path(QStringLiteral("etc/users")), o.user + QStringLiteral(":{PLAIN}") + o.password + u'\n')
        || !writeText(path(QStringLiteral("etc/dovecot.conf")), dovecot)) {
        m_error = QStringLiteral("cannot write the configuration");
        return;
    }
    if (!run(kDovecot, {QStringLiteral("-c"), path(QStringLiteral("etc/dovecot.conf"))}))
        return;
    // Set before Postfix starts, so the destructor still stops Dovecot if Postfix fails.
    m_dovecot = true;
    if (!run(kPostfix, {QStringLiteral("-c"), path(QStringLiteral("etc")), QStringLiteral("start")}))
        return;
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms for up to 15 seconds; on timeout the maillog goes into the error message
    // to show why.
    while (!(accepts(m_startTlsPort) && accepts(m_tlsPort))) {
        if (t.elapsed() > 15000) {
            m_error = QStringLiteral("Postfix does not listen: ") + QString::fromLocal8Bit(log());
            return;
        }
        QThread::msleep(50);
    }
    m_running = true;
}

PostfixServer::~PostfixServer()
{
    // Postfix is stopped only when its master lock file exists in this folder's data directory.
    if (QFileInfo::exists(path(QStringLiteral("data/master.lock"))))
        run(kPostfix, {QStringLiteral("-c"), path(QStringLiteral("etc")), QStringLiteral("stop")});
    if (m_dovecot)
        run(kDovecot, {QStringLiteral("-c"), path(QStringLiteral("etc/dovecot.conf")), QStringLiteral("stop")});
}

QList<QByteArray> PostfixServer::messages(const QString &box) const
{
    QList<QByteArray> out;
    for (const char *sub : {"new", "cur"}) {
        // Reads both the new and cur Maildir subfolders; files that cannot be opened are skipped.
        QDirIterator it(path(QStringLiteral("mail/") + box + u'/' + QString::fromLatin1(sub)), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                out << f.readAll();
        }
    }
    return out;
}

QByteArray PostfixServer::log() const
{
    QFile f(path(QStringLiteral("maillog")));
    // Empty while no log file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
