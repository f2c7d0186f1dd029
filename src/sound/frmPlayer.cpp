/*
 * Runs the sound alarm window. It plays the chosen alarm file through a MediaGraph, keeps the
 * loop, volume, frequency, sound file and check boxes in step with AppSettings, and hands its
 * navigation buttons on to the main menu. The constructor builds the controls, then wires each
 * control to its handler. Form_Load puts the stored settings into the controls, and Form_Unload or
 * the Save button copies them back. Play either resumes a paused graph or starts a new one through
 * StartPlay, whose playTimer ticks draw the time and progress and then end or loop the sound.
 * Leaving for another window first presses Stop, and turns the alarm switch off, whenever alarm
 * text is showing.
 */
#include "frmPlayer.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "state/LastRun.h"
#include "state/SettingsFile.h"
#include "state/AlarmSwitch.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/ExitValquor.h"
#include "ui/Art.h"
#include "ui/FormBase.h"
#include "ui/HelpIcon.h"
#include "ui/Forms.h"
#include "ui/PictureButton.h"
#include "ui/Press.h"
#include "ui/WindowHelpers.h"
#include "menu/frmMain.h"
#include "portfolio/StockFile.h"
#include "quotes/frmDetails.h"
#include "sound/PlayerMath.h"
#include "util/AppFolder.h"
#include "util/Clock.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/ProgramEnd.h"
#include "util/Values.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// Both failure branches of SoundFileGate show this same message.
const QString kSoundMissing =
    QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound");

} // namespace

frmPlayer::frmPlayer(QWidget *parent)
    : FormBase(parent)
{
    setupUi();

    connect(Command1, &QPushButton::clicked, this, &frmPlayer::Command1_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &frmPlayer::cmdPlay_Click);
    connect(cmdPause, &QPushButton::clicked, this, &frmPlayer::cmdPause_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmPlayer::cmdStop_Click);
    connect(cmdRew, &QPushButton::clicked, this, &frmPlayer::cmdRew_Click);
    connect(cmdFF, &QPushButton::clicked, this, &frmPlayer::cmdFF_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmPlayer::cmdBrowse_Click);
    connect(cmdontop, &QPushButton::clicked, this, &frmPlayer::cmdontop_Click);
    connect(Image3, &HelpIcon::clicked, this, &frmPlayer::Image3_Click);
    // The help key clicks the help icon, so it runs the same handler as a mouse click.
    setHelpKey([this] { Image3->click(); });
    connect(Command2, &QPushButton::clicked, this, &frmPlayer::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPlayer::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &frmPlayer::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmPlayer::Command7_Click);
    connect(Command5, &QPushButton::clicked, this, &frmPlayer::Command5_Click);
    connect(Command11, &QPushButton::clicked, this, &frmPlayer::Command11_Click);
    // The alarm switch lives on the main menu; this button only presses it.
    followAlarmSwitch(Command10);
    connect(Command10, &QPushButton::clicked, this, [] { Press(Forms::main()->Command4); });
    // Setting a box in code runs its handler, as a click does.
    connect(OnTopCheck, &QCheckBox::stateChanged, this, [this] { Press(cmdontop); });
    connect(AlarmCheck, &QCheckBox::stateChanged, this, &frmPlayer::AlarmCheck_Click);
    connect(textFile, &QLineEdit::textChanged, this, &frmPlayer::textFile_Change);
    connect(HScroll2, &QScrollBar::valueChanged, this, &frmPlayer::HScroll2_Change);
    // valueChanged covers keys, wheel and code; sliderMoved covers dragging. Running AdjustVolume
    // twice for one move only sets the same volume again. Pressing the slider refreshes its
    // tooltip text.
    connect(VolSlider, &QSlider::valueChanged, this, &frmPlayer::AdjustVolume);
    connect(VolSlider, &QSlider::sliderMoved, this, &frmPlayer::AdjustVolume);
    connect(VolSlider, &QSlider::sliderPressed, this, &frmPlayer::SetSliderText);
    connect(playTimer, &QTimer::timeout, this, &frmPlayer::playTimer_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmPlayer::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmPlayer::Timer2_Timer);

    // The values given while building the controls were set before these connections existed.
    // These calls bring the frequency label, the warning and the volume tooltip in line with those
    // values once.
    HScroll2_Change();
    SetSliderText();
}

frmPlayer::~frmPlayer() = default;

// The settings keep a box as 0, 1 or 2. The final return is reached only for a state outside the
// three the enum defines.
int frmPlayer::checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

void frmPlayer::setCheckValue(QCheckBox *box, int value)
{
    // Any value other than 1 or 2 gives an unchecked box; 7, for example, unchecks it.
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
    // Greyed is a state the program sets; the user only ticks on and off.
    box->setTristate(value == 2);
}

// Each numeric field goes through take. It parses the field with storedInt within lo to hi. When
// that fails it clears the answer, overwrites the field in the settings with the default and
// parses that. For example, a volume field of "35" is outside 0 to 20, so lbl2 becomes the default
// and the call returns false. The sound file, lbl4, is put in as it stands. With detailView false,
// neither AlarmCheck nor lbl8 is touched.
bool frmPlayer::applySettings(AppSettingsData &s, bool detailView)
{
    const AppSettingsData defaults;
    bool all = true;
    auto take = [&](QString &field, const QString &fallback, int lo, int hi) {
        int v = 0;
        if (!SettingsFile::storedInt(field, lo, hi, &v)) {
            all = false;
            field = fallback;
            SettingsFile::storedInt(field, lo, hi, &v);
        }
        return v;
    };
    // The loop box is set before the sound file text. The file text's change handler reads this
    // stored choice and keeps it unless the box is greyed.
    setCheckValue(chkLoop, take(s.lbl1, defaults.lbl1, 0, 2));
    VolSlider->setValue(take(s.lbl2, defaults.lbl2, 0, 20));
    HScroll2->setValue(take(s.lbl3, defaults.lbl3, 1, 240));
    {
        // Sets the flag for this block only and puts back its earlier value when the block ends.
        // textFile_Change, run at once by textChanged, sees it set and knows the settings are
        // being loaded.
        const QScopedValueRollback applying(m_applyingSettings, true);
        textFile->setText(s.lbl4);
    }
    setCheckValue(OnTopCheck, take(s.lbl5, defaults.lbl5, 0, 2));
    setCheckValue(WarningCheck, take(s.lbl6, defaults.lbl6, 0, 2));
    if (detailView)
        setCheckValue(AlarmCheck, take(s.lbl8, defaults.lbl8, 0, 2));
    return all;
}

void frmPlayer::Form_Load()
{
    // The answer is not used here; any field that falls back is already corrected in AppSettings.
    // With detail off, the progress panel takes the detail text's place.
    applySettings(AppSettings(), true);
    if (checkValue(AlarmCheck) == 0) {
        txtAlarm->hide();
        picProgBack->show();
    }
    // The frequency handler may already have shown the warning; this starts its blinking.
    if (!Image1->isHidden())
        Timer2->start();
    // Applies the loaded On the Top choice to the window's flags.
    Press(cmdontop);
}

// Runs on each activation. A path whose file no longer exists is cleared, and the clear runs
// textFile_Change, which disables the player buttons and greys the loop box.
void frmPlayer::Form_Activate()
{
    if (textFile->text().isEmpty())
        setCheckValue(chkLoop, 2);
    if (!FileExists(textFile->text())) {
        textFile->clear();
        update();
    }
    // The warning picture shows at activation only when there is a sound file and the frequency is
    // below 2.
    if (!textFile->text().isEmpty() && HScroll2->value() < 2)
        Image1->show();
    if (textFile->text().isEmpty()) {
        setPlayerButtonsEnabled(false, false);
        setCheckValue(chkLoop, 2);
    }
}

// Copies the control values into the in-memory settings; nothing is written to disk here. lbl7 and
// lbl8 are not set here, and AlarmCheck_Click stores lbl8 as the box changes.
void frmPlayer::Form_Unload()
{
    AppSettingsData &s = AppSettings();
    s.lbl1 = QString::number(checkValue(chkLoop));
    s.lbl2 = QString::number(VolSlider->value());
    s.lbl3 = QString::number(HScroll2->value());
    s.lbl4 = textFile->text();
    s.lbl5 = QString::number(checkValue(OnTopCheck));
    s.lbl6 = QString::number(checkValue(WarningCheck));

    frmMain *main = Forms::mainIfLoaded();
    if (textFile->text().isEmpty() && main) {
        // No sound to raise: the alarm cannot stay on.
        main->switchAlarmOff(AlarmSwitch::Look::SystemFace);
        // The check counter also goes back to zero.
        AlarmState().checkTicks = 0;
    }
    Timer1->stop();
    // StopPlay does nothing without a graph, so it must run before the graph is released. The
    // timers and status are then settled before the graph goes.
    StopPlay();
    m_graph.reset();
    if (main)
        main->showNormal();
}

// With withPlay false, the Play button keeps whatever state it had and only Pause, Stop, Rewind
// and Forward change.
void frmPlayer::setPlayerButtonsEnabled(bool enabled, bool withPlay)
{
    if (withPlay)
        cmdPlay->setEnabled(enabled);
    for (QPushButton *b : {cmdPause, cmdStop, cmdRew, cmdFF})
        b->setEnabled(enabled);
}

// ---- the player ----

void frmPlayer::Play()
{
    // Only a paused graph is resumed. In any other case, including a graph already running,
    // StartPlay replaces it and the sound starts from the beginning.
    if (m_graph && m_graph->state() == MediaGraph::Paused)
        PausePlay();
    else
        StartPlay();
}

void frmPlayer::StartPlay()
{
    QString error;
    // The old graph is released before a new one is made, so two graphs never play at once.
    m_graph.reset();
    // Opening a file lets window events run; the new graph only becomes the
    // player's once it is ready, so a Stop, a second Play or an unload in
    // the meantime never pulls it away mid-render.
    std::unique_ptr<MediaGraph> graph = createMediaGraph();
    // A failed creation leaves rendered false without calling render.
    const bool rendered = graph && graph->render(textFile->text(), &error);
    if (!graph)
        error = QStringLiteral("No audio service is available");
    if (!Forms::isLoaded(this))
        return; // unloaded while the file was opening
    // The new graph is kept even when rendering failed, so StopPlay below has a graph to stop and
    // can reset the status and controls.
    m_graph = std::move(graph);
    if (rendered) {
        // The volume is set before run, so the first sound heard is already at the slider's level.
        AdjustVolume();
        m_graph->run();
        // It still runs (the time shows, the loop goes on), but the user
        // must know that nothing is heard.
        showSoundProblem(m_graph->inaudibleReason());
        // playTimer ticks act only while this flag is set. The chooser and the path box stay
        // disabled until StopPlay enables them again.
        m_playing = true;
        playTimer->start();
        lblStatus->setText(QStringLiteral("Playing..."));
        cmdBrowse->setEnabled(false);
        textFile->setEnabled(false);
        VolSlider->setFocus();
        return;
    }
    // On failure m_playing keeps its old value, and the error goes both to the status label and to
    // the visible problem notice.
    StopPlay();
    cmdBrowse->setEnabled(true);
    textFile->setEnabled(true);
    lblStatus->setText(error);
    showSoundProblem(error);
}

void frmPlayer::showSoundProblem(const QString &text)
{
    // The tooltip carries the full text when the wrapped label cannot show all of it.
    soundProblemLabel->setText(text);
    soundProblemLabel->setToolTip(text);
    soundProblemLabel->setVisible(!text.isEmpty());
}

void frmPlayer::PausePlay()
{
    if (!m_graph)
        return;
    // A toggle: a running graph pauses, and any other state, paused or stopped, is told to run.
    if (m_graph->state() == MediaGraph::Running) {
        m_graph->pause();
        lblStatus->setText(QStringLiteral("Paused"));
    } else {
        m_graph->run();
        lblStatus->setText(QStringLiteral("Playing..."));
    }
}

// Stops the timer and the graph and re-enables the chooser and path box. It does not clear
// m_playing; the end-of-sound path in playTimer_Timer does that itself.
void frmPlayer::StopPlay()
{
    if (!m_graph)
        return;
    playTimer->stop();
    m_graph->stop();
    lblStatus->setText(QStringLiteral("Stopped"));
    lblTimer->clear();
    cmdBrowse->setEnabled(true);
    textFile->setEnabled(true);
}

// Runs once per playTimer tick. When the position reaches the duration, for example 184.2 of
// 184.2, the sound stops. If the loop box is checked (1, not greyed 2), Play then starts the sound
// over.
void frmPlayer::playTimer_Timer()
{
    if (!m_playing || !m_graph)
        return;
    const double duration = m_graph->duration();
    const double position = m_graph->position();
    if (position >= duration) {
        StopPlay();
        m_playing = false;
        playTimer->stop();
        if (checkValue(chkLoop) == 1)
            Play();
        return;
    }
    lblTimer->setText(PlayerMath::ToTimeValues(PlayerMath::wholeSeconds(position)));
    // The progress bar is drawn only for names ending in mp3, in any letter case, so "Ring.MP3"
    // counts.
    if (textFile->text().right(3).toLower() == u"mp3")
        ShowTime(PlayerMath::wholeSeconds(position));
}

// The filled width is the played share of the panel's inner width. For example, 30 s of a 120 s
// sound in a 600 pixel panel gives 0.25 × 600 = 150 pixels. processEvents repaints the bar at
// once.
void frmPlayer::ShowTime(qint64 seconds)
{
    const QRect inner = picProgBack->contentsRect();
    QPalette pal = picProg->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    picProg->setPalette(pal);
    const double duration = m_graph ? m_graph->duration() : 0;
    // A length not known yet draws an empty bar rather than dividing by zero.
    const double share = duration > 0 && std::isfinite(duration) ? std::min(1.0, seconds / duration) : 0.0;
    picProg->setGeometry(inner.left(), inner.top(), int(share * inner.width()), inner.height());
    picProgBack->update();
    QCoreApplication::processEvents();
}

// PlayerMath turns the slider's 0..20 into the graph's volume. With no graph, only the tooltip
// text changes.
void frmPlayer::AdjustVolume()
{
    if (m_graph)
        m_graph->setVolume(PlayerMath::volumeForSlider(VolSlider->value()));
    SetSliderText();
}

void frmPlayer::SetSliderText()
{
    VolSlider->setToolTip(PlayerMath::sliderText(VolSlider->value()));
}

// An empty path disables every player button, Play included, greys the loop box and opens the
// chooser. A path to a missing file is cleared instead; that clear runs textFile_Change, which
// does the same disabling. The window is then minimised before the chooser opens. Either way the
// answer is false, so the pressed action does not run even if a file is then chosen.
bool frmPlayer::SoundFileGate()
{
    if (textFile->text().isEmpty()) {
        MsgBox(kSoundMissing);
        setPlayerButtonsEnabled(false, true);
        setCheckValue(chkLoop, 2);
        Press(cmdBrowse);
        return false;
    }
    if (!FileExists(textFile->text())) {
        textFile->clear();
        MsgBox(kSoundMissing);
        showMinimized();
        Press(cmdBrowse);
        return false;
    }
    return true;
}

void frmPlayer::cmdPlay_Click()
{
    // Play goes through no gate. It copies the alarm text, then starts the blink, which stops
    // itself when the detail box is off.
    txtAlarm->setPlainText(AlarmState().lblSOUNDALARM);
    Timer1->start();
    Play();
}

void frmPlayer::cmdPause_Click()
{
    if (SoundFileGate())
        PausePlay();
}

void frmPlayer::cmdStop_Click()
{
    if (SoundFileGate())
        StopPlay();
}

void frmPlayer::cmdRew_Click()
{
    // After the gate, a missing graph makes the press do nothing. seekTarget gets the current
    // position, the five-second step and the duration.
    if (SoundFileGate() && m_graph)
        m_graph->setPosition(PlayerMath::seekTarget(m_graph->position(), -5, m_graph->duration()));
}

void frmPlayer::cmdFF_Click()
{
    if (SoundFileGate() && m_graph)
        m_graph->setPosition(PlayerMath::seekTarget(m_graph->position(), 5, m_graph->duration()));
}

// ---- the sound settings ----

void frmPlayer::cmdBrowse_Click()
{
    const QString chosen = dialogs().openFile(
        QStringLiteral("Browse For Alarm Sound Files"),
        QStringLiteral("MP3 Files (*.mp3);;Wave Files (*.wav);;Midi Files (*.mid)"),
        soundChooserFolder());
    // A cancelled chooser leaves the current path and buttons as they were.
    if (chosen.isEmpty())
        return;
    // Setting the text runs textFile_Change, which enables the buttons for a known sound type.
    textFile->setText(chosen);
    cmdPlay->setFocus();
}

QString frmPlayer::soundChooserFolder() const
{
    // Next to the current sound when its folder is still there; else the
    // user's own folder, where sounds are kept (the chooser's own default is
    // the working directory, often "/").
    const QString current = textFile->text();
    // For example, "/music/ring.mp3" opens the chooser in "/music" while that folder exists.
    if (!current.isEmpty()) {
        const QFileInfo folder(QFileInfo(current).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

void frmPlayer::textFile_Change()
{
    // A reason given for the previous sound no longer holds.
    showSoundProblem(QString());
    const QString path = textFile->text();
    if (path.isEmpty()) {
        setPlayerButtonsEnabled(false, true);
        setCheckValue(chkLoop, 2);
        return;
    }
    // The ending is compared in lower case, so "alarm.WAV" counts as ".wav". Any other ending
    // leaves the buttons and the loop box as they were.
    const QString ending = path.right(4).toLower();
    if (ending == u".mp3" || ending == u".wav" || ending == u".mid") {
        setPlayerButtonsEnabled(true, true);
        // A new sound plays non-stop. Only the settings load keeps the stored
        // choice, or "Play Non-Stop" could never stay off across a start (a
        // box greyed for want of a sound comes back checked even then).
        if (!m_applyingSettings || checkValue(chkLoop) == 2)
            setCheckValue(chkLoop, 1);
    }
}

void frmPlayer::HScroll2_Change()
{
    // The label carries the number, and the warning logic reads it back from the label's text.
    lblFrequency->setText(QString::number(HScroll2->value()));
    lblFrequency_Change();
}

void frmPlayer::lblFrequency_Change()
{
    // Below 2 means only the value 1 in the scroll bar's 1 to 240 range. That value shows the
    // warning and starts its blink; any higher value hides it and stops the blink.
    if (Values::toNumber(lblFrequency->text()) < 2) {
        Image1->show();
        Timer2->start();
    } else {
        Image1->hide();
        Timer2->stop();
    }
}

void frmPlayer::Timer2_Timer()
{
    if (Image1->isHidden())
        return;
    // Each tick swaps the height between tw(360) and tw(1), which makes the picture blink. Any
    // height other than tw(360) goes to tw(360).
    Image1->resize(Image1->width(), Image1->height() == tw(360) ? tw(1) : tw(360));
}

void frmPlayer::Timer1_Timer()
{
    // With the detail box off, the timer hides the text and stops itself. Otherwise each tick
    // swaps the text between red and light grey.
    if (checkValue(AlarmCheck) == 0) {
        txtAlarm->hide();
        Timer1->stop();
        return;
    }
    m_alarmTextLit = !m_alarmTextLit;
    QPalette pal = txtAlarm->palette();
    pal.setColor(QPalette::Text, m_alarmTextLit ? QColor(255, 0, 0) : QColor(224, 224, 224));
    txtAlarm->setPalette(pal);
}

void frmPlayer::AlarmCheck_Click()
{
    // A greyed box, 2, counts as on. The choice goes into lbl8 at once, because Form_Unload does
    // not store it.
    const bool detail = checkValue(AlarmCheck) != 0;
    txtAlarm->setVisible(detail);
    picProgBack->setVisible(!detail);
    AppSettings().lbl8 = QString::number(checkValue(AlarmCheck));
}

void frmPlayer::cmdontop_Click()
{
    setTopmost(OnTopCheck->isChecked());
}

void frmPlayer::setTopmost(bool on)
{
    // When the flag already matches, nothing is done, which avoids a needless hide and show.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides a shown window; show it again in place.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void frmPlayer::Command1_Click()
{
    // More than 50 stock files end the program here; nothing is written.
    if (CheckStockLimit())
        return;
    // The gate is checked only while the window is visible, so a hidden window can still save with
    // an empty path.
    if (isVisible() && !SoundFileGate())
        return;
    frmDetails *details = Forms::details();
    // The last value comes from the details window's own box, not from this window.
    const SettingsFile::ControlValues values{
        QString::number(checkValue(chkLoop)),      QString::number(VolSlider->value()),
        QString::number(HScroll2->value()),        textFile->text(),
        QString::number(checkValue(OnTopCheck)),   QString::number(checkValue(WarningCheck)),
        QString::number(checkValue(details->WarningCheck))};
    // On failure, the fields below are not copied into the in-memory settings.
    if (!SettingsFile::write(values, AppSettings())) {
        MsgBox(QStringLiteral("Valquor was unable to save your settings file."), MsgIcon::Critical);
        return;
    }
    // After a good write, the in-memory settings match what was written, lbl7 included.
    AppSettingsData &s = AppSettings();
    s.lbl1 = values.loop;
    s.lbl2 = values.volume;
    s.lbl3 = values.frequency;
    s.lbl4 = values.soundFile;
    s.lbl5 = values.onTop;
    s.lbl6 = values.showHigh;
    s.lbl7 = values.detailsNoWarning;
}

// ---- leaving for other windows ----

void frmPlayer::stopAlarmBeforeLeaving()
{
    // Alarm text is present only after Play has filled it. Stop still goes through the file gate,
    // and the alarm switch is pressed only while it is on.
    if (txtAlarm->toPlainText().isEmpty())
        return;
    Press(cmdStop);
    if (alarmSwitch().isOn())
        Press(Command10);
}

void frmPlayer::pressMain(const char *name)
{
    // The main window's button is found by object name. A name with no match presses nothing.
    if (auto *b = Forms::main()->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        Press(b);
}

void frmPlayer::Command2_Click()
{
    stopAlarmBeforeLeaving();
    Forms::main()->show();
    // This window is unloaded before the main menu's button is pressed, so the main menu acts with
    // this window already gone.
    Forms::unload(this);
    pressMain("Command2");
}

void frmPlayer::Command3_Click()
{
    stopAlarmBeforeLeaving();
    Forms::main()->show();
    Forms::unload(this);
}

void frmPlayer::Command6_Click()
{
    stopAlarmBeforeLeaving();
    // Pressing Main Menu runs its handler, which checks the alarm again, shows the main window and
    // unloads this one, before Details is pressed there.
    Press(Command3);
    pressMain("Command6");
}

void frmPlayer::Command7_Click()
{
    stopAlarmBeforeLeaving();
    // This window is hidden, not unloaded, so it keeps its state while the E-Alarm setup runs.
    hide();
    pressMain("Command7");
}

void frmPlayer::Command5_Click()
{
    showMinimized();
}

void frmPlayer::Command11_Click()
{
    ExitValquor(ExitRecord::Keep);
}

void frmPlayer::closeEvent(QCloseEvent *event)
{
    // The close is always ignored. With the main window showing, only this window unloads;
    // otherwise the whole program ends through ExitValquor.
    event->ignore();
    frmMain *main = Forms::mainIfLoaded();
    if (main && main->isVisible()) {
        Forms::unload(this);
        return;
    }
    ExitValquor(ExitRecord::Write);
}

// ---- hint pictures and the pointer ----

QPixmap frmPlayer::hintPicture(QWidget *over) const
{
    // The player buttons show their own pictures.
    if (auto *b = qobject_cast<QPushButton *>(over); b && !b->icon().isNull())
        return b->icon().pixmap(48, 48);
    // Other controls map by object name to a named hint picture. The alarm switch picks one of two
    // pictures by its on or off state. An unknown name gives an empty pixmap.
    const QString name = over->objectName();
    QString holder;
    if (name == u"Command2") holder = QStringLiteral("lblEditStocks");
    else if (name == u"Command3") holder = QStringLiteral("lblMainMenu");
    else if (name == u"Command6") holder = QStringLiteral("lblDetails");
    else if (name == u"Command7") holder = QStringLiteral("lblsetupealarm");
    else if (name == u"Command10")
        holder = alarmSwitch().isOn() ? QStringLiteral("lblAlarm1") : QStringLiteral("lblAlarm2");
    else if (name == u"Command5") holder = QStringLiteral("lblHide");
    else if (name == u"Command11") holder = QStringLiteral("lblExit");
    else if (name == u"Command1") holder = QStringLiteral("lblSave");
    else if (name == u"cmdBrowse") holder = QStringLiteral("lblBrowse");
    else if (name == u"Label3") holder = QStringLiteral("lblRefresh");
    else if (name == u"VolSlider") holder = QStringLiteral("lblSetupAlarm");
    return holder.isEmpty() ? QPixmap() : Art::hintIcon(holder);
}

void frmPlayer::Image3_Click()
{
    openHelpPage(QStringLiteral("/help/valquor/setupalarm.htm"));
}

bool frmPlayer::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The keys are remapped only without modifiers; Home, End and modified keys fall through to
    // the scroll bar's own handling.
    if (w == HScroll2 && event->type() == QEvent::KeyPress) {
        // A scroll bar's keys run the way it scrolls a page; as a setting,
        // right and up mean more minutes, left and down fewer.
        const auto *key = static_cast<QKeyEvent *>(event);
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_Left:
        case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepAdd; break;
        case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepSub; break;
        default: break;
        }
        if (action != QAbstractSlider::SliderNoAction && key->modifiers() == Qt::NoModifier) {
            // triggerAction moves by the single or page step and emits valueChanged, which runs
            // HScroll2_Change. With a page step of 10, Page Up from 5 gives 15.
            HScroll2->triggerAction(action);
            return true;
        }
    }
    if (w && event->type() == QEvent::MouseMove && (w == content() || w == Frame1)) {
        // Moving from a control onto the background or the frame blanks the hint picture.
        lblActiveItem->clear();
        if (w == Frame1)
            return true; // the frame only clears the hint
        // The background gives up the topmost place, whatever the box says.
        setTopmost(false);
    }
    return FormBase::eventFilter(watched, event);
}
