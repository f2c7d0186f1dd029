/*
 * Builds the desktop implementations of the dialog, shell, HTTP and secret-store seams and
 * installs them. DesktopDialogs shows each request as a modal Qt dialog over the active window.
 * DesktopShell hands targets to QDesktopServices or to the trash helper. Until installDesktopSeams
 * runs, the seam accessors serve their quiet defaults.
 */
#include "DesktopSeams.h"

#include "BlockingHttpClient.h"
#include "DesktopSecretStore.h"
#include "Dialogs.h"
#include "FileHelpers.h"
#include "Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

class DesktopDialogs : public Dialogs
{
public:
    // Only YesNo shows two buttons, with Yes as the default. Any other exec result, such as
    // closing the box, reads as No. Every other button choice shows a single Ok.
    MsgAnswer msgBox(const QString &text, MsgIcon icon, MsgButtons buttons,
                     const QString &title) override
    {
        QMessageBox box;
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        }
        if (buttons == MsgButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgAnswer::Ok;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                   QLineEdit::Normal, defaultText, &ok);
        // ok is false on cancel, so a cancel answers an empty text even when defaultText was
        // filled in.
        return ok ? text : QString();
    }

    QString openFile(const QString &title, const QString &filter, const QString &startFolder) override
    {
        // Qt takes the start folder before the filter, the reverse of this method's parameter
        // order.
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
    }
};

class DesktopShell : public Shell
{
public:
    bool open(const QString &target) override
    {
        const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target)
                                                                : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    }
    bool moveToTrash(const QString &path) override { return moveToDesktopTrash(path); }
};

} // namespace

void installDesktopSeams()
{
    // Function-local statics live until the process exits, so the raw pointers given to the
    // setters stay valid. A second call installs the same objects again.
    static DesktopDialogs dialogsImpl;
    static DesktopShell shellImpl;
    static BlockingHttpClient httpImpl;
    static DesktopSecretStore secretsImpl;
    setDialogs(&dialogsImpl);
    setShell(&shellImpl);
    setHttpClient(&httpImpl);
    setSecretStore(&secretsImpl);
}
