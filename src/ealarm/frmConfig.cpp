/*
 * Sets up outgoing mail for e-alarms and runs their sending. The settings area checks the server,
 * port, address and login, then stores them through the e-alarm settings functions and the secret
 * store. The list area shows the e-alarm documents in the alarm folder; a click puts the chosen
 * name into lblFILENAME, which edit and delete read and then clear. Command9 arms the e-alarm
 * switch after a chain of checks and starts Timer1. Each tick blinks the button, and once
 * AlarmState holds alarm text, a tick sends every listed e-alarm through the message window while
 * the sending window stays open. Handlers that open dialogs or spin event loops hold a
 * KeepAlive::Scope on m_keepAlive, and m_dispatching keeps a second dispatch from starting inside
 * a running one.
 */
#include "frmConfig.h"

#include "state/AlarmState.h"
#include "state/EAlarmMarks.h"
#include "state/AlarmSwitch.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/ExitValquor.h"
#include "ui/Art.h"
#include "ui/ClickLabel.h"
#include "ui/FocusTint.h"
#include "ui/FormBase.h"
#include "ui/Forms.h"
#include "ui/InputBlock.h"
#include "ui/PictureButton.h"
#include "ui/Press.h"
#include "ui/ScreenReader.h"
#include "ui/StatusPanels.h"
#include "menu/frmMain.h"
#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/SmtpClient.h"
#include "ealarm/frmMailSender.h"
#include "ealarm/frmSENDEALARM.h"
#include "portfolio/StockFile.h"
#include "portfolio/frmNewStock.h"
#include "quotes/RefreshGuard.h"
#include "quotes/frmDetails.h"
#include "splash/frmSplash.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/ProgramEnd.h"
#include "util/Values.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

using namespace std::chrono_literals;

namespace {

// Line break used inside the multi-line texts shown in message boxes and labels.
const QString kCrLf = QStringLiteral("\r\n");
const QString kOn = QStringLiteral("E-Alarm ON");
const QString kOff = QStringLiteral("E-Alarm OFF");
const QString kDisabledTip = QStringLiteral("EAlarm Disabled");

// Wait before each e-alarm is sent. It is shared by every instance of the window and changed only
// through setDispatchPause.
std::chrono::milliseconds g_pause = 2s;

bool folderExists()
{
    return DirExists(AppFolder::alarmFolder());
}

// mkpath also creates any missing parent folders, so a fresh install gets the whole alarm path.
void makeFolder()
{
    if (!folderExists())
        QDir().mkpath(AppFolder::alarmFolder());
}

// At most ten e-alarm names, in name order so the list and the dispatch
// always run the same way. Hidden files (an editor's backup, a desktop's
// index) and files of other kinds are no e-alarms and never get sent.
QStringList alarmNames()
{
    QStringList names;
    for (const QString &name : GetFolderFiles(AppFolder::alarmFolder()))
        if (!name.startsWith(u'.') && EAlarmDocument::isDocumentName(name))
            names << name;
    // The default sort is case-sensitive, so "Zed" sorts before "abc". With twelve names, the two
    // that sort last are dropped.
    names.sort();
    return names.mid(0, 10);
}

// Counts with CountStockFiles and without the hidden-file and kind filters of alarmNames. The
// ten-file warnings compare this count, not the shown list, against 11.
int alarmFileCount()
{
    return CountStockFiles(AppFolder::alarmFolder());
}

} // namespace


frmConfig::frmConfig(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    connect(Image3, &ClickLabel::clicked, this,
            [] { openHelpPage(QStringLiteral("/help/valquor/ealarmswitch.htm")); });
    connect(imgHELP, &ClickLabel::clicked, this,
            [] { openHelpPage(QStringLiteral("/help/valquor/setupealarm.htm")); });
    // The help key does what a click on the help picture does.
    setHelpKey([this] { imgHELP->click(); });
    connect(Timer1, &QTimer::timeout, this, &frmConfig::Timer1_Timer);

    connect(cmdOk, &QPushButton::clicked, this, &frmConfig::cmdOk_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmConfig::cmdReset_Click);
    connect(cmdListTT, &QPushButton::clicked, this, &frmConfig::cmdListTT_Click);
    connect(Command7, &QPushButton::clicked, this, &frmConfig::Command7_Click);
    connect(Command4, &QPushButton::clicked, this, &frmConfig::Command4_Click);
    connect(cmdDeleteTT, &QPushButton::clicked, this, &frmConfig::cmdDeleteTT_Click);
    connect(Command9, &QPushButton::clicked, this, &frmConfig::Command9_Click);
    // The port brings its usual security until the user picks one himself.
    for (QRadioButton *o : {optNone, optStartTls, optTls})
        connect(o, &QRadioButton::clicked, this, [this] { m_securityChosen = true; });
    // Typing a port picks that port's usual security, but only while no security button has been
    // clicked and usualSecurity knows the port. An empty answer leaves the buttons unchanged.
    connect(txtServPort, &QLineEdit::textEdited, this, [this](const QString &port) {
        if (const QString usual = usualSecurity(port); !m_securityChosen && !usual.isEmpty())
            setSecurity(usual);
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        selectEntry(List1->row(item));
    });
    // The first click of a double-click has already run selectEntry, so the edit button finds
    // lblFILENAME filled.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Press(Command4); });
    // The alarm switch lives on the main menu; this button only presses it.
    followAlarmSwitch(Command10);
    connect(Command10, &QPushButton::clicked, this, [] { Press(Forms::main()->Command4); });
    // Returns to the main menu first, then presses the main menu's own button there.
    connect(Command1, &QPushButton::clicked, this, [this] {
        Press(Command3);
        Press(Forms::main()->Command6);
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Forms::main()->show();
        hide();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        hide();
        Press(Forms::main()->Command2);
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        Press(Command3);
        Press(Forms::main()->Command5);
        Forms::unload(this); // the next use builds a fresh one
    });
    connect(Command6, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(Command11, &QPushButton::clicked, this, [] { ExitValquor(ExitRecord::Keep); });

    // Explanations and hint pictures under the pointer.
    explainOver(cmdOk, lblSETEXPLAIN,
                QStringLiteral("You must Save your exact SMTP, Port and E-mail address") + kCrLf
                    + QStringLiteral("to enable E-mail Alarm"));
    explainOver(cmdReset, lblSETEXPLAIN,
                QStringLiteral("If not sure, check your e-mail service documentation or contact your e-mail "
                               "provider. If you are using Outlook Express, you can view these settings in "
                               "Outlook Tools/Accounts"));
    explainOver(txtMailName, lblSETEXPLAIN,
                QStringLiteral("Your E-mail Address usually contains your name or name you choose when started "
                               "your e-mail service and server domain name separated with @: "
                               "(jane.doe@example.com)"));
    explainOver(txtServName, lblSETEXPLAIN,
                QStringLiteral("Simple mail Transfer Protocol is most commonly used by the Internet to define how "
                               "email is transferred between computers. Name usually contains word mail and your "
                               "server domain name separated by coma(mail.example.com)"));
    explainOver(txtServPort, lblSETEXPLAIN,
                QStringLiteral("SMTP is usually implemented to operate over Internet port 25"));
    explainOver(cmdDeleteTT, lblExplain,
                QStringLiteral("Delete button will remove selected e-alarm file from your list. Files are sent to "
                               "Recycle Bin. To retrieve deleted e-alarm files, use Recycle Bin restore command"),
                "lblDelete");
    explainOver(Command4, lblExplain,
                QStringLiteral("To test send email select e-alarm from the list and click on the edit button then "
                               "type some text and the message and click on Test the Alarm (Upper left button) "),
                "lblEditStocks");
    explainOver(Command7, lblExplain,
                QStringLiteral("You need at least one saved e-alarm file in order to enable e-alarm. Click here "
                               "to start creating new e-alarm file"));
    // Command9 gets its own hover action because its picture comes from frmSENDEALARM rather than
    // from a hint holder.
    Command9->installEventFilter(this);
    m_hover.insert(Command9, [this] {
        Image1->setPixmap(frmSENDEALARM::picture());
        lblExplain->setText(QStringLiteral(
            "E-Alarms are triggered by (sound) Alarm. If (sound) Alarm is off, E-Alarm will not send email, even "
            "if its on. When alarm goes on, E- Alarm  sends only one email per address."));
    });
    explainOver(List1, lblExplain,
                QStringLiteral("This is the list of saved e-alarm files that will be sent when the e-alarm is "
                               "triggered. Click on name to select or double-click on name to open one e-alarm "
                               "for edit. You need at least one file in this list to enable e-alarm."),
                "lblList");
    // These targets have no label or text; hovering them only swaps the hint picture.
    const std::pair<QWidget *, const char *> hints[] = {
        {Command1, "lblDetails"}, {Command2, "lblEditStocks"}, {Command3, "lblMainMenu"},
        {Command5, "lblSetupAlarm"}, {Command6, "lblHide"}, {Command11, "lblExit"}};
    for (const auto &[target, holder] : hints)
        explainOver(target, nullptr, QString(), holder);
    Command10->installEventFilter(this);
    // The picture is chosen at hover time, so it follows the alarm switch's current state.
    m_hover.insert(Command10, [this] {
        Image1->setPixmap(hintPicture(alarmSwitch().isOn() ? "lblAlarm1" : "lblAlarm2"));
    });
}

QPixmap frmConfig::hintPicture(const char *holder)
{
    // The same art the main menu's hidden holders keep.
    return Art::hintIcon(QString::fromLatin1(holder));
}

// Installs this window as the target's event filter and stores the hover action. A second call for
// the same target replaces the first action. label may be null, and hint must point to storage
// that outlives the window, such as the string literals passed here.
void frmConfig::explainOver(QWidget *target, QLabel *label, const QString &text, const char *hint)
{
    target->installEventFilter(this);
    m_hover.insert(target, [this, label, text, hint] {
        if (hint)
            Image1->setPixmap(hintPicture(hint));
        if (label)
            label->setText(text);
    });
}

// Never consumes an event; every event is still passed on to FormBase after the hover handling.
bool frmConfig::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Enter) {
        if (auto it = m_hover.constFind(watched); it != m_hover.constEnd())
            (*it)();
    } else if (e->type() == QEvent::MouseMove && watched == content()) {
        Image1->setPixmap(hintPicture("lblNew"));
        lblSETEXPLAIN->clear();
        lblExplain->clear();
    }
    return FormBase::eventFilter(watched, e);
}

// Events that m_keepAlive holds back are reported as handled and never reach FormBase.
bool frmConfig::event(QEvent *e)
{
    if (m_keepAlive.holdsBack(e))
        return true;
    return FormBase::event(e);
}

void frmConfig::Form_Load()
{
    // The message window reads the SMTP settings as it loads.
    mailWindow();
    const EAlarmSettingsData &s = EAlarmSettings();
    txtServName->setText(s.Servername);
    txtMailName->setText(s.mailtext);
    txtServPort->setText(QString::number(portNumber(s.Serverport)));
    setSecurity(s.Security);
    txtUser->setText(s.User);
    txtPassword->setText(s.Password);
    txtCaFile->setText(s.CaFile);
    showPasswordPlace(s.passwordPlace);
    // Fills the list; the "no saved e-alarms" message is skipped because the window is not yet
    // visible.
    Press(cmdListTT);
    // Settings count as saved only if server, address and port are all non-empty and none reads
    // "ERROR". For example, an empty address leaves m_settingsComplete false, and arming later
    // stops at step 12.
    const QLineEdit *boxes[] = {txtServName, txtMailName, txtServPort};
    bool saved = true;
    for (const QLineEdit *b : boxes)
        saved = saved && !b->text().isEmpty() && b->text() != QLatin1String("ERROR");
    m_settingsComplete = saved;
    if (saved) {
        lblSavedstatus->setText(QStringLiteral("SAVED"));
        Timer1->start(); // with the switch off its first tick stops it again
    }
}

// Tied to Form_Activate, so it runs each time this window comes back to the front.
void frmConfig::Form_Activate()
{
    // A message window left open goes when this window comes back, but never
    // in the middle of a send.
    if (frmMailSender *mail = Forms::mailSenderIfLoaded();
        mail && mail->isVisible() && !SmtpClient::sending() && !m_dispatching)
        mail->close();
}

void frmConfig::Form_Unload()
{
    Timer1->stop();
}

// With no visible main menu, closing this window ends the program with ExitRecord::Write instead
// of closing. Otherwise the window is unloaded and the main menu shown.
void frmConfig::closeEvent(QCloseEvent *e)
{
    if (frmMailSender *mail = Forms::mailSenderIfLoaded(); mail && mail->isVisible())
        mail->close();
    frmMain *main = Forms::mainIfLoaded();
    if (!main || !main->isVisible()) {
        e->ignore();
        ExitValquor(ExitRecord::Write);
        return;
    }
    e->accept();
    Forms::unload(this);
    main->show();
}


// ---- Settings area -------------------------------------------------------

void frmConfig::cmdOk_Click()
{
    // The checks run in order and the first failure shows its message and returns before anything
    // is written. CheckStockLimit returning true stops the save with no message from this handler.
    KeepAlive::Scope alive(m_keepAlive);
    if (CheckStockLimit())
        return;
    if (txtServName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("You must enter a vaild server name"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("Error no name entered"));
        return;
    }
    bool number = false;
    // toNumber only reports whether the text is numeric; the range is checked separately below.
    Values::toNumber(txtServPort->text(), &number);
    if (!number) {
        MsgBox(QStringLiteral("Invaild port number"), MsgIcon::Critical);
        return;
    }
    // A number the client could never connect to is refused now, not at the
    // next send.
    if (!portInRange(txtServPort->text())) {
        MsgBox(kPortOutOfRange, MsgIcon::Critical);
        return;
    }
    if (txtMailName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Your email address is not valid"), MsgIcon::Information);
        return;
    }
    if (!IsValidEmailAddress(txtMailName->text())) {
        MsgBox(QStringLiteral("Invaild E-mail Address Entered"), MsgIcon::Critical);
        return;
    }
    // A pasted line break would write a stray line into the settings file.
    for (const QLineEdit *b : {txtServName, txtServPort, txtMailName, txtUser, txtPassword, txtCaFile}) {
        if (holdsLineBreak(b->text())) {
            MsgBox(QStringLiteral("The SMTP settings could not be saved. The server, the port, the address or the "
                                  "login holds a line break."),
                   MsgIcon::Critical);
            return;
        }
    }
    // Read once so the same password goes to the secret store and to the live settings.
    const QString password = txtPassword->text();
    writeEAlarmSettings(txtServName->text(), txtServPort->text(), txtMailName->text());
    writeEAlarmLogin(security(), txtUser->text(), txtCaFile->text());
    PasswordPlace place;
    {
        // The secret store may take its time (a keyring prompt): the window
        // takes no input meanwhile, and stays until this handler is done.
        InputBlock block(this);
        place = saveEAlarmPassword(txtServName->text(), txtUser->text(), password);
    }
    // The next send uses what was saved, restart or not.
    takeSavedEAlarmSettings(password, place);
    m_settingsComplete = true;
    lblSavedstatus->setText(QStringLiteral("SAVED"));
    showPasswordPlace(place);
    if (MsgBox(QStringLiteral("Your new setting will take affect the next time you load Valquor. Exit Valquor now? "),
               MsgIcon::None, MsgButtons::YesNo)
        == MsgAnswer::Yes)
        EndProgram();
}

// Any state other than the two TLS buttons maps to "none", including no button checked.
QString frmConfig::security() const
{
    if (optStartTls->isChecked())
        return QStringLiteral("starttls");
    if (optTls->isChecked())
        return QStringLiteral("tls");
    return QStringLiteral("none");
}

// securityName normalises the name first; anything other than "starttls" or "tls" checks optNone.
// setChecked emits no clicked signal, so m_securityChosen stays false and later port edits can
// still change the choice.
void frmConfig::setSecurity(const QString &name)
{
    const QString n = securityName(name);
    (n == QLatin1String("starttls") ? optStartTls : n == QLatin1String("tls") ? optTls : optNone)->setChecked(true);
}

void frmConfig::showPasswordPlace(PasswordPlace place)
{
    switch (place) {
    case PasswordPlace::SecretStore:
        lblPasswordPlace->setText(QStringLiteral("The password is kept in the desktop's secret store."));
        break;
    case PasswordPlace::SettingsFile:
        lblPasswordPlace->setText(QStringLiteral("The password is kept in ealarmsettings.inf, readable only by "
                                                 "you (no secret store runs)."));
        break;
    case PasswordPlace::Nowhere:
        lblPasswordPlace->setText(QStringLiteral("No password is kept."));
        break;
    }
}

// Clears only server, port and address. Login, password, CA file and security stay, and nothing is
// written until Save is pressed.
void frmConfig::cmdReset_Click()
{
    txtServName->clear();
    txtServPort->clear();
    txtMailName->clear();
}

// ---- List area -----------------------------------------------------------

void frmConfig::RefreshAlarmList()
{
    List1->clear();
    List1->addItems(alarmNames());
}

void frmConfig::cmdListTT_Click()
{
    List1->show();
    List1->clear();
    if (folderExists()) {
        List1->addItems(alarmNames());
        // The warning uses the raw folder count. With eleven files, ten are listed and the message
        // is shown.
        if (alarmFileCount() >= 11)
            MsgBox(QStringLiteral("You can have up to ten e-alarm files. Valquor is counting more then ten files "
                                  "in the alarm's folder but only 10 will be enabled"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral(" Files  Error"));
        return;
    }
    // With no folder, the message appears only when the window is visible, and the folder is then
    // created so later calls find it.
    if (isVisible())
        MsgBox(QStringLiteral(" You don't have saved e-alarms"));
    makeFolder();
}

void frmConfig::selectEntry(int row)
{
    List1->setCurrentRow(row);
    List1_Click();
}

// A name that is not a plain file name, or whose file no longer exists, returns without a message
// and leaves lblFILENAME as it was.
void frmConfig::List1_Click()
{
    makeFolder();
    const QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (!AppFolder::isPlainFileName(name) || !FileExists(QDir(AppFolder::alarmFolder()).filePath(name)))
        return;
    if (!EAlarmDocument::isDocumentName(name)) {
        MsgBox(kNotValidDocument, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        lblFILENAME->clear();
        return;
    }
    lblFILENAME->setText(name);
    lblExplain->setText(name + QStringLiteral(" selected"));
}

// Returns true when a name is already selected, or when the list is empty and the user agrees to
// create one (the new-file button is pressed and the caller continues). If rows exist, it selects
// row 0 and asks the user to choose, so pressing again acts on that row.
bool frmConfig::pickDefault(const QString &selectText, const QString &emptyQuestion)
{
    if (!lblFILENAME->text().isEmpty())
        return true;
    if (List1->count() > 0)
        selectEntry(0);
    if (List1->currentItem()) {
        MsgBox(selectText);
        return false;
    }
    if (MsgBox(emptyQuestion, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::No)
        return false;
    Press(Command7);
    return true;
}

void frmConfig::showMessageWindow()
{
    frmMailSender *mail = mailWindow();
    // Places the message window a quarter of the width and a seventh of the height in. At (100,
    // 200) with size 800x700 it goes to (300, 300).
    mail->move(x() + width() / 4, y() + height() / 7);
    mail->show();
    mail->txtMail[0]->setFocus();
}

void frmConfig::Command7_Click()
{
    if (!folderExists()) {
        MsgBox(QStringLiteral(" Missing Directory"));
        return;
    }
    // The same raw count as the list warning: eleven or more files refuses a new one.
    if (alarmFileCount() >= 11) {
        lblExplain->setText(QStringLiteral("You can have up to ten (10) e-alarm files. To erase one file click od "
                                           "delete button"));
        MsgBox(QStringLiteral("You can have up to ten e-alarm files. To remove file click od the delete button"),
               MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Enter recipient email address, test and save your new e-elarm"), MsgIcon::Information);
    showMessageWindow();
}

void frmConfig::Command4_Click()
{
    if (!pickDefault(QStringLiteral(" Please select e-alarm you wish to edit "),
                     QStringLiteral(" Your don't have saved e-alarm files. Do you want to add one now?")))
        return;
    showMessageWindow();
    // The name is cleared after loading, so the next edit or delete has to pick again.
    mailWindow()->LoadEAlarmDocument(lblFILENAME->text());
    lblFILENAME->clear();
}

void frmConfig::cmdDeleteTT_Click()
{
    if (!pickDefault(QStringLiteral(" Please select e-alarm you wish to delete"),
                     QStringLiteral(" You don't have e-alarms. Do you want to add one now?")))
        return;
    makeFolder();
    const QString name = lblFILENAME->text();
    const QString path = QDir(AppFolder::alarmFolder()).filePath(name);
    // Rechecks the name because the file may have gone since it was selected.
    if (!AppFolder::isPlainFileName(name) || !FileExists(path)) {
        MsgBox(QStringLiteral("Alarm") + name + QStringLiteral(" Don't Exist"));
    } else {
        RecycleDelete(path);
        lblFILENAME->clear();
        if (List1->isVisible())
            RefreshAlarmList();
    }
    // Cleared on both paths, so a failed delete does not leave a stale selection.
    lblFILENAME->clear();
}

// ---- The switch and the dispatch -----------------------------------------

std::chrono::milliseconds frmConfig::dispatchPause() { return g_pause; }
void frmConfig::setDispatchPause(std::chrono::milliseconds pause) { g_pause = pause; }

bool frmConfig::switchIsOn() const
{
    return m_switchOn;
}

// Sets the flag, the button text and its spoken state only; the colour and Timer1 are left as they
// are.
void frmConfig::setSwitch(bool on)
{
    m_switchOn = on;
    Command9->setText(on ? kOn : kOff);
    setSwitchSpoken(Command9, on);
}

// Also resets the colour and stops Timer1, so the blinking ends with the switch.
void frmConfig::switchOff()
{
    setSwitch(false);
    setBackColor(Command9, kLightBlue);
    Timer1->stop();
}

// Connects only when this call creates the window. Repeated calls add no duplicate connections,
// and a window loaded anew after an unload gets connected again.
frmMailSender *frmConfig::mailWindow()
{
    const bool fresh = !Forms::mailSenderIfLoaded();
    frmMailSender *mail = Forms::mailSender();
    if (fresh) {
        // Closing the message window brings this one back with a fresh list.
        connect(mail, &frmMailSender::unloaded, this, [this] {
            show();
            RefreshAlarmList();
        });
        // A failed send on the message window hands control to recoverFromSendFailure.
        connect(mail, &frmMailSender::sendFailed, this, &frmConfig::recoverFromSendFailure);
    }
    return mail;
}

// Created and connected the same way as mailWindow, once per loaded instance.
frmSENDEALARM *frmConfig::sendingWindow()
{
    const bool fresh = !Forms::sendEAlarmIfLoaded();
    frmSENDEALARM *sending = Forms::sendEAlarm();
    if (fresh) {
        // Closing the sending window by any path ends the sending.
        connect(sending, &frmSENDEALARM::closed, this, [this] {
            if (frmMailSender *mail = Forms::mailSenderIfLoaded())
                Forms::unload(mail);
            switchOff();
        });
        // The sending window shows the message window's status and first address while it is
        // loaded, and nothing otherwise.
        sending->setProgressSource([]() -> std::optional<frmSENDEALARM::Progress> {
            if (const frmMailSender *mail = Forms::mailSenderIfLoaded())
                return frmSENDEALARM::Progress{mail->lblStatus->text(), mail->txtMail[0]->text()};
            return std::nullopt;
        });
    }
    return sending;
}

// Tears everything down first: both mail windows go, this window is unloaded and the main menu
// comes back. Only then is the failure recorded and reported.
void frmConfig::recoverFromSendFailure(const QString &description)
{
    KeepAlive::Scope alive(m_keepAlive);
    closeSendingWindow();
    if (frmMailSender *mail = Forms::mailSenderIfLoaded())
        Forms::unload(mail);
    Forms::unload(this);
    Forms::main()->show();
    EAlarmMarks::instance().record(EAlarmMarks::Mark::SendError, description);
    // The marks are easily missed behind the windows that open next: say it
    // in words, with where the mail was to go and what the line said.
    const EAlarmSettingsData &settings = EAlarmSettings();
    // With an empty description the reason reads "the connection failed".
    MsgBox(QStringLiteral("The e-alarm was not sent: Valquor could not deliver it to the SMTP server ")
               + settings.Servername + QStringLiteral(" on port ") + settings.Serverport + u'.' + kCrLf
               + QStringLiteral("Reason: ") + (description.isEmpty() ? QStringLiteral("the connection failed") : description),
           MsgIcon::Critical);
    // These run after this instance was unloaded above, so the switch is reached through
    // Forms::config() rather than this.
    Press(Forms::main()->Command7);
    Press(Forms::config()->Command9);
}

void frmConfig::closeSendingWindow()
{
    if (frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded())
        Forms::unload(sending);
}

void frmConfig::Command9_Click()
{
    KeepAlive::Scope alive(m_keepAlive);
    // A press while armed only disarms: it closes the sending window and switches off.
    if (switchIsOn()) {
        closeSendingWindow();
        switchOff();
        return;
    }

    // 1: the e-alarm rides on the sound alarm's checks.
    if (!alarmSwitch().isOn()) {
        if (MsgBox(QStringLiteral("E-Alarms are triggered by the (sound) Alarm that is currently off") + kCrLf
                       + QStringLiteral("Turn (sound) alarm on?"),
                   MsgIcon::None, MsgButtons::YesNo)
            == MsgAnswer::No)
            return;
        // The switch is set here as a marker that this press turned the sound alarm on; step 10
        // reads it and ends the press.
        setSwitch(true);
        Press(Command10);
    }
    // 2
    if (frmMain *main = Forms::mainIfLoaded())
        main->hide();
    if (frmSplash *splash = Forms::splashIfLoaded())
        splash->hide();
    // 3
    frmNewStock *editor = Forms::newStock();
    // The stock editor's list fills txtStockName. An empty name means no stocks, and the user is
    // sent to the editor instead.
    Press(editor->cmdList);
    if (editor->txtStockName->text().isEmpty()) {
        MsgBox(QStringLiteral(" You don't have any Stocks setup."));
        editor->show();
        hide();
        switchOff();
        return;
    }
    // 4
    if (EAlarmMarks::instance().disabled()) {
        closeSendingWindow();
        MsgBox(QStringLiteral("Either your internet connection is not present or you don't have at least one "
                              "stock set with the corect symbol capable to retrieve information's. EAlarm "
                              "function is disabled in this session. Check your internet connection or your "
                              "stock symbol settings and restart Valquor to enable EAlarm"),
               MsgIcon::Critical);
        switchOff();
        return;
    }
    // 5
    setEnabled(false);
    frmSENDEALARM *sending = sendingWindow();
    sending->Label1->setText(QStringLiteral("PLEASE WAIT"));
    sending->Label3->setText(QStringLiteral("E-ALARM"));
    sending->Label2->setText(QStringLiteral("NOW CHECKING THE INTERNET CONNECTION AND YOUR STOCK DATA"));
    sending->Command1->hide();
    sending->show();
    sending->repaint();
    sending->setEnabled(false);
    // 6
    frmDetails *details = Forms::details();
    // Pressing the details window's Command1 runs the check whose results steps 8 and 9 read
    // through EAlarmMarks and receivingQuotes.
    Press(details->Command1);
    details->hide();
    // 7
    setEnabled(true);
    // Held through a QPointer because the sending window may have been closed and unloaded during
    // the check, which also switches off.
    QPointer<frmSENDEALARM> shown = Forms::sendEAlarmIfLoaded();
    if (shown) {
        shown->hide();
        shown->Label1->setText(QStringLiteral("NOW SENDING E-ALARM TO:"));
        shown->Label2->clear();
        shown->Label3->setText(QStringLiteral("E-ALARM"));
        shown->setEnabled(true);
    }
    repaint();
    // 8
    if (EAlarmMarks::instance().sendError()) {
        // The socket's own words (in the main menu's panel) say what happened.
        const QString cause = EAlarmMarks::instance().status();
        MsgBox(QStringLiteral(" SMTP Error! Check your SMTP server name and SMTP port number")
                   + (cause.isEmpty() ? QString() : kCrLf + u'(' + cause + u')'),
               MsgIcon::Critical);
        EAlarmMarks::instance().record(EAlarmMarks::Mark::Disabled);
        closeSendingWindow();
        switchOff();
        return;
    }
    // 9
    if (!Forms::details()->receivingQuotes()) {
        MsgBox(QStringLiteral("Either your internet connection is not present or you don't have at least one "
                              "stock set with the symbol capable to retrieve information's. EAlarm function is "
                              "disabled in this session. Check your internet connection and your stock symbol "
                              "settings."),
               MsgIcon::Critical);
        EAlarmMarks::instance().record(EAlarmMarks::Mark::Disabled);
        closeSendingWindow();
        switchOff();
        return;
    }
    // 10
    if (shown)
        shown->Command1->show();
    // The sound alarm was turned on in step 1. This press ends there, and a second press arms the
    // e-alarm.
    if (switchIsOn()) {
        // Turned the sound alarm on first: the user presses once more.
        switchOff();
        return;
    }
    // 11
    if (List1->count() > 0)
        selectEntry(0);
    if (!List1->currentItem()) {
        MsgBox(QStringLiteral("You don't have saved e-alarm file"));
        switchOff();
        return;
    }
    // 12
    if (!m_settingsComplete) {
        MsgBox(QStringLiteral(" Please save e-alarm settings and restart the application"), MsgIcon::Critical);
        switchOff();
        return;
    }
    // 13
    setSwitch(true);
    Timer1->start();
}

void frmConfig::Timer1_Timer()
{
    KeepAlive::Scope alive(m_keepAlive);
    // With the switch off, a tick resets the colour and stops the timer. A timer started by
    // Form_Load therefore stops on its first tick.
    if (!switchIsOn()) {
        setBackColor(Command9, kLightBlue);
        Timer1->stop();
        return;
    }
    // Each tick swaps kLightBlue and kAlarmGreen, so the button blinks at the timer's rate.
    setBackColor(Command9, backColor(Command9) == kLightBlue ? kAlarmGreen : kLightBlue);
    if (!switchIsOn() || AlarmState().lblALARM.isEmpty())
        return;
    // A tick inside a running dispatch only blinks; so does one inside a
    // running refresh (its downloads keep the timers going), whose alarm
    // text is still growing: the first tick after it sends the whole text.
    if (m_dispatching || RefreshGuard::running())
        return;
    // The flag covers the whole dispatch, whose pauses let this timer fire again. After one
    // dispatch the switch goes off, so each arming sends once.
    m_dispatching = true;
    sendingWindow()->show();
    DispatchEAlarms();
    m_dispatching = false;
    switchOff();
    if (frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded())
        sending->hide();
}

void frmConfig::DispatchEAlarms()
{
    KeepAlive::Scope alive(m_keepAlive);
    // Checked again and again because closing the sending window is how the user stops a dispatch.
    const auto sendingShown = [] {
        frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded();
        return sending && sending->isVisible();
    };
    const int n = List1->count();
    // The loop runs one pass past the last row. That pass reads an empty entry and ends the
    // dispatch through the branch below.
    for (int i = 0; i <= n; ++i) {
        // 1: STOP closes the sending window.
        if (!sendingShown()) {
            switchOff();
            return;
        }
        // 2
        const QString entry = i < List1->count() ? List1->item(i)->text() : QString();
        if (entry.isEmpty()) {
            sendingWindow()->hide();
            switchOff();
            return;
        }
        // 3: an entry that does not load is skipped; the boxes still hold the
        // previous e-alarm, which must not go out again.
        QPointer<frmMailSender> mail = mailWindow();
        lblFILENAME->setText(entry);
        if (!mail->LoadEAlarmDocument(entry))
            continue;
        // 4
        QElapsedTimer waited;
        waited.start();
        // Waits in slices of at most 50 ms and checks for STOP after each one. With a 2000 ms
        // pause, a slice at 1990 ms elapsed lasts min(50, 11) = 11 ms; the +1 makes sure the last
        // slice passes the end.
        while (waited.elapsed() < g_pause.count()) {
            QEventLoop loop;
            QTimer::singleShot(std::min<qint64>(50, g_pause.count() - waited.elapsed() + 1), &loop,
                               &QEventLoop::quit);
            loop.exec();
            if (!sendingShown()) {
                switchOff();
                return;
            }
        }
        if (!mail)
            continue;
        // 5
        mail->DHTML->repaint();
        mail->show();
        // Pressing Command2 sends the loaded e-alarm. The window is shown for the send, then
        // hidden and un-minimised so it stays ready for the next entry.
        Press(mail->Command2);
        if (mail) {
            mail->hide();
            mail->setWindowState(mail->windowState() & ~Qt::WindowMinimized);
        }
        if (frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded())
            sending->repaint();
    }
}
