// The SMTP client's reply reading: whatever the server sends, the replies
// taken off the buffer are exactly its complete replies in order, what stays
// is an unfinished one, and the capability reading of each reply keeps to
// its rules.
#include "FuzzFolder.h"

#include "ealarm/SmtpClient.h"

#include <cstdlib>

namespace {

bool isContinuation(const QByteArray &line)
{
    return line.size() >= 4 && line[3] == '-';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApp();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray buffer = input;
    QByteArray taken;
    while (std::optional<Mail::Reply> reply = Mail::takeReply(buffer)) {
        // A reply is whole lines, its last line is not a continuation, and
        // nothing is lost or invented on the way.
        if (!reply->raw.endsWith('\n') || reply->lines.isEmpty())
            std::abort();
        QList<QByteArray> lines = reply->raw.split('\n');
        lines.removeLast();
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        if (lines.size() != reply->lines.size() || isContinuation(lines.last())
            || reply->code != QString::fromUtf8(lines.last().left(3)))
            std::abort();
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (!isContinuation(lines[i]))
                std::abort();
        }
        taken += reply->raw;

        const Mail::Capabilities caps = Mail::capabilities(reply->lines);
        for (const QString &m : caps.auth) {
            if (m.isEmpty() || m.contains(u' ') || m != m.toUpper() || caps.auth.count(m) != 1)
                std::abort();
        }
        const QString mechanism = Mail::loginMechanism(caps);
        if (!mechanism.isEmpty() && !caps.auth.contains(mechanism))
            std::abort();
        if (mechanism.isEmpty() && (caps.auth.contains(QStringLiteral("PLAIN")) || caps.auth.contains(QStringLiteral("LOGIN"))))
            std::abort();
    }
    if (taken + buffer != input)
        std::abort();
    // What stays is an unfinished reply: every whole line in it continues.
    QList<QByteArray> rest = buffer.split('\n');
    rest.removeLast();
    for (QByteArray &line : rest) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!isContinuation(line))
            std::abort();
    }
    return 0;
}
