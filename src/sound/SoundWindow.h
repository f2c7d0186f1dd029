#pragma once
// The sound alarm window: the alarm player and the sound settings.
//
// control            | "caption"                        | role
// -------------------|----------------------------------|-------------------------------------------
// selectSoundButton  | "Select Sound"                   | chooses the alarm sound file
// playButton         | "Play"                           | plays the sound (and blinks the alarm text)
// pauseButton        | "Pause"                          | pauses the sound
// rewindButton       | "Rewind"                         | five seconds back
// forwardButton      | "Forward"                        | five seconds on
// stopButton         | "Stop"                           | stops the sound
// soundFileBox       | (sound file box)                 | the alarm sound file's path
// frequencyCaption   | "Internet  Checking  Frequency:" | caption around frequencyLabel
// frequencyScroll    | (scroll bar)                     | checking period, 1 to 240 minutes
// warningIcon        | (warning picture)                | blinks while checking more often than every 2 minutes
// volumeSlider       | (slider)                         | volume, 0 loudest .. 20
// onTopBox           | "On the Top"                     | keeps the window above the others
// alarmDetailBox     | "ShowAlarm Detail"               | alarm text, or the progress bar
// showHighBox        | "Show HIGH controls"             | the editor's HIGH strip
// loopBox            | "Play Non-Stop"                  | plays the sound over and over
// alarmDetailText    | (alarm detail)                   | the text of the alarms that fired
// soundProblemLabel  | (shown on failure)               | why the alarm sound cannot play or be heard
// progressBack       | (progress bar)                   | how far the sound has played
// saveSettingsButton | "Save Settings"                  | writes alarmsettings.inf
// applyOnTopButton   | (hidden)                         | applies "On the Top"
// editStocksButton   | "Edit Stocks"                    | main menu, then its "Edit Stocks"
// mainMenuButton     | "Main Menu"                      | back to the main menu; unloads the window
// detailsButton      | "Details"                        | main menu, then its "Details"
// eAlarmSetupButton  | "Setup EAlarm"                   | hides the window, presses "Setup E-Alarm"
// alarmSwitchButton  | "Alarm is off"                   | presses the main menu's alarm switch
// hideButton         | "Hide"                           | minimises the window
// exitButton         | "Exit"                           | "Exit Valquor?", then ends the program
// helpIcon           | (help icon)                      | opens the sound window's help page
#include "ui/FormBase.h"
#include "sound/MediaGraph.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

struct AppSettingsData;
class HelpIcon;

class SoundWindow : public FormBase
{
    Q_OBJECT
public:
    explicit SoundWindow(QWidget *parent = nullptr);
    ~SoundWindow() override;
    void load() override;
    void activated() override;
    void unloading() override;

    QCheckBox *loopBox = nullptr;          // Play Non-Stop
    QSlider *volumeSlider = nullptr;       // 0..20, 0 = loudest
    QScrollBar *frequencyScroll = nullptr; // checking frequency 1..240 minutes
    QLabel *frequencyLabel = nullptr;
    QLabel *frequencyCaption = nullptr; // the frequency caption around frequencyLabel
    QLabel *warningIcon = nullptr;      // warning picture: checking too often
    QLineEdit *soundFileBox = nullptr;  // alarm sound file
    QCheckBox *onTopBox = nullptr;
    QCheckBox *showHighBox = nullptr;          // Show HIGH controls
    QCheckBox *alarmDetailBox = nullptr;       // ShowAlarm Detail
    QGroupBox *optionsFrame = nullptr;         // around the options
    QPushButton *saveSettingsButton = nullptr; // "Save Settings"
    QPushButton *selectSoundButton = nullptr;  // "Select Sound"
    QPushButton *playButton = nullptr;
    QPushButton *pauseButton = nullptr;
    QPushButton *stopButton = nullptr;
    QPushButton *rewindButton = nullptr;
    QPushButton *forwardButton = nullptr;
    QPushButton *applyOnTopButton = nullptr;   // hidden: applies the topmost setting
    QPlainTextEdit *alarmDetailText = nullptr; // the alarm detail text
    QFrame *progressBack = nullptr;            // progress bar, MP3 only
    QFrame *progressBar = nullptr;
    QLabel *playStatus = nullptr;        // hidden: "Playing...", "Paused", "Stopped" or the error
    QLabel *soundProblemLabel = nullptr; // visible only while there is a reason to tell
    QLabel *elapsedLabel = nullptr;      // elapsed time
    QLabel *hintIcon = nullptr;          // hint picture of the control under the pointer
    HelpIcon *helpIcon = nullptr;        // help icon
    QTimer *playTimer = nullptr;         // 1000 ms: time display and end of sound
    QTimer *alarmBlinkTimer = nullptr;   // 400 ms: blinks the alarm text
    QTimer *warningBlinkTimer = nullptr; // 400 ms: blinks the warning picture

    // Navigation
    QPushButton *editStocksButton = nullptr;  // "Edit Stocks"
    QPushButton *mainMenuButton = nullptr;    // "Main Menu"
    QPushButton *detailsButton = nullptr;     // "Details"
    QPushButton *eAlarmSetupButton = nullptr; // "Setup EAlarm"
    QPushButton *alarmSwitchButton = nullptr; // mirror of the main menu's alarm switch
    QPushButton *hideButton = nullptr;        // "Hide"
    QPushButton *exitButton = nullptr;        // "Exit"

    // The player.
    void playSound();
    void startPlaying();
    void pausePlaying();
    void stopPlaying();
    void showTime(qint64 seconds);
    void adjustVolume();
    void setSliderText();
    // Whether the sound file box names a file the buttons can act on; when not,
    // tells the user and opens the chooser.
    bool soundFileGate();
    MediaGraph *graph() const { return m_graph.get(); }
    bool isPlaying() const { return m_playing; }

    // Puts loopSound..showHighControls (and showAlarmDetail with detailView) into the controls. A value a
    // control cannot take falls back to the field's default, in the control and
    // in the settings; the answer then is false.
    bool applySettings(AppSettingsData &settings, bool detailView);

    // Click handlers.
    void saveSettings(); // Save Settings
    void play();
    void pause();
    void stop();
    void rewind();
    void forward();
    void chooseSound();
    void applyOnTop();
    void showHelp(); // help
    void toggleAlarmDetail();
    void editStocks();
    void showMainMenu();
    void showDetails();
    void openEAlarmSetup();
    void minimise();
    void askExit();
    void soundFileChanged();
    void frequencyChanged();
    void frequencyTextChanged();

    // Timer handlers.
    void showPlayTime();
    void blinkAlarmText();
    void blinkWarning();

    // Check box value as the settings hold it: 0, 1, or 2 for greyed.
    static int checkValue(const QCheckBox *box);
    static void setCheckValue(QCheckBox *box, int value);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Builds the controls (SoundWindowLayout.cpp).
    void setupUi();
    void setPlayerButtonsEnabled(bool enabled, bool withPlay);
    // Tells the user why no sound comes; an empty text hides the notice.
    void showSoundProblem(const QString &text);
    QString soundChooserFolder() const;
    void stopAlarmBeforeLeaving();
    void pressMain(const char *button);
    void setTopmost(bool on);
    QPixmap hintPicture(QWidget *over) const;

    std::unique_ptr<MediaGraph> m_graph;
    bool m_playing = false;
    bool m_alarmTextLit = false;
    bool m_applyingSettings = false; // the stored "Play Non-Stop" choice is being put back
};
