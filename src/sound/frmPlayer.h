#pragma once
// The sound alarm window: the alarm player and the sound settings.
//
// control      | "caption"             | role
// -------------|-----------------------|-------------------------------------------
// cmdBrowse    | "Select Sound"        | chooses the alarm sound file
// cmdPlay      | "Play"                | plays the sound (and blinks the alarm text)
// cmdPause     | "Pause"               | pauses the sound
// cmdRew       | "Rewind"              | five seconds back
// cmdFF        | "Forward"             | five seconds on
// cmdStop      | "Stop"                | stops the sound
// textFile     | (sound file box)      | the alarm sound file's path
// Label3       | "Internet  Checking  Frequency:" | caption around lblFrequency
// HScroll2     | (scroll bar)          | checking period, 1 to 240 minutes
// Image1       | (warning picture)     | blinks while checking more often than every 2 minutes
// VolSlider    | (slider)              | volume, 0 loudest .. 20
// OnTopCheck   | "On the Top"          | keeps the window above the others
// AlarmCheck   | "ShowAlarm Detail"    | alarm text, or the progress bar
// WarningCheck | "Show HIGH controls"  | the editor's HIGH strip
// chkLoop      | "Play Non-Stop"       | plays the sound over and over
// txtAlarm     | (alarm detail)        | the text of the alarms that fired
// soundProblemLabel | (shown on failure) | why the alarm sound cannot play or be heard
// picProgBack  | (progress bar)        | how far the sound has played
// Command1     | "Save Settings"       | writes alarmsettings.inf
// cmdontop     | (hidden)              | applies "On the Top"
// Command2     | "Edit Stocks"         | main menu, then its "Edit Stocks"
// Command3     | "Main Menu"           | back to the main menu; unloads the window
// Command6     | "Details"             | main menu, then its "Details"
// Command7     | "Setup EAlarm"        | hides the window, presses "Setup E-Alarm"
// Command10    | "Alarm is off"        | presses the main menu's alarm switch
// Command5     | "Hide"                | minimises the window
// Command11    | "Exit"                | "Exit Valquor?", then ends the program
// Image3       | (help icon)           | opens the sound window's help page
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

class frmPlayer : public FormBase
{
    Q_OBJECT
public:
    explicit frmPlayer(QWidget *parent = nullptr);
    ~frmPlayer() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    QCheckBox *chkLoop = nullptr;     // Play Non-Stop
    QSlider *VolSlider = nullptr;     // 0..20, 0 = loudest
    QScrollBar *HScroll2 = nullptr;   // checking frequency 1..240 minutes
    QLabel *lblFrequency = nullptr;
    QLabel *Label3 = nullptr;         // the frequency caption around lblFrequency
    QLabel *Image1 = nullptr;         // warning picture: checking too often
    QLineEdit *textFile = nullptr;    // alarm sound file
    QCheckBox *OnTopCheck = nullptr;
    QCheckBox *WarningCheck = nullptr; // Show HIGH controls
    QCheckBox *AlarmCheck = nullptr;   // ShowAlarm Detail
    QGroupBox *Frame1 = nullptr;       // around the options
    QPushButton *Command1 = nullptr;   // "Save Settings"
    QPushButton *cmdBrowse = nullptr;  // "Select Sound"
    QPushButton *cmdPlay = nullptr;
    QPushButton *cmdPause = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdRew = nullptr;
    QPushButton *cmdFF = nullptr;
    QPushButton *cmdontop = nullptr;   // hidden: applies the topmost setting
    QPlainTextEdit *txtAlarm = nullptr; // the alarm detail text
    QFrame *picProgBack = nullptr;     // progress bar, MP3 only
    QFrame *picProg = nullptr;
    QLabel *lblStatus = nullptr;       // hidden: "Playing...", "Paused", "Stopped" or the error
    QLabel *soundProblemLabel = nullptr; // visible only while there is a reason to tell
    QLabel *lblTimer = nullptr;        // elapsed time
    QLabel *lblActiveItem = nullptr;   // hint picture of the control under the pointer
    HelpIcon *Image3 = nullptr;        // help icon
    QTimer *playTimer = nullptr;       // 1000 ms: time display and end of sound
    QTimer *Timer1 = nullptr;          // 400 ms: blinks the alarm text
    QTimer *Timer2 = nullptr;          // 400 ms: blinks the warning picture

    // Navigation
    QPushButton *Command2 = nullptr;   // "Edit Stocks"
    QPushButton *Command3 = nullptr;   // "Main Menu"
    QPushButton *Command6 = nullptr;   // "Details"
    QPushButton *Command7 = nullptr;   // "Setup EAlarm"
    QPushButton *Command10 = nullptr;  // mirror of the main menu's alarm switch
    QPushButton *Command5 = nullptr;   // "Hide"
    QPushButton *Command11 = nullptr;  // "Exit"

    // The player.
    void Play();
    void StartPlay();
    void PausePlay();
    void StopPlay();
    void ShowTime(qint64 seconds);
    void AdjustVolume();
    void SetSliderText();
    // Whether the sound file box names a file the buttons can act on; when not,
    // tells the user and opens the chooser.
    bool SoundFileGate();
    MediaGraph *graph() const { return m_graph.get(); }
    bool isPlaying() const { return m_playing; }

    // Puts lbl1..lbl6 (and lbl8 with detailView) into the controls. A value a
    // control cannot take falls back to the field's default, in the control and
    // in the settings; the answer then is false.
    bool applySettings(AppSettingsData &settings, bool detailView);

    // Click handlers.
    void Command1_Click(); // Save Settings
    void cmdPlay_Click();
    void cmdPause_Click();
    void cmdStop_Click();
    void cmdRew_Click();
    void cmdFF_Click();
    void cmdBrowse_Click();
    void cmdontop_Click();
    void Image3_Click(); // help
    void AlarmCheck_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command5_Click();
    void Command11_Click();
    void textFile_Change();
    void HScroll2_Change();
    void lblFrequency_Change();

    // Timer handlers.
    void playTimer_Timer();
    void Timer1_Timer();
    void Timer2_Timer();

    // Check box value as the settings hold it: 0, 1, or 2 for greyed.
    static int checkValue(const QCheckBox *box);
    static void setCheckValue(QCheckBox *box, int value);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Builds the controls (frmPlayerLayout.cpp).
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
