/*
 * Runs the e-alarm message window: a To/From/Subject bar, a body editor, a status strip, and a
 * toolbar that test-sends, opens, saves and deletes .mail documents in the alarm folder. Sending
 * goes through an SmtpClient owned by the window. Form_Load copies the stored SMTP settings into
 * it, composeMessage fills and checks the address fields, and the client's status, busy and error
 * signals drive the status strip. Two hidden buttons are the entry points for loading the file
 * named by the setup window's lblFILENAME and for sending it with the current alarm text. A socket
 * error unloads all three e-alarm windows and goes back through the main menu.
 */
#include "frmMailSender.h"

#include "state/AlarmState.h"
#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/frmConfig.h"
#include "ealarm/frmSENDEALARM.h"
#include "menu/frmMain.h"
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
#include <QTcpSocket>

namespace {

// The CRLF line break used in mail text and in the multi-line message boxes.
const QString kCrLf = QStringLiteral("\r\n");

// Draws a 16x16 status dot on a transparent ground: orange while busy, green while idle.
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

frmMailSender::frmMailSender(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmMailSender"));
    setWindowTitle(QStringLiteral("Valquor E-Alarm Message"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_tint = new FocusTint(this);

    Toolbar1 = addToolBar(QString());
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // Index 0 is unused, because the loop runs from 1 to 7. A null tip makes a separator, at 1 and
    // 6. Buttons[i] stores the separator or the action, so its index matches the number that
    // Toolbar1_ButtonClick gets.
    const char *tips[8] = {nullptr, nullptr, "Test the Alarm (Send E-Mail Now)", "Open saved E-Alarm",
                           "Save E-Alarm", "Delete E-Alarm", nullptr, "Show Help"};
    const QStyle::StandardPixmap icons[8] = {
        QStyle::SP_CustomBase, QStyle::SP_CustomBase, QStyle::SP_ArrowForward, QStyle::SP_DialogOpenButton,
        QStyle::SP_DialogSaveButton, QStyle::SP_TrashIcon, QStyle::SP_CustomBase, QStyle::SP_DialogHelpButton};
    for (int i = 1; i <= 7; ++i) {
        if (!tips[i]) {
            Buttons[size_t(i)] = Toolbar1->addSeparator();
            continue;
        }
        QAction *a = Toolbar1->addAction(style()->standardIcon(icons[i]), QString());
        a->setToolTip(QString::fromLatin1(tips[i]));
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        // i is captured by value, so each action reports its own toolbar index.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Buttons[size_t(i)] = a;
    }

    Bevel1 = new Bevel(central);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    picbar = new QWidget(central);
    picbar->setObjectName(QStringLiteral("picbar"));
    const char *captions[3] = {"To:", "From:", "Subject :"};
    const char *boxTips[3] = {"Enter recipient email address", "From", "Subject"};
    const char *texts[3] = {"", "Valquor E-Alarm", "Stock Change"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), picbar);
        // Row i sits at top 60 + 420·i (60, 480, 900), and layoutControls puts the box of that row
        // at the same top.
        place(label, 60, 60 + i * 420, 900, 330);
        auto *box = new QLineEdit(QString::fromLatin1(texts[i]), picbar);
        box->setObjectName(QStringLiteral("txtMail%1").arg(i));
        box->setToolTip(QString::fromLatin1(boxTips[i]));
        // The filter catches double-clicks on these boxes; see eventFilter.
        box->installEventFilter(this);
        m_tint->watch(box);
        txtMail[size_t(i)] = box;
        // An edit in any of the three boxes refreshes the title, but the title always shows the To
        // box.
        connect(box, &QLineEdit::textChanged, this,
                [this] { setWindowTitle(QStringLiteral("mail E-Alarm to:") + txtMail[0]->text()); });
    }
    Bevel3 = new Bevel(central);
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    DHTML = new QTextEdit(central);
    DHTML->setObjectName(QStringLiteral("DHTML"));
    DHTML->setToolTip(QStringLiteral("Enter short text you will like to receive from your e-alarm and click on "
                                     "the upper left button to test"));
    picstatus = new QFrame(central);
    picstatus->setObjectName(QStringLiteral("picstatus"));
    picstatus->setFrameShape(QFrame::Box);
    imgstatus = new QLabel(picstatus);
    imgstatus->setObjectName(QStringLiteral("imgstatus"));
    imgstatus->setGeometry(4, 4, 16, 16);
    lblStatus = new QLabel(QStringLiteral("Status : Ide"), picstatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(26, 2, 600, 20);
    // The dot starts green, matching the idle status text.
    setBusyPicture(false);

    // Both buttons stay hidden. Clicking them is how the load and send routines are started from
    // outside the toolbar.
    Command1 = new QPushButton(central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    Command2 = new QPushButton(central);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->hide();
    connect(Command1, &QPushButton::clicked, this, &frmMailSender::LoadEAlarmDocument);
    connect(Command2, &QPushButton::clicked, this, &frmMailSender::SendLoadedEAlarm);

    client = new SmtpClient(this);
    client->setObjectName(QStringLiteral("client"));
    smtp = client->socket();
    // Status text goes straight into lblStatus, which frmSENDEALARM's timer copies into its own
    // labels.
    connect(client, &SmtpClient::statusChanged, lblStatus, &QLabel::setText);
    connect(client, &SmtpClient::busyChanged, this, &frmMailSender::setBusyPicture);
    connect(client, &SmtpClient::socketError, this, &frmMailSender::socketError);

    resize(tw(7500), tw(6000));
}

void frmMailSender::Form_Load()
{
    // The client keeps the settings of this load; a changed file counts from
    // the next load of the window.
    loadEAlarmSettings();
    client->Servername = EAlarmSettings().Servername;
    client->Serverport = EAlarmSettings().Serverport;
    client->mailtext = EAlarmSettings().mailtext;
    layoutControls();
}

// Returning here shows the setup window and rereads its list, so a document saved or deleted in
// this window shows up there.
void frmMailSender::Form_Unload()
{
    client->Response.clear();
    frmConfig *config = Forms::config();
    config->show();
    config->RefreshAlarmList();
}

// An event that m_keepAlive holds back is taken as handled and never reaches FormBase.
bool frmMailSender::event(QEvent *e)
{
    if (m_keepAlive.holdsBack(e))
        return true;
    return FormBase::event(e);
}

// Closing is always accepted and handed to Forms::unload instead of only hiding the window.
void frmMailSender::closeEvent(QCloseEvent *e)
{
    e->accept();
    Forms::unload(this);
}

bool frmMailSender::eventFilter(QObject *watched, QEvent *e)
{
    // The loop only checks whether the event came from one of the three boxes. A double-click on
    // any of them clears the To box, and the event still goes on to FormBase.
    for (QLineEdit *box : txtMail) {
        if (watched != box)
            continue;
        if (e->type() == QEvent::MouseButtonDblClick)
            txtMail[0]->clear(); // no address book to start on this platform
    }
    return FormBase::eventFilter(watched, e);
}

void frmMailSender::resizeEvent(QResizeEvent *e)
{
    FormBase::resizeEvent(e);
    layoutControls();
}

void frmMailSender::layoutControls()
{
    QWidget *inner = centralWidget();
    if (!inner)
        return;
    // perTwip is the pixel count per layout unit as tw reports it. The minimum is 4000 units each
    // way.
    const double perTwip = tw(1440) / 1440.0;
    const int minimum = tw(4000);
    if (inner->width() < minimum || inner->height() < minimum) {
        // The window grows by exactly the shortfall. If tw(4000) is 267 and the inner area is 250
        // wide in a 260-wide window, the width becomes 260 − 250 + 267 = 277.
        resize(std::max(width(), width() - inner->width() + minimum),
               std::max(height(), height() - inner->height() + minimum));
        return; // the resize lays out again
    }
    // From here on, w and h are in layout units. The body ends at h − 1250, which leaves a gap
    // above the status strip at h − 500. For h = 4000 the body is 1230 tall.
    const double w = inner->width() / perTwip, h = inner->height() / perTwip;
    place(Bevel1, 120, 60, w - 250, 1380);
    place(picbar, 120, 80, w - 250, 1340);
    for (int i = 0; i < 3; ++i)
        place(txtMail[size_t(i)], 1000, 60 + i * 420, w - 1335, 330);
    place(Bevel3, 120, 1500, w - 250, h - 2770 + 40);
    place(DHTML, 120, 1520, w - 250, h - 2770);
    place(picstatus, 120, h - 500, w - 250, 400);
}

void frmMailSender::setBusyPicture(bool busy)
{
    imgstatus->setPixmap(statusPicture(busy));
}

QString frmMailSender::bodyText() const
{
    QString text = DHTML->toPlainText();
    // Pairs are first collapsed so that they don't double. For example, "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc", so every line ends in CRLF exactly once.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\n', kCrLf);
    return text;
}

void frmMailSender::fill(const EAlarmDocument &doc)
{
    txtMail[0]->setText(doc.mailTO);
    txtMail[1]->setText(doc.mailFrom);
    txtMail[2]->setText(doc.SUBJECT);
    DHTML->setPlainText(doc.mailDATA);
}

void frmMailSender::Toolbar1_ButtonClick(int index)
{
    KeepAlive::Scope alive(m_keepAlive);
    // When CheckStockLimit returns true, no toolbar action runs, including help.
    if (CheckStockLimit())
        return;
    // Only 2 to 5 and 7 are actions; 1 and 6 are separators and never trigger.
    switch (index) {
    case 2: testSend(); break;
    case 3: openDocument(); break;
    case 4: saveDocument(); break;
    case 5: deleteDocument(); break;
    case 7: ShellOpen(AppFolder::webUrl(QStringLiteral("/help/valquor/saveealarm.htm"))); break;
    default: break;
    }
}

bool frmMailSender::composeMessage(const QString &missingRecipient, const QString &missingTitle,
                                   const QString &invalidTitle)
{
    // The client fields are set before any check, so a failed compose still leaves the trimmed To
    // and Subject in the client.
    client->EmailTo = txtMail[0]->text().trimmed();
    client->EmailSubject = txtMail[2]->text().trimmed();
    client->EmailDate = Mail::dateText(appClock().now());
    client->EmailBody = bodyText();
    // Each caller passes its own texts and titles for the missing and invalid cases.
    if (client->EmailTo.isEmpty()) {
        MsgBox(missingRecipient, MsgIcon::Critical, MsgButtons::Ok, missingTitle);
        return false;
    }
    if (!IsValidEmailAddress(client->EmailTo)) {
        MsgBox(QStringLiteral("The e-alarm could not be send. You have enter a invalid email address."),
               MsgIcon::Critical, MsgButtons::Ok, invalidTitle);
        txtMail[0]->setFocus();
        txtMail[0]->selectAll();
        return false;
    }
    // An empty subject is not an error; a fixed placeholder subject takes its place.
    if (client->EmailSubject.isEmpty())
        client->EmailSubject = QStringLiteral("No Subject....");
    return true;
}

void frmMailSender::testSend()
{
    if (!composeMessage(QStringLiteral("The e-alarm could not be send.") + kCrLf
                            + QStringLiteral("(Recipient email address is missing)."),
                        QStringLiteral("Error"), kAppTitle))
        return;
    // A test sends the body as typed, with no alarm text added.
    client->EmailMessage = Mail::messageText(client->EmailDate, client->mailtext, client->EmailTo,
                                             client->EmailSubject, client->EmailBody);
    client->SendEmail();
}

void frmMailSender::SendLoadedEAlarm()
{
    KeepAlive::Scope alive(m_keepAlive);
    if (!composeMessage(QStringLiteral("The e-alarm could not be send. Recipient name is missing."), kAppTitle,
                        QStringLiteral("Inviald E-mail Address")))
        return;
    client->EmailMessage = Mail::messageText(client->EmailDate, client->mailtext, client->EmailTo,
                                             client->EmailSubject,
                                             Mail::dispatchBody(client->EmailBody, AlarmState().lblALARM));
    // The main menu marks change only when SendEmail returns true.
    if (!client->SendEmail())
        return;
    MainMenuMarks::setCaption(kAfterSendCaption);
    MainMenuMarks::setPanel1(QStringLiteral("Detected connection error sending ealarm "));
}

void frmMailSender::LoadEAlarmDocument()
{
    const QString name = Forms::config()->lblFILENAME->text();
    const QString path = AppFolder::alarmFolder() + u'/' + name;
    EAlarmDocument doc;
    // Both name checks run before read, so a name that is not a document name, or not a plain file
    // name, is refused without opening anything. All three failures show the same box.
    if (!EAlarmDocument::isDocumentName(path) || !AppFolder::isPlainFileName(name)
        || !EAlarmDocument::read(path, &doc)) {
        MsgBox(kNotValidDocument, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    fill(doc);
}

void frmMailSender::openDocument()
{
    QString path = dialogs().openFile(QStringLiteral("Open Saved Email Alarm"),
                                      QStringLiteral("All Files(*.mail) (*.mail)"), AppFolder::alarmFolder());
    // The path is cut at the first NUL. With none, indexOf gives −1 and QString::left(−1) returns
    // the whole path; a cancelled dialog leaves an empty path, which returns here.
    path = path.left(path.indexOf(QChar(0)));
    if (path.isEmpty())
        return;
    EAlarmDocument doc;
    if (!EAlarmDocument::isDocumentName(path) || !EAlarmDocument::read(path, &doc)) {
        MsgBox(kNotValidDocument, MsgIcon::Critical);
        return;
    }
    fill(doc);
}

void frmMailSender::saveDocument()
{
    const QDir folder(AppFolder::alarmFolder());
    // The count is checked before anything else, so a full folder refuses even a complete form.
    if (CountStockFiles(AppFolder::alarmFolder()) >= 10) {
        MsgBox(QStringLiteral("You can have up to ten e-alarm files. To remove file click od the delete button"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("E-Alarm File Limit "));
        return;
    }
    for (QLineEdit *box : txtMail)
        box->setText(box->text().trimmed());
    const struct
    {
        QLineEdit *box;
        QString text;
    } required[3] = {
        {txtMail[0], QStringLiteral("The e-alarm file could not be saved.") + kCrLf
                         + QStringLiteral("(Recipient email address is missing).")},
        {txtMail[1], QStringLiteral("The e-alarm file could not be saved. ( Recipient name is missing).")},
        {txtMail[2], QStringLiteral("The e-alarm file could not be saved. ( Missing Subject).")},
    };
    // The checks go To, From, Subject; the first empty box gets the message and the focus, and
    // saving stops.
    for (const auto &r : required) {
        if (r.box->text().isEmpty()) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
            r.box->setFocus();
            return;
        }
    }
    // The recipient names the file: it must stay a plain name inside Alarm.
    const QString name = EAlarmDocument::fileNameFor(txtMail[0]->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("The e-alarm file could not be saved.") + kCrLf
                   + QStringLiteral("(The recipient email address cannot be used as a file name)."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        txtMail[0]->setFocus();
        return;
    }
    EAlarmDocument doc;
    doc.mailTO = txtMail[0]->text();
    doc.mailFrom = txtMail[1]->text();
    doc.SUBJECT = txtMail[2]->text();
    doc.mailDATA = bodyText();
    TextFile::write(folder.filePath(name), doc.toText()); // a failed save stays silent
}

// Only the chosen name is checked before the file is removed; its contents are never read.
void frmMailSender::deleteDocument()
{
    QString path = dialogs().openFile(QStringLiteral("Delete Email Alarm"),
                                      QStringLiteral("All Files(*.mail) (*.mail)"), AppFolder::alarmFolder());
    path = path.left(path.indexOf(QChar(0)));
    if (path.isEmpty())
        return;
    if (!EAlarmDocument::isDocumentName(path)) {
        MsgBox(QStringLiteral("This is not existing or valid e-alarm document."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    QFile::remove(path);
}

void frmMailSender::socketError(const QString &description)
{
    // The socket is closed already. The e-alarm windows go and come back
    // fresh; the switch then sees the error caption and stays off.
    if (frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded())
        Forms::unload(sending);
    if (frmMailSender *mail = Forms::mailSenderIfLoaded())
        Forms::unload(mail);
    if (frmConfig *config = Forms::configIfLoaded())
        Forms::unload(config);
    // The main menu is shown and its marks are set before the two presses, so the setup window and
    // its switch see the error caption.
    Forms::main()->show();
    MainMenuMarks::setCaption(kErrorSendingCaption);
    MainMenuMarks::setPanel1(description);
    MainMenuMarks::pressSetupEAlarm();
    Press(Forms::config()->Command9);
}
