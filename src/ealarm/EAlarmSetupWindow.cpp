/*
 * Runs the e-alarm setup window, which shows and saves the SMTP settings through the
 * EAlarmSettings functions and lists, creates, edits and deletes the e-alarm documents in the
 * alarm folder through the message window. switchEAlarms turns the switch on only after a chain of
 * checks: the sound alarm, the stocks, the session marks, a quote refresh, the list and the saved
 * settings. Once it is on, eAlarmTimer ticks eAlarmTick, which blinks the button and, when the
 * alarm state holds text and no refresh or dispatch is running, calls dispatchEAlarms.
 * dispatchEAlarms loads each listed document into the message window and presses its send button.
 * The sending window is the stop control, since closing it by any path switches off. A send
 * failure reported by the message window tears both windows down and starts the setup window
 * afresh.
 */
#include "EAlarmSetupWindow.h"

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
#include "menu/MainMenuWindow.h"
#include "ealarm/EAlarmDocument.h"
#include "ealarm/EAlarmSettings.h"
#include "ealarm/SmtpClient.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "ealarm/SendingWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/RefreshGuard.h"
#include "quotes/DetailsWindow.h"
#include "splash/StartWindow.h"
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

// Joins the lines of message box texts and explanations.
const QString kCrLf = QStringLiteral("\r\n");
const QString kOn = QStringLiteral("E-Alarm ON");
const QString kOff = QStringLiteral("E-Alarm OFF");
const QString kDisabledTip = QStringLiteral("EAlarm Disabled");

// The wait before each e-alarm of a dispatch, two seconds unless setDispatchPause changes it;
// being file-wide, it holds for every setup window built later too.
std::chrono::milliseconds g_pause = 2s;

bool folderExists()
{
    // A folder that is missing counts as having no e-alarms at all; listEAlarms and newEAlarm both
    // branch on it.
    return DirExists(AppFolder::alarmFolder());
}

// Creates the alarm folder with any missing parents; handlers call it before they look up or
// delete a file there.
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
    names.sort();
    // After sorting, mid keeps the first ten names, or all of them when there are fewer: with
    // twelve documents, the last two in name order are never listed or sent.
    return names.mid(0, 10);
}

// Counted by CountStockFiles, not by the filter of alarmNames, so it can differ from the length of
// the list; callers compare it against 11 to warn about more than ten files.
int alarmFileCount()
{
    return CountStockFiles(AppFolder::alarmFolder());
}

} // namespace


EAlarmSetupWindow::EAlarmSetupWindow(QWidget *parent)
    : FormBase(parent)
{
    // The hover actions below depend on the widgets that setupUi builds, so it must run first.
    setupUi();
    connect(switchHelpIcon, &ClickLabel::clicked, this,
            [] { openHelpPage(QStringLiteral("/help/valquor/ealarmswitch.htm")); });
    connect(helpIcon, &ClickLabel::clicked, this,
            [] { openHelpPage(QStringLiteral("/help/valquor/setupealarm.htm")); });
    // The help key does the same as clicking the setup help icon.
    setHelpKey([this] { helpIcon->click(); });
    connect(eAlarmTimer, &QTimer::timeout, this, &EAlarmSetupWindow::eAlarmTick);

    connect(saveSettingsButton, &QPushButton::clicked, this, &EAlarmSetupWindow::saveSettings);
    connect(resetButton, &QPushButton::clicked, this, &EAlarmSetupWindow::resetSettings);
    connect(listButton, &QPushButton::clicked, this, &EAlarmSetupWindow::listEAlarms);
    connect(newButton, &QPushButton::clicked, this, &EAlarmSetupWindow::newEAlarm);
    connect(editButton, &QPushButton::clicked, this, &EAlarmSetupWindow::editEAlarm);
    connect(deleteButton, &QPushButton::clicked, this, &EAlarmSetupWindow::deleteEAlarm);
    connect(eAlarmSwitchButton, &QPushButton::clicked, this, &EAlarmSetupWindow::switchEAlarms);
    // The port brings its usual security until the user picks one himself.
    for (QRadioButton *o : {securityNoneButton, securityStartTlsButton, securityTlsButton})
        connect(o, &QRadioButton::clicked, this, [this] { m_securityChosen = true; });
    // textEdited fires only on the user's typing, never on setText, so load() filling the port box
    // leaves the stored security alone. Typing "587" checks STARTTLS and "465" checks TLS, while
    // "2525" changes nothing, because usualSecurity answers empty for it.
    connect(portBox, &QLineEdit::textEdited, this, [this](const QString &port) {
        if (const QString usual = usualSecurity(port); !m_securityChosen && !usual.isEmpty())
            setSecurity(usual);
    });
    connect(eAlarmList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        selectEntry(eAlarmList->row(item));
    });
    // A double click goes through editButton, and so through pickDefault, like a press of Edit.
    connect(eAlarmList, &QListWidget::itemDoubleClicked, this, [this] { Press(editButton); });
    // The alarm switch lives on the main menu; this button only presses it.
    followAlarmSwitch(alarmSwitchButton);
    connect(alarmSwitchButton, &QPushButton::clicked, this, [] { Press(Forms::mainMenu()->alarmSwitchButton); });
    // Returns to the main menu first, so the details window opens from there.
    connect(detailsButton, &QPushButton::clicked, this, [this] {
        Press(mainMenuButton);
        Press(Forms::mainMenu()->detailsButton);
    });
    connect(mainMenuButton, &QPushButton::clicked, this, [this] {
        Forms::mainMenu()->show();
        hide();
    });
    connect(editStocksButton, &QPushButton::clicked, this, [this] {
        hide();
        Press(Forms::mainMenu()->editStocksButton);
    });
    // After handing over to the main menu's alarm setup, this window is unloaded.
    connect(setupAlarmButton, &QPushButton::clicked, this, [this] {
        Press(mainMenuButton);
        Press(Forms::mainMenu()->setupAlarmButton);
        Forms::unload(this); // the next use builds a fresh one
    });
    connect(hideButton, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(exitButton, &QPushButton::clicked, this, [] { ExitValquor(ExitRecord::Keep); });

    // Explanations and hint pictures under the pointer.
    explainOver(saveSettingsButton, settingsExplanation,
                QStringLiteral("You must Save your exact SMTP, Port and E-mail address") + kCrLf
                    + QStringLiteral("to enable E-mail Alarm"));
    explainOver(resetButton, settingsExplanation,
                QStringLiteral("If not sure, check your e-mail service documentation or contact your e-mail "
                               "provider. If you are using Outlook Express, you can view these settings in "
                               "Outlook Tools/Accounts"));
    explainOver(senderBox, settingsExplanation,
                QStringLiteral("Your E-mail Address usually contains your name or name you choose when started "
                               "your e-mail service and server domain name separated with @: "
                               "(jane.doe@example.com)"));
    explainOver(serverBox, settingsExplanation,
                QStringLiteral("Simple mail Transfer Protocol is most commonly used by the Internet to define how "
                               "email is transferred between computers. Name usually contains word mail and your "
                               "server domain name separated by coma(mail.example.com)"));
    explainOver(portBox, settingsExplanation,
                QStringLiteral("SMTP is usually implemented to operate over Internet port 25"));
    explainOver(deleteButton, explanation,
                QStringLiteral("Delete button will remove selected e-alarm file from your list. Files are sent to "
                               "Recycle Bin. To retrieve deleted e-alarm files, use Recycle Bin restore command"),
                "deleteIcon");
    explainOver(editButton, explanation,
                QStringLiteral("To test send email select e-alarm from the list and click on the edit button then "
                               "type some text and the message and click on Test the Alarm (Upper left button) "),
                "editStocksIcon");
    explainOver(newButton, explanation,
                QStringLiteral("You need at least one saved e-alarm file in order to enable e-alarm. Click here "
                               "to start creating new e-alarm file"));
    // The switch button's hint is the sending window's picture, not one of the Art hint icons, so
    // it gets its own entry instead of going through explainOver.
    eAlarmSwitchButton->installEventFilter(this);
    m_hover.insert(eAlarmSwitchButton, [this] {
        hintIcon->setPixmap(SendingWindow::picture());
        explanation->setText(QStringLiteral(
            "E-Alarms are triggered by (sound) Alarm. If (sound) Alarm is off, E-Alarm will not send email, even "
            "if its on. When alarm goes on, E- Alarm  sends only one email per address."));
    });
    explainOver(eAlarmList, explanation,
                QStringLiteral("This is the list of saved e-alarm files that will be sent when the e-alarm is "
                               "triggered. Click on name to select or double-click on name to open one e-alarm "
                               "for edit. You need at least one file in this list to enable e-alarm."),
                "listIcon");
    // These targets only change the hint picture: no label and an empty text.
    const std::pair<QWidget *, const char *> hints[] = {
        {detailsButton, "detailsIcon"}, {editStocksButton, "editStocksIcon"}, {mainMenuButton, "mainMenuIcon"},
        {setupAlarmButton, "setupAlarmIcon"}, {hideButton, "hideIcon"}, {exitButton, "exitIcon"}};
    for (const auto &[target, holder] : hints)
        explainOver(target, nullptr, QString(), holder);
    alarmSwitchButton->installEventFilter(this);
    // The picture is chosen at the moment the pointer enters, so it shows the sound alarm switch
    // as it stands then.
    m_hover.insert(alarmSwitchButton, [this] {
        hintIcon->setPixmap(hintPicture(alarmSwitch().isOn() ? "alarmOnIcon" : "alarmOffIcon"));
    });
}

// Looks up a hint picture by its holder name, for example "deleteIcon".
QPixmap EAlarmSetupWindow::hintPicture(const char *holder)
{
    // The same art the main menu's hidden holders keep.
    return Art::hintIcon(QString::fromLatin1(holder));
}

// Hooks target into eventFilter and keeps the action its Enter event runs. A null label leaves
// both explanation labels alone, and a null hint leaves the picture alone.
void EAlarmSetupWindow::explainOver(QWidget *target, QLabel *label, const QString &text, const char *hint)
{
    target->installEventFilter(this);
    m_hover.insert(target, [this, label, text, hint] {
        if (hint)
            hintIcon->setPixmap(hintPicture(hint));
        if (label)
            label->setText(text);
    });
}

// Enter on a hooked widget runs its hover action. A mouse move on content() itself, the ground
// between the widgets, puts back the default picture and clears both explanations.
bool EAlarmSetupWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Enter) {
        if (auto it = m_hover.constFind(watched); it != m_hover.constEnd())
            (*it)();
    } else if (e->type() == QEvent::MouseMove && watched == content()) {
        hintIcon->setPixmap(hintPicture("newIcon"));
        settingsExplanation->clear();
        explanation->clear();
    }
    return FormBase::eventFilter(watched, e);
}

bool EAlarmSetupWindow::event(QEvent *e)
{
    // While a handler holds a KeepAlive::Scope, m_keepAlive decides which events are swallowed
    // here before FormBase sees them.
    if (m_keepAlive.holdsBack(e))
        return true;
    return FormBase::event(e);
}

// Fills the boxes from EAlarmSettings(), which is read once the message window exists.
void EAlarmSetupWindow::load()
{
    // The message window reads the SMTP settings as it loads.
    mailWindow();
    // The port box shows the port as portNumber reads it: "25.6" appears as 26, and text without a
    // number appears as 0.
    const EAlarmSettingsData &s = EAlarmSettings();
    serverBox->setText(s.Servername);
    senderBox->setText(s.mailtext);
    portBox->setText(QString::number(portNumber(s.Serverport)));
    setSecurity(s.Security);
    userBox->setText(s.User);
    passwordBox->setText(s.Password);
    caFileBox->setText(s.CaFile);
    showPasswordPlace(s.passwordPlace);
    // Pressing List fills the list as the user would; its "no saved e-alarms" message only shows
    // while the window is visible.
    Press(listButton);
    // Only an empty box or the exact text ERROR counts as unsaved. The port box always holds a
    // number here, so in practice the server and sender boxes decide.
    const QLineEdit *boxes[] = {serverBox, senderBox, portBox};
    bool saved = true;
    for (const QLineEdit *b : boxes)
        saved = saved && !b->text().isEmpty() && b->text() != QLatin1String("ERROR");
    m_settingsComplete = saved;
    if (saved) {
        savedStatus->setText(QStringLiteral("SAVED"));
        eAlarmTimer->start(); // with the switch off its first tick stops it again
    }
}

// Runs each time the window comes back to the front.
void EAlarmSetupWindow::activated()
{
    // A message window left open goes when this window comes back, but never
    // in the middle of a send.
    if (EAlarmMessageWindow *mail = Forms::eAlarmMessageIfLoaded();
        mail && mail->isVisible() && !SmtpClient::sending() && !m_dispatching)
        mail->close();
}

// Stops the blinking and the sending before the window goes, so no tick reaches an unloaded
// window.
void EAlarmSetupWindow::unloading()
{
    eAlarmTimer->stop();
}

// Closes an open message window first. When no main menu is showing, closing this window ends the
// program with its record written.
void EAlarmSetupWindow::closeEvent(QCloseEvent *e)
{
    if (EAlarmMessageWindow *mail = Forms::eAlarmMessageIfLoaded(); mail && mail->isVisible())
        mail->close();
    MainMenuWindow *main = Forms::mainMenuIfLoaded();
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

void EAlarmSetupWindow::saveSettings()
{
    // The checks below run in order, and the first one that fails shows its message and ends the
    // save, with nothing written.
    KeepAlive::Scope alive(m_keepAlive);
    // A true answer from CheckStockLimit ends the save before any box is checked.
    if (CheckStockLimit())
        return;
    if (serverBox->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("You must enter a vaild server name"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("Error no name entered"));
        return;
    }
    bool number = false;
    // Values::toNumber decides whether the text is a number at all; portInRange then applies the
    // port rule. "0" and "70000" pass here but fail there, while "587" and "65535.4", which rounds
    // to 65535, pass both.
    Values::toNumber(portBox->text(), &number);
    if (!number) {
        MsgBox(QStringLiteral("Invaild port number"), MsgIcon::Critical);
        return;
    }
    // A number the client could never connect to is refused now, not at the
    // next send.
    if (!portInRange(portBox->text())) {
        MsgBox(kPortOutOfRange, MsgIcon::Critical);
        return;
    }
    if (senderBox->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Your email address is not valid"), MsgIcon::Information);
        return;
    }
    if (!IsValidEmailAddress(senderBox->text())) {
        MsgBox(QStringLiteral("Invaild E-mail Address Entered"), MsgIcon::Critical);
        return;
    }
    // A pasted line break would write a stray line into the settings file.
    for (const QLineEdit *b : {serverBox, portBox, senderBox, userBox, passwordBox, caFileBox}) {
        if (holdsLineBreak(b->text())) {
            MsgBox(QStringLiteral("The SMTP settings could not be saved. The server, the port, the address or the "
                                  "login holds a line break."),
                   MsgIcon::Critical);
            return;
        }
    }
    const QString password = passwordBox->text();
    // The password goes last. saveEAlarmPassword reads the previous server and user from
    // EAlarmSettings() to drop the old secret store entry, which works only while
    // takeSavedEAlarmSettings has not yet replaced them.
    writeEAlarmSettings(serverBox->text(), portBox->text(), senderBox->text());
    writeEAlarmLogin(security(), userBox->text(), caFileBox->text());
    PasswordPlace place;
    {
        // The secret store may take its time (a keyring prompt): the window
        // takes no input meanwhile, and stays until this handler is done.
        InputBlock block(this);
        // The password goes to the store when one takes it, otherwise into the file. An empty
        // password is removed from both.
        place = saveEAlarmPassword(serverBox->text(), userBox->text(), password);
    }
    // The next send uses what was saved, restart or not.
    takeSavedEAlarmSettings(password, place);
    // Marks the settings complete at once, so the switch no longer asks for a save.
    m_settingsComplete = true;
    savedStatus->setText(QStringLiteral("SAVED"));
    showPasswordPlace(place);
    // Yes ends the program through EndProgram. No keeps it running with the settings already in
    // use.
    if (MsgBox(QStringLiteral("Your new setting will take affect the next time you load Valquor. Exit Valquor now? "),
               MsgIcon::None, MsgButtons::YesNo)
        == MsgAnswer::Yes)
        EndProgram();
}

// Maps the radio buttons to the stored security names, with "none" when neither TLS button is
// checked.
QString EAlarmSetupWindow::security() const
{
    if (securityStartTlsButton->isChecked())
        return QStringLiteral("starttls");
    if (securityTlsButton->isChecked())
        return QStringLiteral("tls");
    return QStringLiteral("none");
}

// The name passes through securityName first, so a stored value such as "ssl" checks None, and
// saving afterwards writes "none".
void EAlarmSetupWindow::setSecurity(const QString &name)
{
    const QString n = securityName(name);
    (n == QLatin1String("starttls") ? securityStartTlsButton : n == QLatin1String("tls") ? securityTlsButton : securityNoneButton)->setChecked(true);
}

// Tells the user where saveEAlarmPassword or loadEAlarmSettings put the password.
void EAlarmSetupWindow::showPasswordPlace(PasswordPlace place)
{
    switch (place) {
    case PasswordPlace::SecretStore:
        passwordPlaceLabel->setText(QStringLiteral("The password is kept in the desktop's secret store."));
        break;
    case PasswordPlace::SettingsFile:
        passwordPlaceLabel->setText(QStringLiteral("The password is kept in ealarmsettings.inf, readable only by "
                                                 "you (no secret store runs)."));
        break;
    case PasswordPlace::Nowhere:
        passwordPlaceLabel->setText(QStringLiteral("No password is kept."));
        break;
    }
}

// Clears only the server, port and sender boxes. The security, login and CA file stay, and nothing
// is written until Save.
void EAlarmSetupWindow::resetSettings()
{
    serverBox->clear();
    portBox->clear();
    senderBox->clear();
}

// ---- List area -----------------------------------------------------------

void EAlarmSetupWindow::refreshAlarmList()
{
    eAlarmList->clear();
    eAlarmList->addItems(alarmNames());
}

// Shows the list even when the folder is missing, and creates the folder afterwards so the next
// New finds it.
void EAlarmSetupWindow::listEAlarms()
{
    eAlarmList->show();
    eAlarmList->clear();
    if (folderExists()) {
        eAlarmList->addItems(alarmNames());
        // The warning compares the raw file count, not the listed names, which never exceed ten.
        if (alarmFileCount() >= 11)
            MsgBox(QStringLiteral("You can have up to ten e-alarm files. Valquor is counting more then ten files "
                                  "in the alarm's folder but only 10 will be enabled"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral(" Files  Error"));
        return;
    }
    if (isVisible())
        MsgBox(QStringLiteral(" You don't have saved e-alarms"));
    makeFolder();
}

// Makes row the current item and then validates it, as a click would.
void EAlarmSetupWindow::selectEntry(int row)
{
    eAlarmList->setCurrentRow(row);
    selectEAlarm();
}

// Ensures the alarm folder exists before the selected entry is checked.
void EAlarmSetupWindow::selectEAlarm()
{
    makeFolder();
    const QListWidgetItem *item = eAlarmList->currentItem();
    // A name that is not a plain file name, or a file gone from the folder, is ignored silently
    // and selectedFile keeps its old text.
    if (!item)
        return;
    const QString name = item->text();
    if (!AppFolder::isPlainFileName(name) || !FileExists(QDir(AppFolder::alarmFolder()).filePath(name)))
        return;
    if (!EAlarmDocument::isDocumentName(name)) {
        MsgBox(kNotValidDocument, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"));
        selectedFile->clear();
        return;
    }
    selectedFile->setText(name);
    explanation->setText(name + QStringLiteral(" selected"));
}

// Answers whether the caller can go on with selectedFile. Already set: true. List not empty: row 0
// is selected, the user is told to select, and the answer is false, so a second press acts on that
// row. Empty list: the user is asked, and Yes presses New and answers true.
bool EAlarmSetupWindow::pickDefault(const QString &selectText, const QString &emptyQuestion)
{
    if (!selectedFile->text().isEmpty())
        return true;
    if (eAlarmList->count() > 0)
        selectEntry(0);
    if (eAlarmList->currentItem()) {
        MsgBox(selectText);
        return false;
    }
    if (MsgBox(emptyQuestion, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::No)
        return false;
    Press(newButton);
    return true;
}

// Places the message window a quarter of the width and a seventh of the height in from this
// window's corner, with focus on its first header box.
void EAlarmSetupWindow::showMessageWindow()
{
    EAlarmMessageWindow *mail = mailWindow();
    mail->move(x() + width() / 4, y() + height() / 7);
    mail->show();
    mail->headerBoxes[0]->setFocus();
}

void EAlarmSetupWindow::newEAlarm()
{
    if (!folderExists()) {
        MsgBox(QStringLiteral(" Missing Directory"));
        return;
    }
    // Up to ten files are allowed; the eleventh is refused here, counted the same way as in
    // listEAlarms.
    if (alarmFileCount() >= 11) {
        explanation->setText(QStringLiteral("You can have up to ten (10) e-alarm files. To erase one file click od "
                                           "delete button"));
        MsgBox(QStringLiteral("You can have up to ten e-alarm files. To remove file click od the delete button"),
               MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Enter recipient email address, test and save your new e-elarm"), MsgIcon::Information);
    showMessageWindow();
}

// selectedFile is cleared after loading, so the next Edit selects again through pickDefault.
void EAlarmSetupWindow::editEAlarm()
{
    if (!pickDefault(QStringLiteral(" Please select e-alarm you wish to edit "),
                     QStringLiteral(" Your don't have saved e-alarm files. Do you want to add one now?")))
        return;
    showMessageWindow();
    mailWindow()->loadEAlarmDocument(selectedFile->text());
    selectedFile->clear();
}

// A name that fails the checks only gets a message. Either way selectedFile ends up empty.
void EAlarmSetupWindow::deleteEAlarm()
{
    if (!pickDefault(QStringLiteral(" Please select e-alarm you wish to delete"),
                     QStringLiteral(" You don't have e-alarms. Do you want to add one now?")))
        return;
    makeFolder();
    const QString name = selectedFile->text();
    const QString path = QDir(AppFolder::alarmFolder()).filePath(name);
    if (!AppFolder::isPlainFileName(name) || !FileExists(path)) {
        MsgBox(QStringLiteral("Alarm") + name + QStringLiteral(" Don't Exist"));
    } else {
        RecycleDelete(path);
        selectedFile->clear();
        // A hidden list is left as it is and is rebuilt at its next List.
        if (eAlarmList->isVisible())
            refreshAlarmList();
    }
    selectedFile->clear();
}

// ---- The switch and the dispatch -----------------------------------------

std::chrono::milliseconds EAlarmSetupWindow::dispatchPause() { return g_pause; }
// Tests or callers can shorten the pause; every later dispatch uses the new value.
void EAlarmSetupWindow::setDispatchPause(std::chrono::milliseconds pause) { g_pause = pause; }

bool EAlarmSetupWindow::switchIsOn() const
{
    return m_switchOn;
}

// Changes only the flag, the caption and the spoken state. switchOff also resets the colour and
// stops the timer.
void EAlarmSetupWindow::setSwitch(bool on)
{
    m_switchOn = on;
    eAlarmSwitchButton->setText(on ? kOn : kOff);
    setSwitchSpoken(eAlarmSwitchButton, on);
}

void EAlarmSetupWindow::switchOff()
{
    setSwitch(false);
    setBackColor(eAlarmSwitchButton, kLightBlue);
    eAlarmTimer->stop();
}

// The connections are made only when the message window is built by this call, so each loaded
// message window is connected once. After it is unloaded, the next call builds and connects a new
// one.
EAlarmMessageWindow *EAlarmSetupWindow::mailWindow()
{
    const bool fresh = !Forms::eAlarmMessageIfLoaded();
    EAlarmMessageWindow *mail = Forms::eAlarmMessage();
    if (fresh) {
        // Closing the message window brings this one back with a fresh list.
        connect(mail, &EAlarmMessageWindow::unloaded, this, [this] {
            show();
            refreshAlarmList();
        });
        // A failed send reported by the message window ends in recoverFromSendFailure.
        connect(mail, &EAlarmMessageWindow::sendFailed, this, &EAlarmSetupWindow::recoverFromSendFailure);
    }
    return mail;
}

// Builds the sending window on first use, connecting it once as mailWindow does.
SendingWindow *EAlarmSetupWindow::sendingWindow()
{
    const bool fresh = !Forms::sendingIfLoaded();
    SendingWindow *sending = Forms::sending();
    if (fresh) {
        // Closing the sending window by any path ends the sending.
        connect(sending, &SendingWindow::closed, this, [this] {
            if (EAlarmMessageWindow *mail = Forms::eAlarmMessageIfLoaded())
                Forms::unload(mail);
            switchOff();
        });
        // The sending window polls this for the message window's status text and first header box,
        // and gets nullopt while no message window is loaded.
        sending->setProgressSource([]() -> std::optional<SendingWindow::Progress> {
            if (const EAlarmMessageWindow *mail = Forms::eAlarmMessageIfLoaded())
                return SendingWindow::Progress{mail->statusLabel->text(), mail->headerBoxes[0]->text()};
            return std::nullopt;
        });
    }
    return sending;
}

// Takes everything down and starts again: the sending window, the message window and this window
// are unloaded, and the main menu shows.
void EAlarmSetupWindow::recoverFromSendFailure(const QString &description)
{
    KeepAlive::Scope alive(m_keepAlive);
    closeSendingWindow();
    if (EAlarmMessageWindow *mail = Forms::eAlarmMessageIfLoaded())
        Forms::unload(mail);
    Forms::unload(this);
    Forms::mainMenu()->show();
    // The failure is recorded before the message box, so the marks already show it while the box
    // waits.
    EAlarmMarks::instance().record(EAlarmMarks::Mark::SendError, description);
    // The marks are easily missed behind the windows that open next: say it
    // in words, with where the mail was to go and what the line said.
    const EAlarmSettingsData &settings = EAlarmSettings();
    // The port appears as typed, not as portNumber reads it.
    MsgBox(QStringLiteral("The e-alarm was not sent: Valquor could not deliver it to the SMTP server ")
               + settings.Servername + QStringLiteral(" on port ") + settings.Serverport + u'.' + kCrLf
               + QStringLiteral("Reason: ") + (description.isEmpty() ? QStringLiteral("the connection failed") : description),
           MsgIcon::Critical);
    // These presses open a fresh setup window and press its switch, so the whole check sequence of
    // switchEAlarms runs again.
    Press(Forms::mainMenu()->eAlarmSetupButton);
    Press(Forms::eAlarmSetup()->eAlarmSwitchButton);
}

void EAlarmSetupWindow::closeSendingWindow()
{
    if (SendingWindow *sending = Forms::sendingIfLoaded())
        Forms::unload(sending);
}

// When the switch is on, this only turns it off and closes the sending window. Otherwise the
// numbered steps run in order, and every early return leaves the switch off.
void EAlarmSetupWindow::switchEAlarms()
{
    KeepAlive::Scope alive(m_keepAlive);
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
        // Setting the flag here marks that this call turned the sound alarm on; step 10 reads it.
        setSwitch(true);
        Press(alarmSwitchButton);
    }
    // 2
    if (MainMenuWindow *main = Forms::mainMenuIfLoaded())
        main->hide();
    if (StartWindow *splash = Forms::startIfLoaded())
        splash->hide();
    // 3
    StockEditor *editor = Forms::stockEditor();
    // Pressing the editor's List fills its name box; a name box still empty means no stocks are
    // set up, and the editor is shown instead.
    Press(editor->listButton);
    if (editor->nameBox->text().isEmpty()) {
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
    SendingWindow *sending = sendingWindow();
    sending->headingLabel->setText(QStringLiteral("PLEASE WAIT"));
    sending->recipientLabel->setText(QStringLiteral("E-ALARM"));
    sending->statusLabel->setText(QStringLiteral("NOW CHECKING THE INTERNET CONNECTION AND YOUR STOCK DATA"));
    sending->stopButton->hide();
    sending->show();
    sending->repaint();
    sending->setEnabled(false);
    // 6
    DetailsWindow *details = Forms::details();
    // The refresh sets the marks and the quote state that steps 8 and 9 read.
    Press(details->refreshButton);
    details->hide();
    // 7
    setEnabled(true);
    // The QPointer turns null if the sending window is destroyed during the refresh, and the steps
    // below then skip it.
    QPointer<SendingWindow> shown = Forms::sendingIfLoaded();
    if (shown) {
        shown->hide();
        shown->headingLabel->setText(QStringLiteral("NOW SENDING E-ALARM TO:"));
        shown->statusLabel->clear();
        shown->recipientLabel->setText(QStringLiteral("E-ALARM"));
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
        shown->stopButton->show();
    // The switch flag was set only in step 1, so this stops after turning the sound alarm on.
    if (switchIsOn()) {
        // Turned the sound alarm on first: the user presses once more.
        switchOff();
        return;
    }
    // 11
    if (eAlarmList->count() > 0)
        selectEntry(0);
    if (!eAlarmList->currentItem()) {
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
    eAlarmTimer->start();
}

// Each tick swaps the button between light blue and green while the switch is on. With the switch
// off, the tick resets the colour and stops the timer.
void EAlarmSetupWindow::eAlarmTick()
{
    KeepAlive::Scope alive(m_keepAlive);
    if (!switchIsOn()) {
        setBackColor(eAlarmSwitchButton, kLightBlue);
        eAlarmTimer->stop();
        return;
    }
    setBackColor(eAlarmSwitchButton, backColor(eAlarmSwitchButton) == kLightBlue ? kAlarmGreen : kLightBlue);
    // With no alarm text, a tick only blinks.
    if (!switchIsOn() || AlarmState().alarmText.isEmpty())
        return;
    // A tick inside a running dispatch only blinks; so does one inside a
    // running refresh (its downloads keep the timers going), whose alarm
    // text is still growing: the first tick after it sends the whole text.
    if (m_dispatching || RefreshGuard::running())
        return;
    // Every tick that fires during the pauses inside dispatchEAlarms sees this flag and only
    // blinks; activated() also reads it so that it leaves the message window open.
    m_dispatching = true;
    sendingWindow()->show();
    dispatchEAlarms();
    m_dispatching = false;
    // One dispatch per switch-on: after it, the switch is off and the user must turn it on again.
    switchOff();
    if (SendingWindow *sending = Forms::sendingIfLoaded())
        sending->hide();
}

// The loop makes one pass more than there are entries. On that last pass the entry is empty, which
// hides the sending window and switches off. The list count is read afresh on every pass.
void EAlarmSetupWindow::dispatchEAlarms()
{
    KeepAlive::Scope alive(m_keepAlive);
    const auto sendingShown = [] {
        SendingWindow *sending = Forms::sendingIfLoaded();
        return sending && sending->isVisible();
    };
    const int n = eAlarmList->count();
    for (int i = 0; i <= n; ++i) {
        // 1: STOP closes the sending window.
        if (!sendingShown()) {
            switchOff();
            return;
        }
        // 2
        const QString entry = i < eAlarmList->count() ? eAlarmList->item(i)->text() : QString();
        if (entry.isEmpty()) {
            sendingWindow()->hide();
            switchOff();
            return;
        }
        // 3: an entry that does not load is skipped; the boxes still hold the
        // previous e-alarm, which must not go out again.
        QPointer<EAlarmMessageWindow> mail = mailWindow();
        selectedFile->setText(entry);
        if (!mail->loadEAlarmDocument(entry))
            continue;
        // 4
        QElapsedTimer waited;
        waited.start();
        // The pause waits in slices of at most 50 ms, so Stop is noticed quickly. With 2000 ms and
        // 1980 ms gone, the slice is min(50, 21) = 21 ms; the +1 carries the last slice over the
        // limit. A pause of zero skips the wait.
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
        mail->bodyEdit->repaint();
        mail->show();
        // Pressing the loaded send button does the send; a failure may unload the message window,
        // hence the check that follows.
        Press(mail->sendLoadedButton);
        if (mail) {
            mail->hide();
            // Clears a minimized state, so the next e-alarm's show is not minimized.
            mail->setWindowState(mail->windowState() & ~Qt::WindowMinimized);
        }
        if (SendingWindow *sending = Forms::sendingIfLoaded())
            sending->repaint();
    }
}
