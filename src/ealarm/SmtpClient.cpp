#include "SmtpClient.h"

#include "EAlarmSettings.h"
#include "util/Dialogs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QLocale>
#include <QTcpSocket>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

std::chrono::milliseconds g_replyWait = 50s;
bool g_sending = false;

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

namespace Mail {

QString dateText(const QDateTime &when)
{
    const QLocale locale;
    const QDate d = when.date();
    return locale.dayName(d.dayOfWeek(), QLocale::ShortFormat) + QStringLiteral(", ")
        + QStringLiteral("%1 ").arg(d.day(), 2, 10, QChar(u'0'))
        + locale.monthName(d.month(), QLocale::ShortFormat) + u' '
        + QString::number(d.year()).rightJustified(4, u'0') + u' '
        + when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  +0200");
}

QString messageText(const QString &date, const QString &sender, const QString &to,
                    const QString &subject, const QString &body)
{
    const QStringList version = QStringLiteral(VALQUOR_VERSION).split(u'.');
    QStringList lines;
    lines << QStringLiteral("Date: ") + date
          << QStringLiteral("From: ") + sender.section(u'@', 0, 0) + QStringLiteral(" <") + sender + u'>'
          << QStringLiteral("X-mailer: Drelmak Valquor Version ") + version.value(0) + u'.' + version.value(1)
          << QStringLiteral("X-Accept-Language: en")
          << QStringLiteral("MIME-Version: 1.0")
          << QStringLiteral("To: ") + to
          << QStringLiteral("Subject: ") + subject
          << QStringLiteral("Content-Type: text/html;")
          << QStringLiteral("\tcharset=\"iso-8859-1\"")
          << QStringLiteral("Content-Transfer-Encoding: 7bit")
          << QString();
    QString normal = body;
    normal.replace(kCrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    for (QString line : normal.split(u'\n')) {
        if (line.startsWith(u'.'))
            line.prepend(u'.');
        lines << line;
    }
    lines << QStringLiteral(".");
    return lines.join(kCrLf);
}

QString dispatchBody(const QString &body, const QString &alarmText)
{
    return body + QStringLiteral(":") + QStringLiteral("</p>") + alarmText;
}

} // namespace Mail

SmtpClient::SmtpClient(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    m_socket->setObjectName(QStringLiteral("smtp"));
    connect(m_socket, &QTcpSocket::readyRead, this, &SmtpClient::readArrived);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &SmtpClient::errorArrived);
}

SmtpClient::~SmtpClient() = default;

std::chrono::milliseconds SmtpClient::replyWait() { return g_replyWait; }
void SmtpClient::setReplyWait(std::chrono::milliseconds wait) { g_replyWait = wait; }
bool SmtpClient::sending() { return g_sending; }

QString SmtpClient::hostName()
{
    return QHostInfo::localHostName();
}

void SmtpClient::readArrived()
{
    Response = QString::fromLocal8Bit(m_socket->readAll());
}

void SmtpClient::errorArrived()
{
    // The server closing the line after QUIT is the normal end, not a fault.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError && m_quitSent)
        return;
    const QString description = m_socket->errorString();
    m_socket->abort();
    emit socketError(description);
}

QString SmtpClient::refusal() const
{
    if (g_sending)
        return QStringLiteral("An e-alarm is being sent. Please wait until it is done.");
    if (holdsLineBreak(EmailTo) || holdsLineBreak(EmailSubject) || holdsLineBreak(mailtext))
        return QStringLiteral("The e-alarm could not be send. The address or the subject holds a line break.");
    if (!portInRange(Serverport))
        return kPortOutOfRange;
    return {};
}

bool SmtpClient::SendEmail()
{
    if (const QString why = refusal(); !why.isEmpty()) {
        MsgBox(why, MsgIcon::Critical);
        return false;
    }
    g_sending = true;
    struct Done
    {
        ~Done() { g_sending = false; }
    } done;
    m_quitSent = false;

    // 1: a fresh connection for every message.
    m_socket->abort();
    Response.clear();
    m_socket->connectToHost(Servername, quint16(portNumber(Serverport)));
    // 2
    emit busyChanged(true);
    // 3: each status tells what the server has answered so far.
    WaitFor(QStringLiteral("220"));
    emit statusChanged(QStringLiteral("Status: Connecting to ") + Servername);
    // 4
    Replay(QStringLiteral("HELO ") + hostName());
    WaitFor(QStringLiteral("250"));
    emit statusChanged(QStringLiteral("Status: Sending mail message"));
    // 5
    Replay(QStringLiteral("mail FROM: ") + mailtext);
    WaitFor(QStringLiteral("250"));
    // 6
    Replay(QStringLiteral("RCPT TO: ") + EmailTo);
    WaitFor(QStringLiteral("250"));
    // 7
    Replay(QStringLiteral("DATA"));
    WaitFor(QStringLiteral("354"));
    // 8
    Replay(EmailMessage);
    WaitFor(QStringLiteral("250"));
    emit statusChanged(QStringLiteral("Status: mail message sent"));
    // 9
    m_quitSent = true;
    Replay(QStringLiteral("QUIT"));
    emit statusChanged(QStringLiteral("Status: Closing connection."));
    // 10
    WaitFor(QStringLiteral("221"));
    m_socket->abort();
    emit busyChanged(false);
    emit statusChanged(QStringLiteral("Status : Ide"));
    return true;
}

void SmtpClient::pumpOnce(qint64 remainingMs)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Wake after the arrival has been stored (connected after readArrived).
    connect(m_socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(m_socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    deadline.start(int(std::max<qint64>(1, remainingMs)));
    loop.exec();
}

void SmtpClient::WaitFor(const QString &ResponseCode)
{
    QElapsedTimer started;
    started.start();
    const qint64 bound = g_replyWait.count();
    while (Response.isEmpty()) {
        if (started.elapsed() > bound) {
            MsgBox(QStringLiteral("SMTP error, timed out"), MsgIcon::Critical);
            return;
        }
        pumpOnce(bound - started.elapsed() + 1);
    }
    while (Response.left(3) != ResponseCode) {
        if (started.elapsed() > bound) {
            MsgBox(QStringLiteral("SMTP service error, impromper response code. Code should have been: ")
                       + ResponseCode + QStringLiteral(" Code recieved: ") + Response,
                   MsgIcon::Information);
            return;
        }
        pumpOnce(bound - started.elapsed() + 1);
    }
    Response.clear();
}

void SmtpClient::Replay(const QString &StrBuff)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write((StrBuff + kCrLf).toLocal8Bit());
}
