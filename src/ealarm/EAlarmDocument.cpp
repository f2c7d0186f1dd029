#include "EAlarmDocument.h"

#include "util/AppFolder.h"
#include "util/TextFile.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kEndMark(0x19);

// Where marker starts a line of text; -1 when no line starts with it. A
// marker inside a value (a subject "[mailDATA] ...") starts no line, so it
// never stands for the real one.
qsizetype markerLine(const QString &text, const QString &marker)
{
    if (text.startsWith(marker))
        return 0;
    const qsizetype at = text.indexOf(kCrLf + marker);
    return at < 0 ? -1 : at + kCrLf.size();
}

// The text after marker up to the first CR LF that follows it.
bool field(const QString &text, const QString &marker, QString *value)
{
    const qsizetype at = markerLine(text, marker);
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
    const qsizetype at = markerLine(text, dataMarker);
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
