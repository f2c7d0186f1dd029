/*
 * Runs the e-alarm message window. The constructor wires toolbar positions to toolbarClicked,
 * header edits to the title, and the SmtpClient's signals to the status line, the busy picture and
 * sendFailed. Both send paths go through composeMessage, which copies the current EAlarmSettings
 * and the trimmed boxes into the client and rejects a missing or invalid recipient. The test send
 * uses the plain body; the dispatch send adds the alarm text and records a Sent mark. Open, save
 * and delete work on .mail files through EAlarmDocument, and toolbar clicks and dispatch sends run
 * inside a KeepAlive scope whose held-back events are swallowed.
 */
#include "EAlarmMessageWindow.h"

#include "state/AlarmState.h"
#include "state/EAlarmMarks.h"
#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "portfolio/StockFile.h"
#include "util/AppFolder.h"
#include "util/FileHelpers.h"
#include "util/Clock.h"
#include "util/Dialogs.h"
#include "util/TextFile.h"
#include "ui/Bevel.h"
#include "ui/FocusTint.h"
#include "ui/FormBase.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStyle>
#include <QTcpSocket>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A 16x16 dot drawn on demand: orange while the client is busy, green when idle, with a dark grey
// rim.
QPixmap statusPicture(bool busy)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    p.setBrush(busy ? QColor(0xFF, 0xA0, 0x00) : QColor(0x00, 0xB0, 0x00));
    p.drawEllipse(2, 2, 12, 12);
    return pm;
}

} // namespace

EAlarmMessageWindow::EAlarmMessageWindow(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    // Positions 1 and 6 are separators and get no handler; every other action passes its own
    // position, so toolbarClicked sees only 2 to 5 and 7.
    for (int i = 1; i <= 7; ++i)
        if (!Buttons[size_t(i)]->isSeparator())
            connect(Buttons[size_t(i)], &QAction::triggered, this, [this, i] { toolbarClicked(i); });
    // The help key triggers the Show Help action, so it goes through toolbarClicked just like a
    // click.
    setHelpKey([this] { Buttons[7]->trigger(); });
    // Every box is filtered for double clicks, and an edit in any of the three rebuilds the title
    // from the recipient box alone.
    for (QLineEdit *box : headerBoxes) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this,
                [this] { setWindowTitle(QStringLiteral("mail E-Alarm to:") + headerBoxes[0]->text()); });
    }
    // Starts with the idle picture before the client has reported anything.
    setBusyPicture(false);
    connect(sendLoadedButton, &QPushButton::clicked, this, &EAlarmMessageWindow::sendLoadedEAlarm);

    // smtp keeps the client's own socket; the client's signals then drive the status text, the
    // busy picture and the socket error path.
    client = new SmtpClient(this);
    client->setObjectName(QStringLiteral("client"));
    smtp = client->socket();
    connect(client, &SmtpClient::statusChanged, statusLabel, &QLabel::setText);
    connect(client, &SmtpClient::busyChanged, this, &EAlarmMessageWindow::setBusyPicture);
    connect(client, &SmtpClient::socketError, this, &EAlarmMessageWindow::socketError);
}

void EAlarmMessageWindow::load()
{
    // Every send takes the settings as they are then: Save in the setup
    // window puts the saved ones in place.
    loadEAlarmSettings();
    // Lays the controls out at once, without waiting for a resize event.
    layoutControls();
}

void EAlarmMessageWindow::unloading()
{
    // The client's collected response is dropped before unloaded() is emitted.
    client->Response.clear();
    emit unloaded();
}

bool EAlarmMessageWindow::event(QEvent *e)
{
    // Events that m_keepAlive holds back are reported as handled and never reach FormBase.
    if (m_keepAlive.holdsBack(e))
        return true;
    return FormBase::event(e);
}

void EAlarmMessageWindow::closeEvent(QCloseEvent *e)
{
    // Closing is always accepted and is then handed to Forms::unload.
    e->accept();
    Forms::unload(this);
}

bool EAlarmMessageWindow::eventFilter(QObject *watched, QEvent *e)
{
    // Only double clicks on one of the header boxes count, and a double click in any of the three
    // clears the recipient box, not the one clicked.
    for (QLineEdit *box : headerBoxes) {
        if (watched != box)
            continue;
        if (e->type() == QEvent::MouseButtonDblClick)
            headerBoxes[0]->clear(); // no address book to start on this platform
    }
    // Nothing is consumed here; FormBase's filter decides what becomes of the event.
    return FormBase::eventFilter(watched, e);
}

void EAlarmMessageWindow::resizeEvent(QResizeEvent *e)
{
    FormBase::resizeEvent(e);
    layoutControls();
}

void EAlarmMessageWindow::layoutControls()
{
    QWidget *inner = centralWidget();
    if (!inner)
        return;
    // The inner area must be at least tw(4000) pixels each way before anything is placed.
    const int minimum = tw(4000);
    if (inner->width() < minimum || inner->height() < minimum) {
        // Grows the window by what the inner area lacks and never shrinks either side; for
        // example, an inner width of 200 against a minimum of 267 adds 67 pixels of width and
        // keeps the height.
        resize(std::max(width(), width() - inner->width() + minimum),
               std::max(height(), height() - inner->height() + minimum));
        return; // the resize lays out again
    }
    // Positions below are in design units derived from the inner size, so the boxes stretch with
    // the window; each bevel reaches 20 units beyond what it frames, above and below.
    const double w = designOf(inner->width()), h = designOf(inner->height());
    place(boxesBevel, 120, 60, w - 250, 1380);
    place(toolbarPanel, 120, 80, w - 250, 1340);
    // Boxes sit inside toolbarPanel in rows 420 units apart, matching the captions set up in
    // setupUi: box i starts at 60 + i*420, so the subject starts at 900, and each box is 330 high.
    for (int i = 0; i < 3; ++i)
        place(headerBoxes[size_t(i)], 1000, 60 + i * 420, w - 1335, 330);
    place(bodyBevel, 120, 1500, w - 250, h - 2770 + 40);
    // The body takes the height that is left; with h at 6000 it is 3230 high and ends at 4750,
    // above the status frame at 5500.
    place(bodyEdit, 120, 1520, w - 250, h - 2770);
    place(statusFrame, 120, h - 500, w - 250, 400);
}

void EAlarmMessageWindow::setBusyPicture(bool busy)
{
    busyPicture->setPixmap(statusPicture(busy));
}

QString EAlarmMessageWindow::bodyText() const
{
    // CR LF is first folded to LF and every LF then becomes CR LF, so existing pairs are not
    // doubled: "a\r\nb\nc" becomes "a\r\nb\r\nc".
    QString text = bodyEdit->toPlainText();
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\n', kCrLf);
    return text;
}

void EAlarmMessageWindow::fill(const EAlarmDocument &doc)
{
    // Replaces all four fields, From and subject included, with no checks.
    headerBoxes[0]->setText(doc.mailTO);
    headerBoxes[1]->setText(doc.mailFrom);
    headerBoxes[2]->setText(doc.SUBJECT);
    bodyEdit->setPlainText(doc.mailDATA);
}

void EAlarmMessageWindow::toolbarClicked(int index)
{
    // The scope lasts for the whole handler, including the message boxes and file dialogs the
    // handlers open.
    KeepAlive::Scope alive(m_keepAlive);
    // When CheckStockLimit answers true, no action runs.
    if (CheckStockLimit())
        return;
    switch (index) {
    case 2: testSend(); break;
    case 3: openDocument(); break;
    case 4: saveDocument(); break;
    case 5: deleteDocument(); break;
    // Positions 1 and 6 never arrive here, and any other value is ignored.
    case 7: openHelpPage(QStringLiteral("/help/valquor/saveealarm.htm")); break;
    default: break;
    }
}

bool EAlarmMessageWindow::composeMessage(const QString &missingRecipient, const QString &missingTitle,
                                   const QString &invalidTitle)
{
    // The server settings are copied on every send, so the values loaded last apply; the date
    // comes from appClock at this moment.
    const EAlarmSettingsData &settings = EAlarmSettings();
    client->Servername = settings.Servername;
    client->Serverport = settings.Serverport;
    client->mailtext = settings.mailtext;
    client->Security = settings.Security;
    client->User = settings.User;
    client->Password = settings.Password;
    client->CaFile = settings.CaFile;
    client->EmailTo = headerBoxes[0]->text().trimmed();
    client->EmailSubject = headerBoxes[2]->text().trimmed();
    client->EmailDate = Mail::dateText(appClock().now());
    client->EmailBody = bodyText();
    // The checks run after the client fields are set, so a rejected e-alarm still leaves them
    // filled.
    if (client->EmailTo.isEmpty()) {
        MsgBox(missingRecipient, MsgIcon::Critical, MsgButtons::Ok, missingTitle);
        return false;
    }
    if (!IsValidEmailAddress(client->EmailTo)) {
        MsgBox(QStringLiteral("The e-alarm could not be send. You have enter a invalid email address."),
               MsgIcon::Critical, MsgButtons::Ok, invalidTitle);
        headerBoxes[0]->setFocus();
        headerBoxes[0]->selectAll();
        return false;
    }
    // An empty subject is not an error; a fixed subject is put in its place.
    if (client->EmailSubject.isEmpty())
        client->EmailSubject = QStringLiteral("No Subject....");
    return true;
}

void EAlarmMessageWindow::testSend()
{
    if (!composeMessage(QStringLiteral("The e-alarm could not be send.") + kCrLf
                            + QStringLiteral("(Recipient email address is missing)."),
                        QStringLiteral("Error"), kAppTitle))
        return;
    // The test send passes only the body through htmlBody; AlarmState's alarm text is used only on
    // the dispatch path.
    client->EmailMessage = Mail::messageText(client->EmailDate, client->mailtext, client->EmailTo,
                                             client->EmailSubject, Mail::htmlBody(client->EmailBody));
    // The result is not looked at here; progress and errors arrive through the client's signals.
    client->SendEmail();
}

void EAlarmMessageWindow::sendLoadedEAlarm()
{
    // Guards the window for the send the same way toolbarClicked does.
    KeepAlive::Scope alive(m_keepAlive);
    if (!composeMessage(QStringLiteral("The e-alarm could not be send. Recipient name is missing."), kAppTitle,
                        QStringLiteral("Inviald E-mail Address")))
        return;
    client->EmailMessage = Mail::messageText(client->EmailDate, client->mailtext, client->EmailTo,
                                             client->EmailSubject,
                                             Mail::dispatchBody(client->EmailBody, AlarmState().alarmText));
    // The Sent mark is recorded only when SendEmail returns true.
    if (!client->SendEmail())
        return;
    EAlarmMarks::instance().record(EAlarmMarks::Mark::Sent, QStringLiteral("Detected connection error sending ealarm "));
}

bool EAlarmMessageWindow::loadEAlarmDocument(const QString &name)
{
    // The name must end in mail, pass isPlainFileName and read as a valid document; every one of
    // these failures shows the same message.
    const QString path = AppFolder::alarmFolder() + u'/' + name;
    EAlarmDocument doc;
    if (!EAlarmDocument::isDocumentName(path) || !AppFolder::isPlainFileName(name)
        || !EAlarmDocument::read(path, &doc)) {
        MsgBox(kNotValidDocument, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        return false;
    }
    fill(doc);
    return true;
}

void EAlarmMessageWindow::openDocument()
{
    QString path = dialogs().openFile(QStringLiteral("Open Saved Email Alarm"),
                                      QStringLiteral("All Files(*.mail) (*.mail)"), AppFolder::alarmFolder());
    // The path is cut at the first NUL; when there is none, indexOf gives -1 and left(-1) keeps
    // the whole path.
    path = path.left(path.indexOf(QChar(0)));
    if (path.isEmpty())
        return;
    EAlarmDocument doc;
    // Unlike loadEAlarmDocument, any folder the dialog reaches is accepted; only the name's ending
    // and the file's format are checked.
    if (!EAlarmDocument::isDocumentName(path) || !EAlarmDocument::read(path, &doc)) {
        MsgBox(kNotValidDocument, MsgIcon::Critical);
        return;
    }
    fill(doc);
}

void EAlarmMessageWindow::saveDocument()
{
    const QDir folder(AppFolder::alarmFolder());
    // The limit uses what CountStockFiles finds in the Alarm folder; at ten or more nothing is
    // saved, even when the save would overwrite an existing file.
    if (CountStockFiles(AppFolder::alarmFolder()) >= 10) {
        MsgBox(QStringLiteral("You can have up to ten e-alarm files. To remove file click od the delete button"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("E-Alarm File Limit "));
        return;
    }
    // Trimming writes back into the boxes, so the user sees exactly what is checked and saved.
    for (QLineEdit *box : headerBoxes)
        box->setText(box->text().trimmed());
    const struct
    {
        QLineEdit *box;
        QString text;
    } required[3] = {
        {headerBoxes[0], QStringLiteral("The e-alarm file could not be saved.") + kCrLf
                         + QStringLiteral("(Recipient email address is missing).")},
        {headerBoxes[1], QStringLiteral("The e-alarm file could not be saved. ( Recipient name is missing).")},
        {headerBoxes[2], QStringLiteral("The e-alarm file could not be saved. ( Missing Subject).")},
    };
    // Fields are checked in order, and the first empty one gets the message and the focus.
    for (const auto &r : required) {
        if (r.box->text().isEmpty()) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
            r.box->setFocus();
            return;
        }
    }
    // The recipient names the file: it must stay a plain name inside Alarm.
    const QString name = EAlarmDocument::fileNameFor(headerBoxes[0]->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("The e-alarm file could not be saved.") + kCrLf
                   + QStringLiteral("(The recipient email address cannot be used as a file name)."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        headerBoxes[0]->setFocus();
        return;
    }
    EAlarmDocument doc;
    doc.mailTO = headerBoxes[0]->text();
    doc.mailFrom = headerBoxes[1]->text();
    doc.SUBJECT = headerBoxes[2]->text();
    doc.mailDATA = bodyText();
    // The limit applies to the whole file text, markers and end mark included, the same length
    // fromText measures.
    const QString text = doc.toText();
    // What is saved must open again: the reader takes no longer text.
    if (text.size() > EAlarmDocument::kMaxText) {
        MsgBox(QStringLiteral("The e-alarm file could not be saved.") + kCrLf
                   + QStringLiteral("(The text is longer than %1 characters).").arg(EAlarmDocument::kMaxText),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        bodyEdit->setFocus();
        return;
    }
    TextFile::write(folder.filePath(name), text); // a failed save stays silent
}

void EAlarmMessageWindow::deleteDocument()
{
    QString path = dialogs().openFile(QStringLiteral("Delete Email Alarm"),
                                      QStringLiteral("All Files(*.mail) (*.mail)"), AppFolder::alarmFolder());
    // The same NUL cut as in openDocument.
    path = path.left(path.indexOf(QChar(0)));
    if (path.isEmpty())
        return;
    // Only the name's ending is checked before removal; the file's content is never read.
    if (!EAlarmDocument::isDocumentName(path)) {
        MsgBox(QStringLiteral("This is not existing or valid e-alarm document."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    // A failed removal goes unreported.
    QFile::remove(path);
}

void EAlarmMessageWindow::socketError(const QString &description)
{
    // The socket is closed already; the setup window takes it from here.
    emit sendFailed(description);
}
