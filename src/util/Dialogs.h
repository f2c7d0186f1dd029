#pragma once
// Every message box, text prompt and file chooser of the program goes through
// this seam, so that tests can read what the user would have been asked and
// answer for them.
#include <QString>

enum class MsgIcon { None, Critical, Information, Exclamation };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

inline const QString kAppTitle = QStringLiteral("Valquor");

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A modal message box. The title is the program's name unless given.
    virtual MsgAnswer msgBox(const QString &text, MsgIcon icon = MsgIcon::None,
                             MsgButtons buttons = MsgButtons::Ok,
                             const QString &title = kAppTitle) = 0;
    // A modal text prompt; an empty text when the user cancels.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText = QString()) = 0;
    // The open-file chooser; an empty text when the user cancels.
    // filter is in Qt's form, e.g. "Sound files (*.mp3 *.wav *.mid)".
    virtual QString openFile(const QString &title, const QString &filter,
                             const QString &startFolder = QString()) = 0;
};

// The implementation in force; set once at start (or by a test).
Dialogs &dialogs();
void setDialogs(Dialogs *impl);

// Shorthand for the common message box.
inline MsgAnswer MsgBox(const QString &text, MsgIcon icon = MsgIcon::None,
                        MsgButtons buttons = MsgButtons::Ok,
                        const QString &title = kAppTitle)
{
    return dialogs().msgBox(text, icon, buttons, title);
}
