/*
 * Drives the main menu form. Command2 and Command6 start a 16-frame animation that ends in the
 * stock editor or the details window. Command5 and Command7 open the sound and e-alarm setup
 * windows, Command4 switches the alarm, Command1 minimises and Command11 exits. While the alarm is
 * on, AlarmTimer counts ticks in AlarmState; when a period is due, it presses the details window's
 * Command1 to refresh, and on alarm text it raises the player and scrolls lblALARM through Timer2.
 * Status panel 1 carries the animation's destination from click to final frame, and other forms
 * are driven by pressing their buttons.
 */
#include "frmMain.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "ui/ExitValquor.h"
#include "ui/Forms.h"
#include "state/LastRun.h"
#include "portfolio/StockFile.h"
#include "ealarm/frmConfig.h"
#include "ealarm/frmSENDEALARM.h"
#include "portfolio/frmNewStock.h"
#include "quotes/RefreshGuard.h"
#include "quotes/frmDetails.h"
#include "sound/DesktopNotification.h"
#include "sound/frmPlayer.h"
#include "util/AppFolder.h"
#include "util/Clock.h"
#include "util/Dialogs.h"
#include "util/ProgramEnd.h"
#include "util/FileHelpers.h"
#include "util/Values.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/Art.h"
#include "ui/Press.h"
#include "ui/WindowHelpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Destinations of the transition, held as the text of status panel 1.
const QString kToEditor = QStringLiteral("Edit Stock");
// This text is both shown in the status panel and compared in Timer1_Timer, so changing it changes
// both ends together.
const QString kToDetails = QStringLiteral("Conecting to the Internet");

// phone.wav in the program folder, used whenever the player's file box is empty and this file
// exists.
QString defaultSound()
{
    return AppFolder::file(QStringLiteral("phone.wav"));
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : FormBase(parent)
{
    // The controls must exist before any connection below is made.
    setupUi();

    // Hint pictures: each button shows its icon; the alarm switch the one of
    // its state; the background clears it.
    const std::pair<QWidget *, QLabel *> hints[] = {
        {Command2, lblEditStocks}, {Command6, lblDetails}, {Command5, lblSetupAlarm},
        {Command7, lblsetupealarm}, {Command1, lblHide},   {Command11, lblExit},
    };
    // Each hint is a lambda reading the label's pixmap at hover time, so it is not a copy taken
    // now.
    for (const auto &[button, icon] : hints)
        showHintOver(button, lblActiveItem, [icon] { return icon->pixmap(); });
    // Command4's hint is picked at hover time from alarmIsOn: lblAlarm1 when on, lblAlarm2 when
    // off.
    showHintOver(Command4, lblActiveItem,
                 [this] { return (alarmIsOn() ? lblAlarm1 : lblAlarm2)->pixmap(); });
    // Moving over the bare background clears lblActiveItem.
    connect(m_background, &PictureBackground::pointerMoved, lblActiveItem, &QLabel::clear);

    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMain::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::Command5_Click);
    followAlarmSwitch(Command4);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMain::Command7_Click);
    connect(&EAlarmMarks::instance(), &EAlarmMarks::marked, this, &frmMain::showEAlarmMark);
    // Marks set before this window was made show at once.
    if (EAlarmMarks::instance().sent() || EAlarmMarks::instance().sendError())
        showEAlarmMark(EAlarmMarks::Mark::Sent);
    // The disabled mark is tested on its own, so the send caption and Command7's tooltip can both
    // show.
    if (EAlarmMarks::instance().disabled())
        showEAlarmMark(EAlarmMarks::Mark::Disabled);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &frmMain::Command11_Click);
    connect(imgHELP, &ClickLabel::clicked, this, &frmMain::imgHELP_Click);
    // The help key goes through imgHELP's click, so key and mouse reach imgHELP_Click by one path.
    setHelpKey([this] { imgHELP->click(); });
    connect(AlarmTimer, &QTimer::timeout, this, &frmMain::AlarmTimer_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
}

// Numbers outside 1..16 give a null pixmap. For example, frame(1) is Image[0], frame(16) is
// Image[15], and frame(17) is QPixmap().
QPixmap frmMain::frame(int number) const
{
    return number >= 1 && number <= 16 ? Image[number - 1]->pixmap() : QPixmap();
}

// The order matters: settings are loaded before the refresh uses the details window, and the early
// return skips both the refresh and the editor load.
void frmMain::Form_Load()
{
    // alarmsettings.inf, pushed into the sound and details windows (both
    // loaded hidden on the way).
    LoadSettings();
    if (ProgramEnded())
        return; // the details window's load found too many stocks
    // Every start refreshes the quotes once.
    Press(Forms::details()->Command1);
    // The editor's fields are the buffer of the current stock.
    Forms::newStock();
}

// Runs on every activation, including those caused by its own message box, which is why
// checkLastRun guards against re-entry.
void frmMain::Form_Activate()
{
    lblActiveItem->show();
    checkLastRun();
}

void frmMain::Form_Unload()
{
    // The program lives as long as its main menu.
    EndProgram();
}

// When the last-run record exists and its date line says the highs may be stale as of today, a Yes
// presses Command2 and then the editor's Command8 and Command3.
void frmMain::checkLastRun()
{
    if (m_checkingLastRun)
        return; // the question's own box re-activates the window
    m_checkingLastRun = true;
    const QDate today = appClock().today();
    // The first run asks nothing; the record comes with the first exit.
    if (QFileInfo::exists(LastRun::path())) {
        QString line;
        if (LastRun::readDateLine(&line) && LastRun::highsMayBeStale(line, today)
            && MsgBox(LastRun::resetQuestion(line), MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes) {
            Press(Command2);
            frmNewStock *editor = Forms::newStock();
            Press(editor->Command8);
            Press(editor->Command3);
        }
        // Rewritten with today's date whatever the answer, including when the date line could not
        // be read.
        LastRun::write(today);
    }
    m_checkingLastRun = false;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The close request is refused; ExitValquor handles the exit instead.
    event->ignore();
    ExitValquor(ExitRecord::Write);
}

void frmMain::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Centres only on the first show, so later shows keep the user's position.
    if (!m_placed) {
        centerOnScreen(this);
        m_placed = true;
    }
    // Timer2 runs only while lblALARM is showing, and hideEvent stops it.
    if (!lblALARM->isHidden())
        Timer2->start();
}

void frmMain::hideEvent(QHideEvent *event)
{
    FormBase::hideEvent(event);
    // Nobody sees the text scroll now; keep the program idle.
    Timer2->stop();
}

void frmMain::showEAlarmMark(EAlarmMarks::Mark mark)
{
    const EAlarmMarks &marks = EAlarmMarks::instance();
    switch (mark) {
    case EAlarmMarks::Mark::Sent:
    case EAlarmMarks::Mark::SendError:
        // Both marks share one branch, and the caption follows the current sendError flag, not the
        // mark passed in.
        setWindowTitle(marks.sendError() ? kErrorSendingCaption : kAfterSendCaption);
        sbStatusBar->setPanelText(1, marks.status());
        break;
    case EAlarmMarks::Mark::Disabled:
        Command7->setToolTip(QStringLiteral("EAlarm Disabled"));
        break;
    }
}

void frmMain::Command2_Click()
{
    // When CheckStockLimit returns true, no transition starts.
    if (CheckStockLimit())
        return;
    // The destination is written before Timer1 starts, so the first tick already sees it.
    sbStatusBar->setPanelText(1, kToEditor);
    Timer1->start();
    // A minimised editor is restored now, so the animation's end shows it normally.
    if (frmNewStock *editor = Forms::newStockIfLoaded(); editor && editor->isMinimized())
        editor->setWindowState(editor->windowState() & ~Qt::WindowMinimized);
}

void frmMain::Command6_Click()
{
    sbStatusBar->setPanelText(1, kToDetails);
    Timer1->start();
}

// Each 20 ms tick shows one frame, in this order. Ticks 1 to 16 draw frames 1 to 16. Tick 5
// presses the details window's Command1 when going there. Tick 17 shows the destination, hides
// this form, resets the count and stops Timer1.
void frmMain::Timer1_Timer()
{
    lblActiveItem->hide();
    const int count = ++m_frameCount;
    if (count >= 1 && count <= 16)
        m_background->setPicture(frame(count));
    const QString destination = sbStatusBar->panelText(1);
    // Quotes are fetched while the animation finishes.
    if (count == 5 && destination == kToDetails)
        Press(Forms::details()->Command1);
    // If panel 1 holds neither destination by now, for example after an e-alarm status replaced
    // it, Timer1 still stops but no window opens.
    if (count == 17) {
        if (destination == kToEditor) {
            Forms::newStock()->show();
            hide();
        } else if (destination == kToDetails) {
            Forms::details()->show();
            hide();
        }
        m_frameCount = 0;
        Timer1->stop();
    }
}

// Has three cases. If the default sound exists, an empty textFile takes it and the player shows.
// Otherwise an already chosen file is enough. Otherwise the user is told, and cmdBrowse is pressed
// after showing.
void frmMain::Command5_Click()
{
    frmPlayer *player = Forms::player();
    if (FileExists(defaultSound())) {
        if (player->textFile->text().isEmpty())
            player->textFile->setText(defaultSound());
        player->show();
        hide();
        return;
    }
    if (!player->textFile->text().isEmpty()) {
        player->show();
        hide();
        return;
    }
    MsgBox(QStringLiteral(" Please select the Alarm file"));
    player->show();
    hide();
    Press(player->cmdBrowse);
}

void frmMain::Command7_Click()
{
    if (!DirExists(AppFolder::alarmFolder()))
        QDir().mkdir(AppFolder::alarmFolder()); // a failure shows in the e-alarm windows
    // This is only a notice: the config window opens either way.
    if (!FileExists(AppFolder::file(QStringLiteral("ealarmsettings.inf"))))
        MsgBox(QStringLiteral("Your email alarm needs to be setup and tested before you can use it "),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Setup E Alarm!"));
    Forms::config()->show();
    hide();
}

void frmMain::Command1_Click()
{
    showMinimized();
}

void frmMain::Command11_Click()
{
    ExitValquor(ExitRecord::Write);
}

void frmMain::imgHELP_Click()
{
    openHelpPage(QStringLiteral("/help/valquor/mainmenu.htm"));
}

bool frmMain::alarmIsOn() const
{
    return alarmSwitch().isOn();
}

void frmMain::switchAlarmOff(AlarmSwitch::Look look)
{
    alarmSwitch().switchOff(look);
    AlarmTimer->stop();
}

// Needs a non-empty first entry in List1 and a sound file before it toggles the switch and
// AlarmTimer. On switching on, it offers to turn the e-alarm on as well.
void frmMain::Command4_Click()
{
    frmNewStock *editor = Forms::newStock();
    // Row 0 is selected even when the switch then refuses.
    if (editor->List1->count() > 0)
        editor->List1->setCurrentRow(0);
    if (editor->List1->count() == 0 || editor->List1->item(0)->text().isEmpty()) {
        if (MsgBox(QStringLiteral("You need at least one saved stock file in order to enable alarm. "
                                  "Do you want to start creating new stock file now ?"),
                   MsgIcon::None, MsgButtons::YesNo)
            == MsgAnswer::Yes) {
            Press(Command2);
            Press(editor->cmdNew);
        }
        return;
    }

    frmPlayer *player = Forms::player();
    // An empty textFile takes the default sound when that file exists, so the player need not be
    // opened first.
    if (player->textFile->text().isEmpty() && FileExists(defaultSound()))
        player->textFile->setText(defaultSound());
    if (player->textFile->text().isEmpty()) {
        MsgBox(QStringLiteral("Please select Alarm Sound"));
        Press(Command5);
        Press(player->cmdBrowse);
        return;
    }

    // Switching off clears Command4's picture and zeroes the tick count, so a later switch-on
    // waits a full period.
    if (alarmIsOn()) {
        switchAlarmOff();
        Command4->setPicture(QPixmap());
        AlarmState().checkTicks = 0;
    } else {
        alarmSwitch().switchOn();
        AlarmTimer->start();
    }

    frmConfig *config = Forms::config();
    // Tested after the toggle, so the question comes only right after switching on.
    if (alarmIsOn() && !config->switchIsOn()) {
        // Only an explicit No skips opening the e-alarm setup.
        if (MsgBox(QStringLiteral("E-Alarm is currently off...\r\nTurn the e-alarm alarm on?"), MsgIcon::None,
                   MsgButtons::YesNo)
            != MsgAnswer::No) {
            Press(Command7);
            // config's Command9 is pressed only when the e-alarm settings file exists.
            if (FileExists(AppFolder::file(QStringLiteral("ealarmsettings.inf"))))
                Press(config->Command9);
        }
    }
}

// Here are some traces. lblFrequency reading "5" gives 5, and "2.9" gives 2. "0.5" converts, so
// lbl3 is not consulted, and it yields 1. Text that fails to convert falls back to lbl3, then to
// 1.
int frmMain::checkingMinutes() const
{
    // The sound window shows the live value; the settings hold it otherwise.
    bool ok = false;
    double minutes = 0;
    if (frmPlayer *player = Forms::playerIfLoaded())
        minutes = Values::toNumber(player->lblFrequency->text(), &ok);
    if (!ok)
        minutes = Values::toNumber(AppSettings().lbl3, &ok);
    // A broken value must not turn the check into a refresh at every tick.
    return ok && minutes >= 1 ? int(minutes) : 1;
}

// Runs on every AlarmTimer tick. It returns while the sending window is visible, and it switches
// the alarm off when the sound file is missing. Otherwise it blinks and counts the tick; only a
// due tick refreshes and raises the alert.
void frmMain::AlarmTimer_Timer()
{
    // Never start a check while e-alarms are being sent.
    if (frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded(); sending && sending->isVisible())
        return;

    frmPlayer *player = Forms::player();
    // A file that has since vanished is cleared, which sends this tick into the missing-sound
    // branch.
    if (!FileExists(player->textFile->text())) {
        player->textFile->clear();
        player->update();
    }
    // The alarm is switched off before the player opens, so no further ticks arrive while a new
    // file is chosen.
    if (player->textFile->text().isEmpty()) {
        for (QPushButton *b : {player->cmdPause, player->cmdStop, player->cmdRew, player->cmdFF})
            b->setEnabled(false);
        player->chkLoop->setCheckState(Qt::PartiallyChecked);
        switchAlarmOff();
        Press(Command5);
        Press(player->cmdBrowse);
        MsgBox(QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound"));
        return;
    }

    // Blinks on every tick that gets this far, due or not.
    alarmSwitch().blink();

    // With 5 minutes, the check runs on tick 300; at 750 ms that is 225 seconds after the last
    // reset.
    const int count = ++AlarmState().checkTicks;
    if (count < checkingMinutes() * 60)
        return;
    // Reset before the guard test, so a skipped check still waits a full period.
    AlarmState().checkTicks = 0;
    // A check that comes due inside a running refresh (its message boxes keep
    // the timers going) is skipped; the next period checks again.
    if (RefreshGuard::running())
        return;

    // The refresh shows the editor while it walks the stocks; an editor the
    // user has open stays open with what was typed in it.
    const frmNewStock *shownEditor = Forms::newStockIfLoaded();
    const bool editorWasShown = shownEditor && shownEditor->isVisible();
    Press(Forms::details()->Command1);
    if (frmNewStock *editor = Forms::newStockIfLoaded(); editor && !editorWasShown)
        editor->hide();
    // The player is hidden and comes back below only when lblALARM text exists.
    player->hide();

    if (!AlarmState().lblALARM.isEmpty()) {
        DesktopNotification::showAlarms(AlarmState().lblSOUNDALARM, player);
        lblALARM->setText(alarmLine(AlarmState().lblALARM));
        lblALARM->adjustSize();
        lblALARM->show();
        player->txtAlarm->show();
        hide();
        player->showNormal();
        player->update();
        if (player->OnTopCheck->isChecked())
            Press(player->cmdontop);
        // cmdPlay is pressed here and again when textFile's file exists; when the file is gone,
        // player's Timer1 starts instead.
        Press(player->cmdPlay);
        player->cmdStop->setEnabled(true);
        if (FileExists(player->textFile->text()))
            Press(player->cmdPlay);
        else
            player->Timer1->start();
    }

    // If none of the four forms is visible, this form shows itself so the program keeps a window.
    const bool anyShown = (Forms::detailsIfLoaded() && Forms::detailsIfLoaded()->isVisible()) || isVisible()
                          || (Forms::newStockIfLoaded() && Forms::newStockIfLoaded()->isVisible())
                          || player->isVisible();
    if (!anyShown)
        show();
}

// Moves lblALARM 20 design units left every 10 ms. From 120 it reaches -6000 after 306 ticks and
// jumps to 6000, then needs 600 ticks to get back. The equality test needs every start value to
// differ from -6000 by a multiple of 20.
void frmMain::Timer2_Timer()
{
    m_alarmLeft -= 20;
    if (m_alarmLeft == -6000)
        m_alarmLeft = 6000;
    // Re-read on each tick, so changed alarm text shows without restarting Timer2.
    if (const QString line = alarmLine(AlarmState().lblALARM); lblALARM->text() != line) {
        lblALARM->setText(line);
        lblALARM->adjustSize();
    }
    // Repaint in steps of at least two pixels: the same speed at half the
    // repaints.
    const int x = tw(m_alarmLeft);
    if (std::abs(x - lblALARM->x()) >= 2)
        lblALARM->move(x, lblALARM->y());
}
