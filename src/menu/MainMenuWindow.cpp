/*
 * Runs the main menu. Edit Stocks and Details start a 16-frame animation that ends in the stock
 * editor or the details window, other buttons open the sound and e-alarm setup windows, switch the
 * alarm, minimise or exit. While the alarm is on, every checkingTimer tick is counted in
 * AlarmState. When a period is due, the tick presses the details window's refresh button; if alarm
 * text results, it raises the sound window, plays the sound and scrolls the text. Status panel 1
 * carries the animation's destination from the click to the last frame, and other windows are
 * driven by pressing their buttons.
 */
#include "MainMenuWindow.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "ui/ExitValquor.h"
#include "ui/Forms.h"
#include "state/LastRun.h"
#include "portfolio/StockFile.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/SendingWindow.h"
#include "portfolio/StockEditor.h"
#include "quotes/RefreshGuard.h"
#include "quotes/DetailsWindow.h"
#include "sound/DesktopNotification.h"
#include "sound/SoundWindow.h"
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
// This text is both shown in the status panel and compared in animateTransition, so changing it
// here changes both ends together.
const QString kToDetails = QStringLiteral("Conecting to the Internet");

// phone.wav in the program folder, used whenever the sound box is empty and this file exists.
QString defaultSound()
{
    return AppFolder::file(QStringLiteral("phone.wav"));
}

} // namespace

MainMenuWindow::MainMenuWindow(QWidget *parent)
    : FormBase(parent)
{
    // The controls must exist before any of the connections below can be made.
    setupUi();

    // Hint pictures: each button shows its icon; the alarm switch the one of
    // its state; the background clears it.
    const std::pair<QWidget *, QLabel *> hints[] = {
        {editStocksButton, editStocksIcon}, {detailsButton, detailsIcon}, {setupAlarmButton, setupAlarmIcon},
        {eAlarmSetupButton, setupEAlarmIcon}, {hideButton, hideIcon},   {exitButton, exitIcon},
    };
    // Each hint is a lambda that reads the holder's pixmap when the pointer arrives, not a copy
    // taken now.
    for (const auto &[button, icon] : hints)
        showHintOver(button, hintIcon, [icon] { return icon->pixmap(); });
    // The switch's hint is chosen at hover time from alarmIsOn, so it follows every switch made
    // since the window was built.
    showHintOver(alarmSwitchButton, hintIcon,
                 [this] { return (alarmIsOn() ? alarmOnIcon : alarmOffIcon)->pixmap(); });
    // Moving over the bare background clears the hint, so a picture never lingers after leaving a
    // button.
    connect(m_background, &PictureBackground::pointerMoved, hintIcon, &QLabel::clear);

    connect(editStocksButton, &QPushButton::clicked, this, &MainMenuWindow::editStocks);
    connect(detailsButton, &QPushButton::clicked, this, &MainMenuWindow::showDetails);
    connect(setupAlarmButton, &QPushButton::clicked, this, &MainMenuWindow::openSoundWindow);
    followAlarmSwitch(alarmSwitchButton);
    connect(alarmSwitchButton, &QPushButton::clicked, this, &MainMenuWindow::switchAlarm);
    connect(eAlarmSetupButton, &QPushButton::clicked, this, &MainMenuWindow::openEAlarmSetup);
    connect(&EAlarmMarks::instance(), &EAlarmMarks::marked, this, &MainMenuWindow::showEAlarmMark);
    // Marks set before this window was made show at once.
    if (EAlarmMarks::instance().sent() || EAlarmMarks::instance().sendError())
        showEAlarmMark(EAlarmMarks::Mark::Sent);
    // The disabled mark is tested on its own, so a send caption and the disabled tooltip can both
    // show at once.
    if (EAlarmMarks::instance().disabled())
        showEAlarmMark(EAlarmMarks::Mark::Disabled);
    connect(hideButton, &QPushButton::clicked, this, &MainMenuWindow::minimise);
    connect(exitButton, &QPushButton::clicked, this, &MainMenuWindow::askExit);
    connect(helpIcon, &ClickLabel::clicked, this, &MainMenuWindow::showHelp);
    // The help key goes through the icon's click, so the key and the mouse reach showHelp by the
    // same path.
    setHelpKey([this] { helpIcon->click(); });
    connect(checkingTimer, &QTimer::timeout, this, &MainMenuWindow::checkQuotes);
    connect(transitionTimer, &QTimer::timeout, this, &MainMenuWindow::animateTransition);
    connect(alarmScrollTimer, &QTimer::timeout, this, &MainMenuWindow::scrollAlarmText);
}

// Numbers outside 1..16 give a null pixmap. For example, frame(1) is transitionFrames[0],
// frame(16) is transitionFrames[15], and frame(17) is QPixmap().
QPixmap MainMenuWindow::frame(int number) const
{
    return number >= 1 && number <= 16 ? transitionFrames[number - 1]->pixmap() : QPixmap();
}

// The order matters: settings first, then the refresh, which runs in a details window already
// holding those settings, then the editor load.
void MainMenuWindow::load()
{
    // alarmsettings.inf, pushed into the sound and details windows (both
    // loaded hidden on the way).
    LoadSettings();
    if (ProgramEnded())
        return; // the details window's load found too many stocks
    // Every start refreshes the quotes once.
    Press(Forms::details()->refreshButton);
    // The editor's fields are the buffer of the current stock.
    Forms::stockEditor();
}

// Runs on every activation, including those caused by its own message box, which is why
// checkLastRun guards against re-entry.
void MainMenuWindow::activated()
{
    hintIcon->show();
    checkLastRun();
}

void MainMenuWindow::unloading()
{
    // The program lives as long as its main menu.
    EndProgram();
}

// When the last-run record exists, reads its date line. If the highs may be stale as of today and
// the user answers Yes, it opens the editor, clears all highs and returns through the editor's
// main menu button.
void MainMenuWindow::checkLastRun()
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
            Press(editStocksButton);
            StockEditor *editor = Forms::stockEditor();
            Press(editor->clearAllHighsButton);
            Press(editor->mainMenuButton);
        }
        // The record is rewritten with today's date whatever happened above, including a failed
        // read or a No answer.
        LastRun::write(today);
    }
    m_checkingLastRun = false;
}

void MainMenuWindow::closeEvent(QCloseEvent *event)
{
    // The close request is refused here; ExitValquor takes over the exit instead.
    event->ignore();
    ExitValquor(ExitRecord::Write);
}

void MainMenuWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Centres only on the first show, so later shows keep wherever the window was moved to.
    if (!m_placed) {
        centerOnScreen(this);
        m_placed = true;
    }
    // Restarts the scroll only while alarm text is showing; hideEvent stops it again.
    if (!alarmTextScroll->isHidden())
        alarmScrollTimer->start();
}

void MainMenuWindow::hideEvent(QHideEvent *event)
{
    FormBase::hideEvent(event);
    // Nobody sees the text scroll now; keep the program idle.
    alarmScrollTimer->stop();
}

void MainMenuWindow::showEAlarmMark(EAlarmMarks::Mark mark)
{
    const EAlarmMarks &marks = EAlarmMarks::instance();
    switch (mark) {
    case EAlarmMarks::Mark::Sent:
    case EAlarmMarks::Mark::SendError:
        // Sent and SendError share one branch, and the caption follows the current sendError flag
        // rather than the mark passed in.
        setWindowTitle(marks.sendError() ? kErrorSendingCaption : kAfterSendCaption);
        statusPanels->setPanelText(1, marks.status());
        break;
    case EAlarmMarks::Mark::Disabled:
        eAlarmSetupButton->setToolTip(QStringLiteral("EAlarm Disabled"));
        break;
    }
}

void MainMenuWindow::editStocks()
{
    // When CheckStockLimit returns true, the transition never starts.
    if (CheckStockLimit())
        return;
    // The destination is written before the timer starts, so the first tick already sees it.
    statusPanels->setPanelText(1, kToEditor);
    transitionTimer->start();
    // An editor left minimised is restored now, so it comes up in its normal state when the
    // animation shows it.
    if (StockEditor *editor = Forms::stockEditorIfLoaded(); editor && editor->isMinimized())
        editor->setWindowState(editor->windowState() & ~Qt::WindowMinimized);
}

void MainMenuWindow::showDetails()
{
    statusPanels->setPanelText(1, kToDetails);
    transitionTimer->start();
}

// Each 20 ms tick shows one frame, in this order. Ticks 1 to 16 show frames 1 to 16 on the
// background. Tick 5 starts the refresh when going to the details window. Tick 17 opens the
// destination, hides the menu, resets the count and stops the timer. For example, 17 ticks take
// about 340 ms, plus whatever time the refresh blocks at tick 5.
void MainMenuWindow::animateTransition()
{
    hintIcon->hide();
    const int count = ++m_frameCount;
    if (count >= 1 && count <= 16)
        m_background->setPicture(frame(count));
    const QString destination = statusPanels->panelText(1);
    // Quotes are fetched while the animation finishes.
    if (count == 5 && destination == kToDetails)
        Press(Forms::details()->refreshButton);
    // If panel 1 holds neither destination by now, for instance because an e-alarm status replaced
    // it, the timer still stops and the count resets, but no window opens.
    if (count == 17) {
        if (destination == kToEditor) {
            Forms::stockEditor()->show();
            hide();
        } else if (destination == kToDetails) {
            Forms::details()->show();
            hide();
        }
        m_frameCount = 0;
        transitionTimer->stop();
    }
}

// Has three cases. If the default sound exists, an empty box is filled with it and the window
// shows. Otherwise a file already chosen is enough. Otherwise the user is told, the window shows
// and its browse button is pressed.
void MainMenuWindow::openSoundWindow()
{
    SoundWindow *player = Forms::sound();
    if (FileExists(defaultSound())) {
        if (player->soundFileBox->text().isEmpty())
            player->soundFileBox->setText(defaultSound());
        player->show();
        hide();
        return;
    }
    if (!player->soundFileBox->text().isEmpty()) {
        player->show();
        hide();
        return;
    }
    MsgBox(QStringLiteral(" Please select the Alarm file"));
    player->show();
    hide();
    Press(player->selectSoundButton);
}

void MainMenuWindow::openEAlarmSetup()
{
    if (!DirExists(AppFolder::alarmFolder()))
        QDir().mkdir(AppFolder::alarmFolder()); // a failure shows in the e-alarm windows
    // This is only a notice: the setup window opens whether or not the settings file exists.
    if (!FileExists(AppFolder::file(QStringLiteral("ealarmsettings.inf"))))
        MsgBox(QStringLiteral("Your email alarm needs to be setup and tested before you can use it "),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Setup E Alarm!"));
    Forms::eAlarmSetup()->show();
    hide();
}

void MainMenuWindow::minimise()
{
    showMinimized();
}

void MainMenuWindow::askExit()
{
    ExitValquor(ExitRecord::Write);
}

void MainMenuWindow::showHelp()
{
    openHelpPage(QStringLiteral("/help/valquor/mainmenu.htm"));
}

bool MainMenuWindow::alarmIsOn() const
{
    return alarmSwitch().isOn();
}

void MainMenuWindow::switchAlarmOff(AlarmSwitch::Look look)
{
    alarmSwitch().switchOff(look);
    checkingTimer->stop();
}

// Turns the alarm on only when the stock list's first entry exists and is non-empty and a sound
// file is known. It then toggles the switch and the checking timer. On switching on, it offers to
// turn the e-alarm on too.
void MainMenuWindow::switchAlarm()
{
    StockEditor *editor = Forms::stockEditor();
    // Row 0 is selected as a side effect even when the switch then refuses.
    if (editor->stockList->count() > 0)
        editor->stockList->setCurrentRow(0);
    if (editor->stockList->count() == 0 || editor->stockList->item(0)->text().isEmpty()) {
        if (MsgBox(QStringLiteral("You need at least one saved stock file in order to enable alarm. "
                                  "Do you want to start creating new stock file now ?"),
                   MsgIcon::None, MsgButtons::YesNo)
            == MsgAnswer::Yes) {
            Press(editStocksButton);
            Press(editor->newButton);
        }
        return;
    }

    SoundWindow *player = Forms::sound();
    // An empty box takes the default sound when that file exists, so the alarm can start without
    // the sound window ever being opened.
    if (player->soundFileBox->text().isEmpty() && FileExists(defaultSound()))
        player->soundFileBox->setText(defaultSound());
    if (player->soundFileBox->text().isEmpty()) {
        MsgBox(QStringLiteral("Please select Alarm Sound"));
        Press(setupAlarmButton);
        Press(player->selectSoundButton);
        return;
    }

    // Switching off also clears the button picture and zeroes the tick count, so the next
    // switch-on waits a full period before its first check.
    if (alarmIsOn()) {
        switchAlarmOff();
        alarmSwitchButton->setPicture(QPixmap());
        AlarmState().checkTicks = 0;
    } else {
        alarmSwitch().switchOn();
        checkingTimer->start();
    }

    EAlarmSetupWindow *config = Forms::eAlarmSetup();
    // Tested after the toggle, so the e-alarm question comes only when the alarm has just been
    // switched on.
    if (alarmIsOn() && !config->switchIsOn()) {
        // Compared with != No, so only an explicit No skips the e-alarm setup.
        if (MsgBox(QStringLiteral("E-Alarm is currently off...\r\nTurn the e-alarm alarm on?"), MsgIcon::None,
                   MsgButtons::YesNo)
            != MsgAnswer::No) {
            Press(eAlarmSetupButton);
            // The e-alarm switch is pressed only when its settings file exists; otherwise the
            // setup window is left open for the user.
            if (FileExists(AppFolder::file(QStringLiteral("ealarmsettings.inf"))))
                Press(config->eAlarmSwitchButton);
        }
    }
}

// Here are some traces. A label reading "5" gives 5, and "2.9" gives 2 by truncation. "0.5"
// converts but falls below 1, giving 1, without consulting the settings. Label text that fails to
// convert falls back to the settings value, and if that fails too the result is 1.
int MainMenuWindow::checkingMinutes() const
{
    // The sound window shows the live value; the settings hold it otherwise.
    bool ok = false;
    double minutes = 0;
    if (SoundWindow *player = Forms::soundIfLoaded())
        minutes = Values::toNumber(player->frequencyLabel->text(), &ok);
    if (!ok)
        minutes = Values::toNumber(AppSettings().checkingPeriod, &ok);
    // A broken value must not turn the check into a refresh at every tick.
    return ok && minutes >= 1 ? int(minutes) : 1;
}

// Runs on every checkingTimer tick. It returns early while the sending window is visible, and it
// handles a missing sound file by switching the alarm off. Otherwise it blinks and counts the
// tick; only a due tick refreshes the quotes and raises the alert.
void MainMenuWindow::checkQuotes()
{
    // Never start a check while e-alarms are being sent.
    if (SendingWindow *sending = Forms::sendingIfLoaded(); sending && sending->isVisible())
        return;

    SoundWindow *player = Forms::sound();
    // A chosen file that has since vanished is cleared, which sends this tick into the
    // missing-sound branch below.
    if (!FileExists(player->soundFileBox->text())) {
        player->soundFileBox->clear();
        player->update();
    }
    if (player->soundFileBox->text().isEmpty()) {
        // Switching the alarm off before opening the sound window stops further ticks from
        // arriving while the user picks a file.
        for (QPushButton *b : {player->pauseButton, player->stopButton, player->rewindButton, player->forwardButton})
            b->setEnabled(false);
        player->loopBox->setCheckState(Qt::PartiallyChecked);
        switchAlarmOff();
        Press(setupAlarmButton);
        Press(player->selectSoundButton);
        MsgBox(QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound"));
        return;
    }

    // The switch blinks on every tick that gets this far, including ticks that do no check.
    alarmSwitch().blink();

    // With 5 checking minutes, the check runs on tick 300; at a 750 ms interval that is 225
    // seconds after the count last reset.
    const int count = ++AlarmState().checkTicks;
    if (count < checkingMinutes() * 60)
        return;
    // The count resets before the refresh guard is tested, so a skipped check still waits a full
    // period.
    AlarmState().checkTicks = 0;
    // A check that comes due inside a running refresh (its message boxes keep
    // the timers going) is skipped; the next period checks again.
    if (RefreshGuard::running())
        return;

    // The refresh shows the editor while it walks the stocks; an editor the
    // user has open stays open with what was typed in it.
    const StockEditor *shownEditor = Forms::stockEditorIfLoaded();
    const bool editorWasShown = shownEditor && shownEditor->isVisible();
    Press(Forms::details()->refreshButton);
    if (StockEditor *editor = Forms::stockEditorIfLoaded(); editor && !editorWasShown)
        editor->hide();
    // The sound window is hidden after the refresh and shown again below only if there is alarm
    // text.
    player->hide();

    if (!AlarmState().alarmText.isEmpty()) {
        DesktopNotification::showAlarms(AlarmState().soundAlarmText, player);
        alarmTextScroll->setText(alarmLine(AlarmState().alarmText));
        alarmTextScroll->adjustSize();
        alarmTextScroll->show();
        player->alarmDetailText->show();
        hide();
        player->showNormal();
        player->update();
        if (player->onTopBox->isChecked())
            Press(player->applyOnTopButton);
        // Play is pressed here and, when the sound file exists, once more below; when the file is
        // gone, the blink timer starts instead.
        Press(player->playButton);
        player->stopButton->setEnabled(true);
        if (FileExists(player->soundFileBox->text()))
            Press(player->playButton);
        else
            player->alarmBlinkTimer->start();
    }

    // If none of the four windows is visible after all this, the menu shows itself so the program
    // is never left without a window.
    const bool anyShown = (Forms::detailsIfLoaded() && Forms::detailsIfLoaded()->isVisible()) || isVisible()
                          || (Forms::stockEditorIfLoaded() && Forms::stockEditorIfLoaded()->isVisible())
                          || player->isVisible();
    if (!anyShown)
        show();
}

// Moves the text 20 design units left on every 10 ms tick. Starting from 120, it reaches -6000
// after 306 ticks (6120 / 20) and jumps to 6000. From there it needs 600 ticks to return to -6000.
// The exact equality test needs every start value to differ from -6000 by a multiple of 20; 120
// and 6000 both do.
void MainMenuWindow::scrollAlarmText()
{
    m_alarmLeft -= 20;
    if (m_alarmLeft == -6000)
        m_alarmLeft = 6000;
    // The text is re-read on each tick, so a changed alarm text appears without restarting the
    // scroll.
    if (const QString line = alarmLine(AlarmState().alarmText); alarmTextScroll->text() != line) {
        alarmTextScroll->setText(line);
        alarmTextScroll->adjustSize();
    }
    // Repaint in steps of at least two pixels: the same speed at half the
    // repaints.
    const int x = tw(m_alarmLeft);
    if (std::abs(x - alarmTextScroll->x()) >= 2)
        alarmTextScroll->move(x, alarmTextScroll->y());
}
