/*
 * Runs the alarm sound window. It fills its controls from the in-memory application settings,
 * plays the chosen file through a MediaGraph from the installed factory, shows elapsed time and a
 * progress bar, and writes the settings to disk on Save. Playback state is m_graph plus m_playing:
 * playTimer polls the graph, and showPlayTime stops the sound once its position reaches its
 * duration, then starts it again when Play Non-Stop is checked. load applies the stored settings,
 * activated rechecks the sound file, and unloading copies the controls back into AppSettings.
 * Buttons that lead to other windows first stop a sounding alarm, then hand over by pressing the
 * main menu's own buttons.
 */
#include "SoundWindow.h"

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
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "quotes/DetailsWindow.h"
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

const QString kSoundMissing =
    QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound");

} // namespace

// Every control is wired before the two calls at the end. Those calls make the frequency label,
// the warning and the volume tooltip match the starting values, since no change signal has fired
// yet.
SoundWindow::SoundWindow(QWidget *parent)
    : FormBase(parent)
{
    setupUi();

    connect(saveSettingsButton, &QPushButton::clicked, this, &SoundWindow::saveSettings);
    connect(playButton, &QPushButton::clicked, this, &SoundWindow::play);
    connect(pauseButton, &QPushButton::clicked, this, &SoundWindow::pause);
    connect(stopButton, &QPushButton::clicked, this, &SoundWindow::stop);
    connect(rewindButton, &QPushButton::clicked, this, &SoundWindow::rewind);
    connect(forwardButton, &QPushButton::clicked, this, &SoundWindow::forward);
    connect(selectSoundButton, &QPushButton::clicked, this, &SoundWindow::chooseSound);
    connect(applyOnTopButton, &QPushButton::clicked, this, &SoundWindow::applyOnTop);
    connect(helpIcon, &HelpIcon::clicked, this, &SoundWindow::showHelp);
    setHelpKey([this] { helpIcon->click(); });
    connect(editStocksButton, &QPushButton::clicked, this, &SoundWindow::editStocks);
    connect(mainMenuButton, &QPushButton::clicked, this, &SoundWindow::showMainMenu);
    connect(detailsButton, &QPushButton::clicked, this, &SoundWindow::showDetails);
    connect(eAlarmSetupButton, &QPushButton::clicked, this, &SoundWindow::openEAlarmSetup);
    connect(hideButton, &QPushButton::clicked, this, &SoundWindow::minimise);
    connect(exitButton, &QPushButton::clicked, this, &SoundWindow::askExit);
    // The alarm switch lives on the main menu; this button only presses it.
    followAlarmSwitch(alarmSwitchButton);
    connect(alarmSwitchButton, &QPushButton::clicked, this, [] { Press(Forms::mainMenu()->alarmSwitchButton); });
    // Setting a box in code runs its handler, as a click does.
    connect(onTopBox, &QCheckBox::stateChanged, this, [this] { Press(applyOnTopButton); });
    connect(alarmDetailBox, &QCheckBox::stateChanged, this, &SoundWindow::toggleAlarmDetail);
    connect(soundFileBox, &QLineEdit::textChanged, this, &SoundWindow::soundFileChanged);
    connect(frequencyScroll, &QScrollBar::valueChanged, this, &SoundWindow::frequencyChanged);
    connect(volumeSlider, &QSlider::valueChanged, this, &SoundWindow::adjustVolume);
    // sliderMoved also fires during a drag when slider tracking is off, so the volume follows the
    // handle either way.
    connect(volumeSlider, &QSlider::sliderMoved, this, &SoundWindow::adjustVolume);
    connect(volumeSlider, &QSlider::sliderPressed, this, &SoundWindow::setSliderText);
    connect(playTimer, &QTimer::timeout, this, &SoundWindow::showPlayTime);
    connect(alarmBlinkTimer, &QTimer::timeout, this, &SoundWindow::blinkAlarmText);
    connect(warningBlinkTimer, &QTimer::timeout, this, &SoundWindow::blinkWarning);

    // Runs once here so the label is not left empty until the first scroll.
    frequencyChanged();
    setSliderText();
}

SoundWindow::~SoundWindow() = default;

// Maps a box to the integer kept in the settings: 0 off, 1 on, 2 greyed. A state outside the enum
// falls back to 0.
int SoundWindow::checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

void SoundWindow::setCheckValue(QCheckBox *box, int value)
{
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
    // Greyed is a state the program sets; the user only ticks on and off.
    box->setTristate(value == 2);
}

// take checks each stored string against lo..hi. A bad value is replaced in s itself by the
// default, which is then parsed, so s comes back repaired and the result is false. For example,
// volume "35" against 0..20 becomes defaults.volume. loopBox is set before the sound file, because
// soundFileChanged reads the loop box when the text changes.
bool SoundWindow::applySettings(AppSettingsData &s, bool detailView)
{
    const AppSettingsData defaults;
    bool all = true;
    auto take = [&](QString &field, const QString &fallback, int lo, int hi) {
        int v = 0;
        if (!SettingsFile::storedInt(field, lo, hi, &v)) {
            all = false;
            field = fallback;
            // The default is taken as valid, so this second result is not checked.
            SettingsFile::storedInt(field, lo, hi, &v);
        }
        return v;
    };
    setCheckValue(loopBox, take(s.loopSound, defaults.loopSound, 0, 2));
    volumeSlider->setValue(take(s.volume, defaults.volume, 0, 20));
    frequencyScroll->setValue(take(s.checkingPeriod, defaults.checkingPeriod, 1, 240));
    {
        // The flag is true only during setText, so the soundFileChanged it triggers keeps the
        // stored loop choice; the rollback clears the flag at the end of the block.
        const QScopedValueRollback applying(m_applyingSettings, true);
        soundFileBox->setText(s.soundFile);
    }
    setCheckValue(onTopBox, take(s.onTop, defaults.onTop, 0, 2));
    setCheckValue(showHighBox, take(s.showHighControls, defaults.showHighControls, 0, 2));
    // The detail box is read only when asked; load always asks.
    if (detailView)
        setCheckValue(alarmDetailBox, take(s.showAlarmDetail, defaults.showAlarmDetail, 0, 2));
    return all;
}

void SoundWindow::load()
{
    // AppSettings() is a shared reference, so any repairs made by applySettings stay in memory.
    applySettings(AppSettings(), true);
    // With the detail box off, the progress bar takes the alarm text's place.
    if (checkValue(alarmDetailBox) == 0) {
        alarmDetailText->hide();
        progressBack->show();
    }
    if (!warningIcon->isHidden())
        warningBlinkTimer->start();
    // Applies the loaded on-top box to the window flags.
    Press(applyOnTopButton);
}

void SoundWindow::activated()
{
    if (soundFileBox->text().isEmpty())
        setCheckValue(loopBox, 2);
    // A sound file that has gone away is cleared. Through textChanged, soundFileChanged then greys
    // the loop box and disables the player buttons.
    if (!FileExists(soundFileBox->text())) {
        soundFileBox->clear();
        update();
    }
    // A short checking period is flagged only when there is a sound to play.
    if (!soundFileBox->text().isEmpty() && frequencyScroll->value() < 2)
        warningIcon->show();
    if (soundFileBox->text().isEmpty()) {
        setPlayerButtonsEnabled(false, false);
        setCheckValue(loopBox, 2);
    }
}

// Only copies the controls into memory; saveSettings writes the file. showAlarmDetail is left out
// because toggleAlarmDetail stores it the moment it changes.
void SoundWindow::unloading()
{
    AppSettingsData &s = AppSettings();
    s.loopSound = QString::number(checkValue(loopBox));
    s.volume = QString::number(volumeSlider->value());
    s.checkingPeriod = QString::number(frequencyScroll->value());
    s.soundFile = soundFileBox->text();
    s.onTop = QString::number(checkValue(onTopBox));
    s.showHighControls = QString::number(checkValue(showHighBox));

    // The main menu may not be loaded, in which case the alarm switch is not touched.
    MainMenuWindow *main = Forms::mainMenuIfLoaded();
    if (soundFileBox->text().isEmpty() && main) {
        // No sound to raise: the alarm cannot stay on.
        main->switchAlarmOff(AlarmSwitch::Look::SystemFace);
        AlarmState().checkTicks = 0;
    }
    alarmBlinkTimer->stop();
    // The graph is stopped and the timer halted before the graph is released.
    stopPlaying();
    m_graph.reset();
    if (main)
        main->showNormal();
}

// With withPlay false, Play keeps its state; activated uses this so Play stays as it was.
void SoundWindow::setPlayerButtonsEnabled(bool enabled, bool withPlay)
{
    if (withPlay)
        playButton->setEnabled(enabled);
    for (QPushButton *b : {pauseButton, stopButton, rewindButton, forwardButton})
        b->setEnabled(enabled);
}

// ---- the player ----

void SoundWindow::playSound()
{
    // A paused graph resumes where it stopped. Any other state opens the file anew from the start.
    if (m_graph && m_graph->state() == MediaGraph::Paused)
        pausePlaying();
    else
        startPlaying();
}

void SoundWindow::startPlaying()
{
    QString error;
    // The previous graph is released before the new file opens.
    m_graph.reset();
    // Opening a file lets window events run; the new graph only becomes the
    // player's once it is ready, so a Stop, a second Play or an unload in
    // the meantime never pulls it away mid-render.
    std::unique_ptr<MediaGraph> graph = createMediaGraph();
    // rendered is false both when no factory is installed and when render fails; only render fills
    // error.
    const bool rendered = graph && graph->render(soundFileBox->text(), &error);
    if (!graph)
        error = QStringLiteral("No audio service is available");
    if (!Forms::isLoaded(this))
        return; // unloaded while the file was opening
    // A graph that failed to render still becomes m_graph, so stopPlaying below finds it and
    // resets the controls. Without a factory m_graph is null, stopPlaying returns at once, and the
    // lines after it re-enable the controls.
    m_graph = std::move(graph);
    if (rendered) {
        // Sets the slider's volume before run, so the sound starts at the chosen level.
        adjustVolume();
        m_graph->run();
        // It still runs (the time shows, the loop goes on), but the user
        // must know that nothing is heard.
        showSoundProblem(m_graph->inaudibleReason());
        // m_playing gates showPlayTime; it is cleared only there.
        m_playing = true;
        playTimer->start();
        playStatus->setText(QStringLiteral("Playing..."));
        selectSoundButton->setEnabled(false);
        soundFileBox->setEnabled(false);
        volumeSlider->setFocus();
        return;
    }
    stopPlaying();
    selectSoundButton->setEnabled(true);
    soundFileBox->setEnabled(true);
    playStatus->setText(error);
    showSoundProblem(error);
}

// An empty text hides the label.
void SoundWindow::showSoundProblem(const QString &text)
{
    soundProblemLabel->setText(text);
    soundProblemLabel->setToolTip(text);
    soundProblemLabel->setVisible(!text.isEmpty());
}

void SoundWindow::pausePlaying()
{
    if (!m_graph)
        return;
    // Toggles the sound: Running pauses, and any other state runs it.
    if (m_graph->state() == MediaGraph::Running) {
        m_graph->pause();
        playStatus->setText(QStringLiteral("Paused"));
    } else {
        m_graph->run();
        playStatus->setText(QStringLiteral("Playing..."));
    }
}

// m_playing stays as it is, but with playTimer stopped showPlayTime no longer runs.
void SoundWindow::stopPlaying()
{
    if (!m_graph)
        return;
    playTimer->stop();
    m_graph->stop();
    playStatus->setText(QStringLiteral("Stopped"));
    elapsedLabel->clear();
    selectSoundButton->setEnabled(true);
    soundFileBox->setEnabled(true);
}

// While the length is unknown, duration() may be infinite, so position never reaches it. With a
// duration of 12.4 s and a position of 12.4 s the sound stops. Only a loop value of 1 restarts it,
// through startPlaying, because the graph is no longer Paused. A greyed loop box (2) does not
// loop.
void SoundWindow::showPlayTime()
{
    if (!m_playing || !m_graph)
        return;
    const double duration = m_graph->duration();
    const double position = m_graph->position();
    if (position >= duration) {
        stopPlaying();
        m_playing = false;
        playTimer->stop();
        if (checkValue(loopBox) == 1)
            playSound();
        return;
    }
    elapsedLabel->setText(PlayerMath::ToTimeValues(PlayerMath::wholeSeconds(position)));
    // The progress bar moves only for names ending in mp3 in any case, e.g. "BELL.MP3"; other
    // files show only the time.
    if (soundFileBox->text().right(3).toLower() == u"mp3")
        showTime(PlayerMath::wholeSeconds(position));
}

// The bar width is the back's inner width times seconds/duration, capped at 1. For example, 30 s
// of 120 s on a 400-pixel back gives 100 pixels. processEvents lets the repaint happen now, and
// other pending events run with it.
void SoundWindow::showTime(qint64 seconds)
{
    const QRect inner = progressBack->contentsRect();
    QPalette pal = progressBar->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    progressBar->setPalette(pal);
    const double duration = m_graph ? m_graph->duration() : 0;
    // A length not known yet draws an empty bar rather than dividing by zero.
    const double share = duration > 0 && std::isfinite(duration) ? std::min(1.0, seconds / duration) : 0.0;
    progressBar->setGeometry(inner.left(), inner.top(), int(share * inner.width()), inner.height());
    progressBack->update();
    QCoreApplication::processEvents();
}

void SoundWindow::adjustVolume()
{
    if (m_graph)
        m_graph->setVolume(PlayerMath::volumeForSlider(volumeSlider->value()));
    setSliderText();
}

void SoundWindow::setSliderText()
{
    volumeSlider->setToolTip(PlayerMath::sliderText(volumeSlider->value()));
}

// True only when the box names an existing file. An empty box shows the message, disables all
// player buttons including Play, greys the loop box and opens the chooser. A missing file clears
// the box, shows the same message, minimises the window and opens the chooser.
bool SoundWindow::soundFileGate()
{
    if (soundFileBox->text().isEmpty()) {
        MsgBox(kSoundMissing);
        setPlayerButtonsEnabled(false, true);
        setCheckValue(loopBox, 2);
        Press(selectSoundButton);
        return false;
    }
    if (!FileExists(soundFileBox->text())) {
        soundFileBox->clear();
        MsgBox(kSoundMissing);
        showMinimized();
        Press(selectSoundButton);
        return false;
    }
    return true;
}

void SoundWindow::play()
{
    // Play does not go through soundFileGate. It copies the current alarm text, whose being
    // non-empty is what stopAlarmBeforeLeaving checks, and starts the text blinking.
    alarmDetailText->setPlainText(AlarmState().soundAlarmText);
    alarmBlinkTimer->start();
    playSound();
}

void SoundWindow::pause()
{
    if (soundFileGate())
        pausePlaying();
}

void SoundWindow::stop()
{
    if (soundFileGate())
        stopPlaying();
}

void SoundWindow::rewind()
{
    // Five seconds back, never below 0: at 3.2 s it goes to 0. forward clamps at the duration,
    // e.g. 58 of 60 s goes to 60. An infinite duration never clamps.
    if (soundFileGate() && m_graph)
        m_graph->setPosition(PlayerMath::seekTarget(m_graph->position(), -5, m_graph->duration()));
}

void SoundWindow::forward()
{
    if (soundFileGate() && m_graph)
        m_graph->setPosition(PlayerMath::seekTarget(m_graph->position(), 5, m_graph->duration()));
}

// ---- the sound settings ----

void SoundWindow::chooseSound()
{
    // Cancelling gives an empty string and keeps the current sound. Setting the text runs
    // soundFileChanged.
    const QString chosen = dialogs().openFile(
        QStringLiteral("Browse For Alarm Sound Files"),
        QStringLiteral("MP3 Files (*.mp3);;Wave Files (*.wav);;Midi Files (*.mid)"),
        soundChooserFolder());
    if (chosen.isEmpty())
        return;
    soundFileBox->setText(chosen);
    playButton->setFocus();
}

QString SoundWindow::soundChooserFolder() const
{
    // Next to the current sound when its folder is still there; else the
    // user's own folder, where sounds are kept (the chooser's own default is
    // the working directory, often "/").
    const QString current = soundFileBox->text();
    if (!current.isEmpty()) {
        // The folder counts only if it still exists as a directory; a deleted folder falls back to
        // home.
        const QFileInfo folder(QFileInfo(current).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

// Only the endings .mp3, .wav and .mid enable the player. "bell.WAV" enables it; "bell.ogg" leaves
// the buttons as they were.
void SoundWindow::soundFileChanged()
{
    // A reason given for the previous sound no longer holds.
    showSoundProblem(QString());
    const QString path = soundFileBox->text();
    if (path.isEmpty()) {
        setPlayerButtonsEnabled(false, true);
        setCheckValue(loopBox, 2);
        return;
    }
    const QString ending = path.right(4).toLower();
    if (ending == u".mp3" || ending == u".wav" || ending == u".mid") {
        setPlayerButtonsEnabled(true, true);
        // A new sound plays non-stop. Only the settings load keeps the stored
        // choice, or "Play Non-Stop" could never stay off across a start (a
        // box greyed for want of a sound comes back checked even then).
        if (!m_applyingSettings || checkValue(loopBox) == 2)
            setCheckValue(loopBox, 1);
    }
}

// The warning is judged from the label's text, which always mirrors the scroll bar.
void SoundWindow::frequencyChanged()
{
    frequencyLabel->setText(QString::number(frequencyScroll->value()));
    frequencyTextChanged();
}

void SoundWindow::frequencyTextChanged()
{
    // A period of 1 shows the blinking warning; 2 and above hide it and stop the timer.
    if (Values::toNumber(frequencyLabel->text()) < 2) {
        warningIcon->show();
        warningBlinkTimer->start();
    } else {
        warningIcon->hide();
        warningBlinkTimer->stop();
    }
}

void SoundWindow::blinkWarning()
{
    if (warningIcon->isHidden())
        return;
    // Alternates the icon's height between two sizes, so it flashes while isHidden stays false.
    warningIcon->resize(warningIcon->width(), warningIcon->height() == tw(360) ? tw(1) : tw(360));
}

void SoundWindow::blinkAlarmText()
{
    // With the detail box off the timer stops itself; in the shown code only play starts it again.
    if (checkValue(alarmDetailBox) == 0) {
        alarmDetailText->hide();
        alarmBlinkTimer->stop();
        return;
    }
    // Each tick swaps the text between red and light grey.
    m_alarmTextLit = !m_alarmTextLit;
    QPalette pal = alarmDetailText->palette();
    pal.setColor(QPalette::Text, m_alarmTextLit ? QColor(255, 0, 0) : QColor(224, 224, 224));
    alarmDetailText->setPalette(pal);
}

void SoundWindow::toggleAlarmDetail()
{
    const bool detail = checkValue(alarmDetailBox) != 0;
    alarmDetailText->setVisible(detail);
    progressBack->setVisible(!detail);
    // Stored in memory at once, unlike the settings copied in unloading.
    AppSettings().showAlarmDetail = QString::number(checkValue(alarmDetailBox));
}

void SoundWindow::applyOnTop()
{
    setTopmost(onTopBox->isChecked());
}

void SoundWindow::setTopmost(bool on)
{
    // Returns early when the flag already matches, so no needless hide and show.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides a shown window; show it again in place.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void SoundWindow::saveSettings()
{
    // More than 50 stock files end the program here; nothing is written.
    if (CheckStockLimit())
        return;
    // The file check runs only when the window is shown. A hidden window saves the box's text as
    // it is, even when empty.
    if (isVisible() && !soundFileGate())
        return;
    DetailsWindow *details = Forms::details();
    const SettingsFile::ControlValues values{
        QString::number(checkValue(loopBox)),      QString::number(volumeSlider->value()),
        QString::number(frequencyScroll->value()),        soundFileBox->text(),
        QString::number(checkValue(onTopBox)),   QString::number(checkValue(showHighBox)),
        QString::number(checkValue(details->hideNoticeBox))};
    // AppSettings changes only after the file is written, so a failed write leaves the in-memory
    // settings as they were.
    if (!SettingsFile::write(values, AppSettings())) {
        MsgBox(QStringLiteral("Valquor was unable to save your settings file."), MsgIcon::Critical);
        return;
    }
    AppSettingsData &s = AppSettings();
    s.loopSound = values.loop;
    s.volume = values.volume;
    s.checkingPeriod = values.frequency;
    s.soundFile = values.soundFile;
    s.onTop = values.onTop;
    s.showHighControls = values.showHigh;
    s.hideDailyNotice = values.detailsNoWarning;
}

// ---- leaving for other windows ----

void SoundWindow::stopAlarmBeforeLeaving()
{
    // Nothing to stop until play has filled the alarm text. After pressing Stop, the alarm switch
    // is turned off only if it is on.
    if (alarmDetailText->toPlainText().isEmpty())
        return;
    Press(stopButton);
    if (alarmSwitch().isOn())
        Press(alarmSwitchButton);
}

// The main menu's button is looked up by object name; if none matches, nothing happens.
void SoundWindow::pressMain(const char *name)
{
    if (auto *b = Forms::mainMenu()->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        Press(b);
}

void SoundWindow::editStocks()
{
    stopAlarmBeforeLeaving();
    Forms::mainMenu()->show();
    // This window is unloaded before the main menu's Edit Stocks button is pressed.
    Forms::unload(this);
    pressMain("editStocksButton");
}

void SoundWindow::showMainMenu()
{
    stopAlarmBeforeLeaving();
    Forms::mainMenu()->show();
    Forms::unload(this);
}

void SoundWindow::showDetails()
{
    stopAlarmBeforeLeaving();
    // Pressing the local Main Menu button shows the main menu and unloads this window, and then
    // the main menu's Details button is pressed.
    Press(mainMenuButton);
    pressMain("detailsButton");
}

void SoundWindow::openEAlarmSetup()
{
    stopAlarmBeforeLeaving();
    // Hidden rather than unloaded, so the window and its sound stay as they are.
    hide();
    pressMain("eAlarmSetupButton");
}

void SoundWindow::minimise()
{
    showMinimized();
}

void SoundWindow::askExit()
{
    ExitValquor(ExitRecord::Keep);
}

void SoundWindow::closeEvent(QCloseEvent *event)
{
    // The close is always refused. With the main menu showing, the window only unloads; otherwise
    // the program exits with ExitRecord::Write, where the Exit button uses Keep.
    event->ignore();
    MainMenuWindow *main = Forms::mainMenuIfLoaded();
    if (main && main->isVisible()) {
        Forms::unload(this);
        return;
    }
    ExitValquor(ExitRecord::Write);
}

// ---- hint pictures and the pointer ----

QPixmap SoundWindow::hintPicture(QWidget *over) const
{
    // The player buttons show their own pictures.
    if (auto *b = qobject_cast<QPushButton *>(over); b && !b->icon().isNull())
        return b->icon().pixmap(48, 48);
    // Other controls map their object name to a picture name; the alarm switch picks its picture
    // by the switch's state now. An unlisted name gives a null pixmap.
    const QString name = over->objectName();
    QString holder;
    if (name == u"editStocksButton") holder = QStringLiteral("editStocksIcon");
    else if (name == u"mainMenuButton") holder = QStringLiteral("mainMenuIcon");
    else if (name == u"detailsButton") holder = QStringLiteral("detailsIcon");
    else if (name == u"eAlarmSetupButton") holder = QStringLiteral("setupEAlarmIcon");
    else if (name == u"alarmSwitchButton")
        holder = alarmSwitch().isOn() ? QStringLiteral("alarmOnIcon") : QStringLiteral("alarmOffIcon");
    else if (name == u"hideButton") holder = QStringLiteral("hideIcon");
    else if (name == u"exitButton") holder = QStringLiteral("exitIcon");
    else if (name == u"saveSettingsButton") holder = QStringLiteral("saveIcon");
    else if (name == u"selectSoundButton") holder = QStringLiteral("browseIcon");
    else if (name == u"frequencyCaption") holder = QStringLiteral("refreshIcon");
    else if (name == u"volumeSlider") holder = QStringLiteral("setupAlarmIcon");
    return holder.isEmpty() ? QPixmap() : Art::hintIcon(holder);
}

void SoundWindow::showHelp()
{
    openHelpPage(QStringLiteral("/help/valquor/setupalarm.htm"));
}

bool SoundWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w == frequencyScroll && event->type() == QEvent::KeyPress) {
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
        // Other keys, and any key pressed with a modifier, fall through to the scroll bar's own
        // handling; returning true keeps the default from also running.
        if (action != QAbstractSlider::SliderNoAction && key->modifiers() == Qt::NoModifier) {
            frequencyScroll->triggerAction(action);
            return true;
        }
    }
    // A mouse move over the window's background or the options frame clears the hint picture. The
    // options frame swallows the event. The background drops the topmost flag without changing
    // onTopBox, so the two differ until applyOnTop runs again.
    if (w && event->type() == QEvent::MouseMove && (w == content() || w == optionsFrame)) {
        hintIcon->clear();
        if (w == optionsFrame)
            return true; // the frame only clears the hint
        // The background gives up the topmost place, whatever the box says.
        setTopmost(false);
    }
    return FormBase::eventFilter(watched, event);
}
