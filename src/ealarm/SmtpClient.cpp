/*
 * Sends one e-alarm email over SMTP through a QSslSocket, driven step by step on the calling
 * thread. SendEmail first checks the settings (refusal, prepareTls) and opens a fresh connection.
 * dialogue then walks through the greeting, EHLO or HELO, an optional STARTTLS with a second EHLO,
 * the address check, the login, MAIL FROM, RCPT TO, DATA, the message text and QUIT. Each reply
 * wait (expect) pumps a local event loop through pumpOnce until takeReply finds a whole reply in
 * m_buffer, which readArrived fills. The socket's error slots record m_broken, m_tlsFailed and
 * m_sslProblems, which lineIsGone reads to end a wait early. The Mail helpers build the message
 * text and parse replies; g_sending and g_waits are shared by every client.
 */
#include "SmtpClient.h"

#include "EAlarmSettings.h"
#include "state/AlarmState.h"
#include "util/Dialogs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUuid>

#include <cstdlib>

using namespace std::chrono_literals;

namespace {

// Shared by every SmtpClient: the static setters change the bounds of all later waits, not just
// one client's.
SmtpClient::ReplyWaits g_waits;
// True for the span of one SendEmail; refusal() turns away any other send while it is set, even
// one started by an event handled while a wait pumps events.
bool g_sending = false;

const QString kCrLf = QStringLiteral("\r\n");

// A server that sends this much without ending its reply is not answering.
constexpr qsizetype kMaxReply = 64 * 1024;
// Bytes of UTF-8 per encoded-word: 60 characters of base64, so that the
// word with its "=?UTF-8?B?" and "?=" stays within 75 characters.
constexpr qsizetype kWordBytes = 45;
// The longest encoded line; put() keeps one place of it free for the soft-break "=".
constexpr int kQpLine = 76;
// Header lines: folded before 78 characters where a blank allows it, and
// never longer than the 998 octets the mail standard allows.
constexpr qsizetype kFoldAt = 78;
constexpr qsizetype kLongestHeaderLine = 998;

// True when every character is printable ASCII or a tab; any other control character, or anything
// past '~', sends the value to encoded-words in headerText.
bool isPlainHeaderText(const QString &s)
{
    for (const QChar c : s) {
        if ((c < u' ' && c != u'\t') || c > u'~')
            return false;
    }
    return true;
}

// Unlike isPlainHeaderText this lets control characters through; it only decides whether an
// address needs the server's SMTPUTF8.
bool isAscii(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Plain text folded at its blanks; a null text when a line would still
// pass the longest a header line may be.
QString foldAtBlanks(const QString &value, qsizetype used)
{
    // Tokens: a run of blanks and the word after it. A fold goes before a
    // token, so every continuation line starts with its blanks.
    QStringList tokens;
    // Example: "Disk  full now" gives the tokens "Disk", "  full" and " now"; leading blanks stay
    // with the first word.
    for (qsizetype i = 0; i < value.size();) {
        qsizetype j = i;
        while (j < value.size() && value[j] == u' ')
            ++j;
        while (j < value.size() && value[j] != u' ')
            ++j;
        tokens << value.mid(i, j - i);
        i = j;
    }
    QString out;
    qsizetype line = used;
    for (const QString &token : tokens) {
        const bool hasWord = !token.trimmed().isEmpty();
        // A fold needs four things: a token that would pass 78, something already on the line, a
        // token with a word in it (trailing blanks never open a line of their own) and earlier
        // output. So the first token always stays on the line that has "Subject: ". Example: with
        // used 9 and a first word of 65 characters, line is 74; " next" would make 79, so CR LF
        // goes first and line restarts at 5.
        if (line + token.size() > kFoldAt && line > 0 && hasWord && !out.isEmpty()) {
            out += QStringLiteral("\r\n");
            line = 0;
        }
        out += token;
        line += token.size();
        // Two octets are counted for the CR LF. A run without blanks that cannot get short enough
        // returns the null string, which headerText takes as its cue to encode; an empty value
        // also returns a null string.
        if (line + 2 > kLongestHeaderLine)
            return {};
    }
    return out;
}

// Minutes only when the span is a whole number of them: 300000 ms gives "5 min" and 90000 ms gives
// "90 s"; a span under one second shows as "1 s".
QString minutesOrSeconds(std::chrono::milliseconds span)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    if (seconds >= 60 && seconds % 60 == 0)
        return QStringLiteral("%1 min").arg(seconds / 60);
    return QStringLiteral("%1 s").arg(std::max<qint64>(seconds, 1));
}

QString notSent(const QString &what)
{
    return QStringLiteral("The e-alarm was not sent: the server refused ") + what + u'.';
}

// The user's words for what the certificate check found.
QString certificateProblem(const QSslError &e, const QString &server)
{
    // Trust-chain errors share one message; sslErrorsArrived appends Qt's own error text, so the
    // default case still names the exact reason.
    switch (e.error()) {
    case QSslError::HostNameMismatch:
        return QStringLiteral("The server's certificate is made out for another name than ") + server + u'.';
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
        return QStringLiteral("The server's certificate is not signed by an authority this computer trusts.");
    case QSslError::CertificateExpired:
        return QStringLiteral("The server's certificate has expired.");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("The server's certificate is not valid yet.");
    case QSslError::CertificateRevoked:
        return QStringLiteral("The server's certificate has been revoked.");
    default:
        return QStringLiteral("The server's certificate cannot be used.");
    }
}

} // namespace

namespace Mail {

QString dateText(const QDateTime &when)
{
    // The C locale has the English names the mail standard asks for.
    const int offset = when.offsetFromUtc() / 60;
    const int minutes = std::abs(offset);
    return QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss "))
        + (offset < 0 ? u'-' : u'+')
        + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString newMessageId(const QString &sender)
{
    static const QRegularExpression domainChars(QStringLiteral("^[A-Za-z0-9.-]+$"));
    QString domain = sender.section(u'@', -1);
    if (!sender.contains(u'@') || !domainChars.match(domain).hasMatch())
        domain = QStringLiteral("valquor.invalid");
    return u'<' + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' + domain + u'>';
}

QString headerText(const QString &value, qsizetype used)
{
    // Plain ASCII is tried first; it is encoded only when folding fails, that is when a run
    // without blanks would push a line past 998 octets.
    if (isPlainHeaderText(value)) {
        if (const QString folded = foldAtBlanks(value, used); !folded.isNull())
            return folded;
    }
    QStringList words;
    QByteArray chunk;
    // Each word is the base64 of at most 45 bytes, which is 60 characters, or 72 with the
    // delimiters.
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(chunk.toBase64()) + QStringLiteral("?=");
        chunk.clear();
    };
    // Whole characters only: a word never ends inside a UTF-8 sequence.
    for (const uint code : value.toUcs4()) {
        // One code point at a time keeps surrogate pairs together, so a character beyond the BMP
        // becomes four UTF-8 bytes as one unit. Example: "Ü" is two bytes, so 22 of them fill 44
        // bytes and the 23rd starts a new word.
        const QByteArray bytes = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1).toUtf8();
        if (chunk.size() + bytes.size() > kWordBytes)
            flush();
        chunk += bytes;
    }
    flush();
    // CR LF plus a blank makes each extra word a folded header line; decoders drop the white space
    // between adjacent encoded-words, so the text reads as one.
    return words.join(QStringLiteral("\r\n "));
}

QByteArray quotedPrintable(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    QByteArray line;
    const auto put = [&](const QByteArray &token) {
        // The break goes before a token that would pass 75 characters, so a "=XX" triple is never
        // split. Example: a line of 74 characters followed by "=C3" (77) ends at 74 with "=".
        if (line.size() + token.size() > kQpLine - 1) { // room for the soft break "="
            out += line + "=\r\n";
            line.clear();
        }
        line += token;
    };
    const auto endLine = [&] {
        // Blanks at the end of a line would be lost on the way: encode them.
        if (!line.isEmpty() && (line.back() == ' ' || line.back() == '\t')) {
            const char c = line.back();
            line.chop(1);
            put(QByteArray("=") + hex[uchar(c) >> 4] + hex[uchar(c) & 15]);
        }
        out += line;
        line.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c == '\r' || c == '\n') {
            // CR LF, a bare CR and a bare LF each become one hard CR LF; the LF of a CR LF pair is
            // skipped so that it is not counted twice.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            endLine();
            out += "\r\n";
            continue;
        }
        // '=' is always encoded because it starts an escape; blanks and tabs pass as they are
        // inside a line.
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t')
            put(QByteArray(1, char(c)));
        else
            put(QByteArray("=") + hex[c >> 4] + hex[c & 15]);
    }
    // No CR LF is added here, so the output ends with a line end only if the input did.
    endLine();
    return out;
}

QString messageText(const QString &date, const QString &sender, const QString &to, const QString &subject,
                    const QString &body, const QString &messageId)
{
    // value() gives an empty string for a missing part, so a version without a dot yields a header
    // ending in ".".
    const QStringList version = QStringLiteral(VALQUOR_VERSION).split(u'.');
    QStringList lines;
    // The From display name is the local part of the address, encoded with 6 for "From: ".
    lines << QStringLiteral("Date: ") + date
          << QStringLiteral("Message-ID: ") + (messageId.isEmpty() ? newMessageId(sender) : messageId)
          << QStringLiteral("From: ") + headerText(sender.section(u'@', 0, 0), 6) + QStringLiteral(" <") + sender + u'>'
          << QStringLiteral("X-mailer: Drelmak Valquor Version ") + version.value(0) + u'.' + version.value(1)
          << QStringLiteral("X-Accept-Language: en")
          << QStringLiteral("MIME-Version: 1.0")
          << QStringLiteral("To: ") + to
          << QStringLiteral("Subject: ") + headerText(subject, 9)
          << QStringLiteral("Content-Type: text/html;")
          << QStringLiteral("\tcharset=\"UTF-8\"")
          << QStringLiteral("Content-Transfer-Encoding: quoted-printable")
          << QString();
    // After quoted-printable the body is pure ASCII, so fromLatin1 loses nothing, and splitting on
    // CR LF gives its lines.
    const QString encoded = QString::fromLatin1(quotedPrintable(body.toUtf8()));
    for (QString line : encoded.split(kCrLf)) {
        // Dot-stuffing: the server removes one leading dot, so ".x" goes out as "..x" and a body
        // line "." cannot end DATA early.
        if (line.startsWith(u'.'))
            line.prepend(u'.');
        lines << line;
    }
    // The lone "." is joined by CR LF; the CR LF that Replay appends completes the end-of-data
    // line.
    lines << QStringLiteral(".");
    return lines.join(kCrLf);
}

namespace {

QString htmlDocument(const QStringList &paragraphs)
{
    QString html = QStringLiteral("<html><body>\r\n");
    for (const QString &p : paragraphs) {
        // Every kind of line end becomes LF before the split. Each line is escaped on its own, so
        // text can never open markup, and the lines are joined with <br>. An empty paragraph gives
        // "<p></p>".
        const QStringList lines = QString(p).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                      .replace(u'\r', u'\n').split(u'\n');
        QStringList escaped;
        for (const QString &line : lines)
            escaped << line.toHtmlEscaped();
        html += QStringLiteral("<p>") + escaped.join(QStringLiteral("<br>\r\n")) + QStringLiteral("</p>\r\n");
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

QString htmlBody(const QString &text)
{
    return htmlDocument({text});
}

QString dispatchBody(const QString &body, const QString &alarmText)
{
    // The body followed by ':' is the first paragraph, and each string that firedAlarms returns
    // becomes a paragraph of its own after it.
    return htmlDocument(QStringList{body + u':'} + firedAlarms(alarmText));
}

std::optional<Reply> takeReply(QByteArray &buffer)
{
    Reply reply;
    qsizetype from = 0;
    for (;;) {
        // A Reply is rebuilt on every call, and the buffer is only cut once the last line is
        // complete. An unfinished reply leaves the buffer exactly as it was for the next try.
        const qsizetype eol = buffer.indexOf('\n', from);
        if (eol < 0)
            return std::nullopt;
        QByteArray line = buffer.mid(from, eol - from);
        if (line.endsWith('\r'))
            line.chop(1);
        from = eol + 1;
        reply.lines << QString::fromUtf8(line.mid(4));
        // A line shorter than four characters, or with anything but '-' at index 3, ends the
        // reply, and the code is read from that last line alone. Example: "250-a\r\n250 b\r\n"
        // gives code "250", lines "a" and "b", and raw with both lines.
        const bool continued = line.size() >= 4 && line[3] == '-';
        if (!continued) {
            reply.code = QString::fromUtf8(line.left(3));
            reply.raw = buffer.left(from);
            buffer.remove(0, from);
            return reply;
        }
    }
}

Capabilities capabilities(const QStringList &ehloLines)
{
    Capabilities caps;
    // Index 0 is the greeting line. Keywords are upper-cased, so "starttls" matches as well.
    for (qsizetype i = 1; i < ehloLines.size(); ++i) {
        QStringList words = ehloLines[i].toUpper().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString keyword = words.takeFirst();
        if (keyword == u"STARTTLS") {
            caps.startTls = true;
        } else if (keyword == u"SMTPUTF8") {
            caps.smtpUtf8 = true;
        } else if (keyword == u"AUTH" || keyword.startsWith(QStringLiteral("AUTH="))) {
            // Older servers write "AUTH=LOGIN PLAIN".
            if (keyword.size() > 5)
                words.prepend(keyword.mid(5));
            for (const QString &m : std::as_const(words)) {
                if (!caps.auth.contains(m))
                    caps.auth << m;
            }
        }
    }
    return caps;
}

QString loginMechanism(const Capabilities &caps)
{
    // PLAIN wins over LOGIN whatever order the server lists them in; any other mechanism leaves
    // the result empty.
    for (const char *m : {"PLAIN", "LOGIN"}) {
        if (caps.auth.contains(QLatin1String(m)))
            return QLatin1String(m);
    }
    return {};
}

QString greetingName(const QString &hostName, const QHostAddress &localAddress)
{
    // At most 253 characters, at least one dot, labels of up to 63 characters, and a last label
    // that starts with a letter. A single-label name such as "mypc" fails and falls through to an
    // address literal.
    static const QRegularExpression fqdn(QStringLiteral(
        "^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)+[A-Za-z]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (fqdn.match(hostName).hasMatch())
        return hostName;
    bool mapped = false;
    // The ok flag is true for a plain IPv4 address and for an IPv4-mapped IPv6 address, so both
    // are greeted in the IPv4 form.
    const quint32 v4 = localAddress.toIPv4Address(&mapped);
    if (mapped)
        return u'[' + QHostAddress(v4).toString() + u']';
    if (localAddress.protocol() == QAbstractSocket::IPv6Protocol) {
        QHostAddress plain = localAddress;
        // A scope such as "%eth0" has no place in an address literal.
        plain.setScopeId(QString());
        return QStringLiteral("[IPv6:") + plain.toString() + u']';
    }
    // Reached when the local address is neither IPv4 nor IPv6, for example a null address.
    return QStringLiteral("[127.0.0.1]");
}

} // namespace Mail

SmtpClient::SmtpClient(QObject *parent)
    : QObject(parent)
    , m_socket(new QSslSocket(this))
{
    m_socket->setObjectName(QStringLiteral("smtp"));
    connect(m_socket, &QSslSocket::readyRead, this, &SmtpClient::readArrived);
    connect(m_socket, &QSslSocket::errorOccurred, this, &SmtpClient::errorArrived);
    connect(m_socket, &QSslSocket::sslErrors, this, &SmtpClient::sslErrorsArrived);
}

SmtpClient::~SmtpClient() = default;

QTcpSocket *SmtpClient::socket() const { return m_socket; }
SmtpClient::ReplyWaits SmtpClient::replyWaits() { return g_waits; }
void SmtpClient::setReplyWaits(const ReplyWaits &waits) { g_waits = waits; }
void SmtpClient::setReplyWait(std::chrono::milliseconds wait) { g_waits = {wait, wait, wait}; }
bool SmtpClient::sending() { return g_sending; }

QString SmtpClient::hostName()
{
    return QHostInfo::localHostName();
}

void SmtpClient::readArrived()
{
    // Bytes are only collected here; expect parses them, so a reply that arrives in several pieces
    // is joined.
    m_buffer += m_socket->readAll();
}

void SmtpClient::errorArrived()
{
    // Once QUIT is out the dialogue is over, whatever becomes of the line.
    if (m_quitSent)
        return;
    // Handshake failures are kept apart from m_broken, so SendEmail shows tlsFailed's explanation
    // rather than emitting socketError.
    switch (m_socket->error()) {
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        m_tlsFailed = true;
        return;
    default:
        break;
    }
    // Only the first error text is kept; later errors from the same breakdown would hide the
    // cause.
    if (m_broken.isEmpty())
        m_broken = m_socket->errorString();
}

void SmtpClient::sslErrorsArrived()
{
    // Never ignored: the handshake fails after this and the send stops.
    for (const QSslError &e : m_socket->sslHandshakeErrors()) {
        // The same problem can be reported more than once, so each line is kept only once;
        // tlsFailed shows them after the dialogue.
        const QString line = certificateProblem(e, Servername) + QStringLiteral(" (") + e.errorString() + u')';
        if (!m_sslProblems.contains(line))
            m_sslProblems << line;
    }
}

QString SmtpClient::refusal() const
{
    // The busy check comes first, so a send already running is reported before any problem with
    // the settings.
    if (g_sending)
        return QStringLiteral("An e-alarm is being sent. Please wait until it is done.");
    if (holdsLineBreak(EmailTo) || holdsLineBreak(EmailSubject) || holdsLineBreak(mailtext))
        return QStringLiteral("The e-alarm could not be send. The address or the subject holds a line break.");
    if (!portInRange(Serverport))
        return kPortOutOfRange;
    // Compared after trimming and lowering case, so " STARTTLS " counts as starttls; empty and
    // "none" both mean plain.
    const QString security = Security.trimmed().toLower();
    if ((security.isEmpty() || security == u"none") && !User.isEmpty())
        return QStringLiteral("The e-alarm could not be send. Valquor never sends a password unencrypted: choose "
                              "STARTTLS or SSL/TLS as the SMTP security in Setup E-Alarm (or empty the user name "
                              "for a server without login).");
    if (!security.isEmpty() && security != u"none" && security != u"starttls" && security != u"tls")
        return QStringLiteral("The e-alarm could not be send. The SMTP security setting must be none, starttls or tls.");
    if (!security.isEmpty() && security != u"none" && !QSslSocket::supportsSsl())
        return QStringLiteral("The e-alarm could not be send. This computer has no TLS library (OpenSSL) for a secure connection.");
    return {};
}

bool SmtpClient::prepareTls(QString *why)
{
    const QString security = Security.trimmed().toLower();
    // Set on every call, plain included, because SendEmail and dialogue choose the connect call
    // and the STARTTLS step by m_mode.
    m_mode = security == u"starttls" ? Mode::StartTls : security == u"tls" ? Mode::Tls : Mode::Plain;
    if (m_mode == Mode::Plain)
        return true;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!CaFile.trimmed().isEmpty()) {
        // A file that cannot be read, or holds no PEM certificate, stops the send here rather than
        // falling back to the system store alone.
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(CaFile.trimmed(), QSsl::Pem);
        if (extra.isEmpty()) {
            *why = QStringLiteral("The e-alarm could not be send. The certificate authority file holds no "
                                  "certificate that can be read: ")
                + CaFile.trimmed();
            return false;
        }
        // Setting authorities replaces the system's: keep both.
        conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    }
    m_socket->setSslConfiguration(conf);
    return true;
}

bool SmtpClient::SendEmail()
{
    QString why = refusal();
    // prepareTls runs only when refusal found nothing; both report through why, and nothing has
    // gone out yet when either fails.
    if (why.isEmpty())
        prepareTls(&why);
    if (!why.isEmpty()) {
        MsgBox(why, MsgIcon::Critical);
        return false;
    }
    g_sending = true;
    // Clears g_sending on every return path below, the early socketError return included.
    struct Done
    {
        ~Done() { g_sending = false; }
    } done;
    // Per-send state is reset so that a failure recorded during an earlier send does not end this
    // one.
    m_quitSent = false;
    m_tlsFailed = false;
    m_broken.clear();
    m_sslProblems.clear();

    // 1: a fresh connection for every message.
    m_socket->abort();
    m_buffer.clear();
    Response.clear();
    const auto port = quint16(portNumber(Serverport));
    if (m_mode == Mode::Tls)
        m_socket->connectToHostEncrypted(Servername, port);
    else
        m_socket->connectToHost(Servername, port);
    // 2
    emit busyChanged(true);
    const bool delivered = dialogue();
    // Reported after the dialogue, so the TLS explanation is shown only once, whichever wait saw
    // the failure.
    if (m_tlsFailed)
        tlsFailed();
    // 10
    m_socket->abort();
    emit busyChanged(false);
    emit statusChanged(QStringLiteral("Status : Ide"));
    // A local copy, so nothing of the client is touched after the emit even if the handler
    // destroys it.
    if (const QString broken = m_broken; !broken.isEmpty()) {
        // Last: the handler may close the window that owns this client.
        emit socketError(broken);
        return false;
    }
    return delivered;
}

// Steps 3 to 9. A refusal ends the dialogue with QUIT, a time-out with QUIT
// sent without waiting, a broken line at once: a command never goes out
// after a reply that did not come, and no message text goes out without
// the server's 354.
bool SmtpClient::dialogue()
{
    const auto stop = [this](Wait w) {
        endDialogue(w);
        return false;
    };
    // 3
    Wait w = WaitFor(QStringLiteral("220"), notSent(QStringLiteral("the connection (greeting)")));
    if (w != Wait::Ok)
        return stop(w);
    emit statusChanged(QStringLiteral("Status: Connecting to ") + Servername);
    // In TLS mode the greeting can only arrive after the handshake, so the connection is already
    // encrypted here.
    if (m_socket->isEncrypted())
        emit statusChanged(QStringLiteral("Status: Secure connection to ") + Servername);
    // 4
    Hello h = hello();
    if (h.wait != Wait::Ok)
        return stop(h.wait);
    if (m_mode == Mode::StartTls) {
        if (!startTls(h.caps))
            return false;
        // A new EHLO after the handshake: only the capabilities offered over the secured line are
        // used.
        h = hello();
        if (h.wait != Wait::Ok)
            return stop(h.wait);
    }
    bool utf8 = false;
    if (!addressesFit(h.caps, &utf8))
        return false;
    // refusal() has already made sure a login never happens on a plain connection.
    if (!User.isEmpty() && !login(h.caps))
        return false;
    emit statusChanged(QStringLiteral("Status: Sending mail message"));
    // 5
    Replay(QStringLiteral("MAIL FROM:<") + mailtext + u'>' + (utf8 ? QStringLiteral(" SMTPUTF8") : QString()));
    w = WaitFor(QStringLiteral("250"), notSent(QStringLiteral("the sender address (MAIL FROM)")));
    if (w != Wait::Ok)
        return stop(w);
    // 6
    Replay(QStringLiteral("RCPT TO:<") + EmailTo + u'>');
    w = WaitFor(QStringLiteral("250"), notSent(QStringLiteral("the recipient address (RCPT TO)")));
    if (w != Wait::Ok)
        return stop(w);
    // 7: the text goes out only when the server is ready for it.
    Replay(QStringLiteral("DATA"));
    w = WaitFor(QStringLiteral("354"), notSent(QStringLiteral("to take the message (DATA)")), g_waits.dataStart);
    if (w != Wait::Ok)
        return stop(w);
    // 8
    Replay(EmailMessage);
    w = WaitFor(QStringLiteral("250"), notSent(QStringLiteral("the message text")), g_waits.dataEnd);
    if (w != Wait::Ok)
        return stop(w);
    emit statusChanged(QStringLiteral("Status: mail message sent"));
    // 9
    closeDialogue();
    return true;
}

bool SmtpClient::addressesFit(const Mail::Capabilities &caps, bool *utf8)
{
    QStringList beyond;
    for (const QString &address : {mailtext, EmailTo})
        if (!isAscii(address))
            beyond << address;
    *utf8 = !beyond.isEmpty();
    if (beyond.isEmpty() || caps.smtpUtf8)
        return true;
    fail(QStringLiteral("The e-alarm was not sent: the address ") + beyond.join(QStringLiteral(" and "))
         + QStringLiteral(" holds letters beyond ASCII, and the server ") + Servername
         + QStringLiteral(" does not take such addresses (it does not offer SMTPUTF8)."));
    // A refusal of our own still ends politely with QUIT and a wait for 221.
    closeDialogue();
    return false;
}

void SmtpClient::endDialogue(Wait wait)
{
    // Called only after a wait that was not Ok; on a broken line no QUIT is sent.
    if (wait == Wait::TimedOut)
        closeDialogue(false);
    else if (wait != Wait::Broken)
        closeDialogue();
}

SmtpClient::Hello SmtpClient::hello()
{
    const QString name = Mail::greetingName(hostName(), m_socket->localAddress());
    const QString step = notSent(QStringLiteral("the greeting of this computer (HELO)"));
    Hello h;
    Replay(QStringLiteral("EHLO ") + name);
    // expect rather than WaitFor, so that a refused EHLO can be retried with HELO before any
    // message is shown.
    h.wait = expect(QStringLiteral("250"), g_waits.command);
    if (h.wait == Wait::Ok) {
        h.caps = Mail::capabilities(m_reply.lines);
        return h;
    }
    // A server from before EHLO refuses it as an unknown command.
    if (h.wait != Wait::Refused || !Response.startsWith(u'5')) {
        report(h.wait, QStringLiteral("250"), step);
        return h;
    }
    // HELO leaves the capabilities empty, so a later STARTTLS or login stops with its own message.
    Replay(QStringLiteral("HELO ") + name);
    h.wait = WaitFor(QStringLiteral("250"), step);
    return h;
}

bool SmtpClient::startTls(const Mail::Capabilities &caps)
{
    if (!caps.startTls) {
        fail(QStringLiteral("The e-alarm was not sent: the server ") + Servername
             + QStringLiteral(" does not offer STARTTLS, so the connection cannot be secured. "
                              "Check the SMTP security setting and the port."));
        closeDialogue();
        return false;
    }
    Replay(QStringLiteral("STARTTLS"));
    const Wait w = WaitFor(QStringLiteral("220"), notSent(QStringLiteral("to start TLS (STARTTLS)")));
    if (w != Wait::Ok) {
        endDialogue(w);
        return false;
    }
    // Whatever came before the handshake must not count as an answer after it.
    m_buffer.clear();
    m_socket->startClientEncryption();
    // A failed handshake sends no QUIT; m_tlsFailed or m_broken make SendEmail tell the user.
    if (!waitEncrypted())
        return false;
    emit statusChanged(QStringLiteral("Status: Secure connection to ") + Servername);
    return true;
}

bool SmtpClient::waitEncrypted()
{
    QElapsedTimer started;
    started.start();
    // The handshake gets the command bound; the +1 in the pump wakes just past the deadline.
    const qint64 bound = g_waits.command.count();
    while (!m_socket->isEncrypted()) {
        if (lineIsGone())
            return false;
        if (started.elapsed() > bound) {
            MsgBox(QStringLiteral("SMTP error, timed out"), MsgIcon::Critical);
            return false;
        }
        pumpOnce(bound - started.elapsed() + 1);
    }
    return true;
}

bool SmtpClient::login(const Mail::Capabilities &caps)
{
    if (caps.auth.isEmpty()) {
        fail(QStringLiteral("The e-alarm was not sent: the server ") + Servername
             + QStringLiteral(" offers no login (AUTH), but a user name is set."));
        closeDialogue();
        return false;
    }
    const QString mechanism = Mail::loginMechanism(caps);
    if (mechanism.isEmpty()) {
        fail(QStringLiteral("The e-alarm was not sent: the server ") + Servername
             + QStringLiteral(" offers no login method Valquor can use (it offers ") + caps.auth.join(u' ')
             + QStringLiteral("; Valquor logs in with PLAIN or LOGIN)."));
        closeDialogue();
        return false;
    }
    const auto base64 = [](const QString &s) { return QString::fromLatin1(s.toUtf8().toBase64()); };
    QString code = QStringLiteral("235");
    Wait w;
    if (mechanism == u"PLAIN") {
        // An empty authorisation identity, then NUL, user, NUL, password, all as UTF-8 in base64.
        Replay(QStringLiteral("AUTH PLAIN ") + base64(u'\0' + User + u'\0' + Password));
        w = expect(code, g_waits.command);
    } else {
        // LOGIN wants 334 after AUTH LOGIN and after the user name, and 235 after the password;
        // code follows the step, so report names the code that was expected where the step failed.
        code = QStringLiteral("334");
        Replay(QStringLiteral("AUTH LOGIN"));
        w = expect(code, g_waits.command);
        if (w == Wait::Ok) {
            Replay(base64(User));
            w = expect(code, g_waits.command);
        }
        if (w == Wait::Ok) {
            code = QStringLiteral("235");
            Replay(base64(Password));
            w = expect(code, g_waits.command);
        }
    }
    if (w == Wait::Ok) {
        emit statusChanged(QStringLiteral("Status: Logged in as ") + User);
        return true;
    }
    // 535 gets its own message because it means bad credentials; any other failure gets the
    // generic report.
    if (w == Wait::Refused && Response.startsWith(QStringLiteral("535")))
        fail(QStringLiteral("The e-alarm was not sent: the server refused the login of ") + User
             + QStringLiteral(". The user name or the password is wrong (many providers want an app "
                              "password here). The server answered: ")
             + Response.trimmed());
    else
        report(w, code, notSent(QStringLiteral("the login (AUTH)")));
    endDialogue(w);
    return false;
}

void SmtpClient::fail(const QString &text)
{
    MsgBox(text, MsgIcon::Critical);
}

void SmtpClient::tlsFailed()
{
    // Without a certificate problem the usual cause is a port that speaks
    // the other way of starting TLS.
    const QString what = m_sslProblems.isEmpty()
        ? m_socket->errorString() + kCrLf
            + QStringLiteral("Check the SMTP security setting and the port: port 465 speaks TLS from the first "
                             "byte, ports 587 and 25 start plain and use STARTTLS.")
        : m_sslProblems.join(kCrLf);
    fail(QStringLiteral("The e-alarm was not sent: the secure connection to ") + Servername
         + QStringLiteral(" failed.") + kCrLf + what);
}

void SmtpClient::closeDialogue(bool waitForGoodbye)
{
    // Set first: from now on errorArrived ignores errors and lineIsGone records no broken line, so
    // a server hanging up after QUIT is not reported.
    m_quitSent = true;
    Replay(QStringLiteral("QUIT"));
    emit statusChanged(QStringLiteral("Status: Closing connection."));
    if (waitForGoodbye) {
        // No step is given, so a missing or wrong 221 still shows report's message, without a step
        // line.
        WaitFor(QStringLiteral("221"));
    } else {
        // A server late with one answer is not waited for again.
        m_socket->flush();
        // At most 100 ms to get QUIT onto the line before SendEmail aborts the socket.
        m_socket->waitForBytesWritten(100);
    }
}

void SmtpClient::pumpOnce(qint64 remainingMs)
{
    // A fresh loop for each pump. It quits on data, an error, encryption, a disconnect or the
    // deadline, and the connections go with the loop. Other events of the program are handled
    // while it runs.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Wake after the arrival has been stored (connected after readArrived).
    connect(m_socket, &QSslSocket::readyRead, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(m_socket, &QSslSocket::errorOccurred, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(m_socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(m_socket, &QSslSocket::disconnected, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // At least 1 ms, so the timer never starts at zero or below.
    deadline.start(int(std::max<qint64>(1, remainingMs)));
    loop.exec();
}

bool SmtpClient::lineIsGone()
{
    // Recorded failures come first: a TLS failure can leave the socket still in a connected state.
    if (m_tlsFailed || !m_broken.isEmpty())
        return true;
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return false;
    // Closed without an error event: still a broken line the user hears of.
    if (!m_quitSent)
        m_broken = m_socket->errorString();
    return true;
}

SmtpClient::Wait SmtpClient::expect(const QString &code, std::chrono::milliseconds wait)
{
    QElapsedTimer started;
    started.start();
    // Kept for report's time-out text.
    m_bound = wait;
    const qint64 bound = wait.count();
    const qint64 showAfter = kShowWaitAfter.count();
    qint64 shown = 0; // whole seconds of waiting shown so far
    for (;;) {
        if (std::optional<Mail::Reply> reply = Mail::takeReply(m_buffer)) {
            // Set before the check so that report can show the reply that was refused.
            Response = QString::fromUtf8(reply->raw);
            // The class of the reply decides (2 done, 3 go on), as the mail
            // standard wants: "251 will forward" accepts a recipient.
            static const QRegularExpression threeDigits(QStringLiteral("^[2-5][0-9][0-9]$"));
            // Only the first digit counts, and only for 2xx to 5xx codes. Example: expecting
            // "250", a "251" is Ok and a "354" is Refused; a malformed code such as "25" is
            // Refused.
            if (!threeDigits.match(reply->code).hasMatch() || reply->code[0] != code[0])
                return Wait::Refused;
            m_reply = *reply;
            Response.clear();
            return Wait::Ok;
        }
        // A buffer over 64 KiB without a complete reply is treated as a refusal; its first 200
        // bytes are kept for the message.
        if (m_buffer.size() > kMaxReply) {
            Response = QString::fromUtf8(m_buffer.left(200));
            m_buffer.clear();
            return Wait::Refused;
        }
        if (lineIsGone())
            return Wait::Broken;
        const qint64 elapsed = started.elapsed();
        if (elapsed > bound)
            return Wait::TimedOut;
        // After the first second the status updates once for each whole second waited.
        if (elapsed >= showAfter && elapsed / 1000 != shown) {
            shown = elapsed / 1000;
            emit statusChanged(QStringLiteral("Status: Waiting for the answer of %1: %2 of at most %3")
                                   .arg(Servername, minutesOrSeconds(std::chrono::milliseconds(elapsed)),
                                        minutesOrSeconds(wait)));
        }
        // Wake each second while the wait is shown.
        const qint64 nextShow = elapsed < showAfter ? showAfter : (elapsed / 1000 + 1) * 1000;
        pumpOnce(std::min(bound, nextShow) - elapsed + 1);
    }
}

void SmtpClient::report(Wait wait, const QString &code, const QString &step)
{
    // Ok and Broken give no message: a broken line is told through socketError or tlsFailed.
    if (wait == Wait::TimedOut)
        MsgBox(QStringLiteral("SMTP error, timed out") + kCrLf + QStringLiteral("The e-alarm was not sent: the server ")
                   + Servername + QStringLiteral(" did not answer within ") + minutesOrSeconds(m_bound) + u'.',
               MsgIcon::Critical);
    if (wait == Wait::Refused)
        MsgBox(QStringLiteral("SMTP service error, impromper response code. Code should have been: ") + code
                   + QStringLiteral(" Code recieved: ") + Response.trimmed() + (step.isEmpty() ? QString() : kCrLf + step),
               MsgIcon::Information);
}

SmtpClient::Wait SmtpClient::WaitFor(const QString &ResponseCode, const QString &step,
                                     std::optional<std::chrono::milliseconds> bound)
{
    // Without a bound the command wait applies; the message comes right after the wait ends.
    const Wait w = expect(ResponseCode, bound.value_or(g_waits.command));
    report(w, ResponseCode, step);
    return w;
}

void SmtpClient::Replay(const QString &StrBuff)
{
    // On a line that is no longer connected the command is dropped without a word; the next wait
    // then sees the broken line.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write((StrBuff + kCrLf).toUtf8());
}
