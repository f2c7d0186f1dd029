#pragma once
// One e-alarm: a recipient, a From name, a subject and a body, kept as a
// small text file "<recipient>.mail" in the Alarm folder.
#include <QString>
#include <QStringList>

struct EAlarmDocument
{
    QString mailTO;
    QString mailFrom;
    QString SUBJECT;
    QString mailDATA;

    // The longest file text the reader accepts; the message window refuses
    // to save a longer one, so every saved e-alarm opens again.
    static constexpr qsizetype kMaxText = 1 << 20;

    // The five lines of the file, each ended by CR LF; the body is closed by
    // the end mark 0x19.
    QString toText() const;

    // Reads a file's text. False when a marker, the line end after it or the
    // end mark is missing, or the text is longer than the format allows.
    static bool fromText(const QString &text, EAlarmDocument *doc);

    // Reads the file at path; false when it cannot be read or is not valid.
    static bool read(const QString &path, EAlarmDocument *doc);

    // The file name for a recipient: the address plus ".mail" unless it
    // already ends in "mail". Empty when the address cannot stand as a file
    // name directly inside the Alarm folder.
    static QString fileNameFor(const QString &recipient);

    // Whether a file name or path counts as an e-alarm document.
    static bool isDocumentName(const QString &name);
};

inline const QString kNotValidDocument = QStringLiteral("This is not a valid e-alarm document.");
