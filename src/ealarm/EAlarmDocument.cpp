#include "EAlarmDocument.h"

#include "util/AppFolder.h"
#include "util/TextFile.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kEndMark(0x19);
constexpr qsizetype kMaxText = 32767;

// The text after marker up to the first CR LF that follows it.
bool field(const QString &text, const QString &marker, QString *value)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return false;
    const qsizetype from = at + marker.size();
    const qsizetype end = text.indexOf(kCrLf, at);
    if (end < from)
        return false;
    *value = text.mid(from, end - from);
    return true;
}

} // namespace

QString EAlarmDocument::toText() const
{
    const QStringList v = QStringLiteral(VALQUOR_VERSION).split(u'.');
    return QStringLiteral("[Drelmak's Valquor version ") + v.value(0) + u'.' + v.value(1) + u'.' + v.value(2)
        + QStringLiteral(".Do not edit below this line]") + kCrLf
        + QStringLiteral("[mailTO]") + mailTO + kCrLf
        + QStringLiteral("[mailFrom]") + mailFrom + kCrLf
        + QStringLiteral("[SUBJECT]") + SUBJECT + kCrLf
        + QStringLiteral("[mailDATA]") + mailDATA + kEndMark + kCrLf;
}

bool EAlarmDocument::fromText(const QString &text, EAlarmDocument *doc)
{
    if (text.size() > kMaxText)
        return false;
    EAlarmDocument d;
    if (!field(text, QStringLiteral("[mailTO]"), &d.mailTO)
        || !field(text, QStringLiteral("[mailFrom]"), &d.mailFrom)
        || !field(text, QStringLiteral("[SUBJECT]"), &d.SUBJECT))
        return false;
    const QString dataMarker = QStringLiteral("[mailDATA]");
    const qsizetype at = text.indexOf(dataMarker);
    if (at < 0)
        return false;
    const qsizetype from = at + dataMarker.size();
    const qsizetype end = text.indexOf(kEndMark, from);
    if (end < 0)
        return false;
    d.mailDATA = text.mid(from, end - from);
    *doc = d;
    return true;
}

bool EAlarmDocument::read(const QString &path, EAlarmDocument *doc)
{
    bool ok = false;
    const QString text = TextFile::read(path, &ok);
    return ok && fromText(text, doc);
}

QString EAlarmDocument::fileNameFor(const QString &recipient)
{
    const QString name = isDocumentName(recipient) ? recipient : recipient + QStringLiteral(".mail");
    return AppFolder::isPlainFileName(recipient) ? name : QString();
}

bool EAlarmDocument::isDocumentName(const QString &name)
{
    return name.right(4).compare(QStringLiteral("mail"), Qt::CaseInsensitive) == 0;
}
