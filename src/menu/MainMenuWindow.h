#pragma once
// The main menu window: the hub of the program, the alarm switch with its
// checking timer, and the pictures the other windows share.
//
// control              | "caption"        | role
// ---------------------|------------------|-----------------------------------------------
// editStocksButton     | "Edit Stocks"    | checks the stock limit, then the editor (animated)
// detailsButton        | "Details"        | the details window (animated; refreshes at frame 5)
// setupAlarmButton     | "Setup Alarm"    | the sound window
// alarmSwitchButton    | "Alarm is off"   | the alarm switch: "Alarm is ON" / "Alarm is off"
// eAlarmSetupButton    | "Setup E-Alarm"  | the e-alarm setup window
// hideButton           | "Hide"           | minimises the main menu
// exitButton           | "Exit"           | "Exit Valquor?", then ends the program
// helpIcon             | (help icon)      | opens the main menu's help page
// hintIcon             | (hint picture)   | the icon of the button under the pointer
// alarmTextScroll      | (scrolling text) | the alarm text, scrolled by alarmScrollTimer
// statusPanels         | "Ready"          | panel 1 also holds where the animation goes
// checkingTimer        | (750 ms)         | the checking timer while the alarm is on
// transitionTimer      | (20 ms)          | the transition animation
// editStocksIcon ..    | hidden holders of the shared 48x48 icons,
//   transitionFrame1..16 |                  | the indicator pictures and the animation frames
#include "state/EAlarmMarks.h"
#include "state/AlarmSwitch.h"
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"
#include "ui/HelpIcon.h"
#include "ui/PictureBackground.h"
#include "ui/PictureButton.h"
#include "ui/StatusPanels.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <array>

class MainMenuWindow : public FormBase
{
    Q_OBJECT
public:
    explicit MainMenuWindow(QWidget *parent = nullptr);
    void load() override;
    void activated() override;
    void unloading() override;

    // The row of buttons, left to right.
    PictureButton *editStocksButton = nullptr;  // "Edit Stocks"
    PictureButton *detailsButton = nullptr;     // "Details"
    PictureButton *setupAlarmButton = nullptr;  // "Setup Alarm"
    PictureButton *alarmSwitchButton = nullptr; // the alarm switch
    PictureButton *eAlarmSetupButton = nullptr; // "Setup E-Alarm"
    PictureButton *hideButton = nullptr;        // "Hide"
    PictureButton *exitButton = nullptr;        // "Exit"
    HelpIcon *helpIcon = nullptr;
    QLabel *hintIcon = nullptr;    // hint picture of the control under the pointer
    StatusPanels *statusPanels = nullptr;
    QLabel *alarmTextScroll = nullptr;         // the scrolling alarm text

    QTimer *checkingTimer = nullptr;    // the checking timer, 750 ms
    QTimer *transitionTimer = nullptr;  // the transition animation, 20 ms
    QTimer *alarmScrollTimer = nullptr; // the scrolling alarm text, 10 ms

    // Shared 48x48 hint icons; other windows copy them into their hint picture.
    QLabel *editStocksIcon = nullptr;
    QLabel *detailsIcon = nullptr;
    QLabel *setupAlarmIcon = nullptr;
    QLabel *setupEAlarmIcon = nullptr;
    QLabel *hideIcon = nullptr;
    QLabel *exitIcon = nullptr;
    QLabel *alarmOnIcon = nullptr;  // alarm on
    QLabel *alarmOffIcon = nullptr; // alarm off
    QLabel *mainMenuIcon = nullptr;
    QLabel *refreshIcon = nullptr;
    QLabel *deleteIcon = nullptr;
    QLabel *newIcon = nullptr;
    QLabel *saveIcon = nullptr;
    QLabel *listIcon = nullptr;
    QLabel *deleteAllIcon = nullptr;
    QLabel *clearAllHighsIcon = nullptr;
    QLabel *browseIcon = nullptr;
    // Shared pictures other windows take: the indicator states.
    QLabel *indicatorOnPicture = nullptr;
    QLabel *indicatorOffPicture = nullptr;
    // The sixteen transition frames transitionFrame1..transitionFrame16 (index 0 is transitionFrame1).
    std::array<QLabel *, 16> transitionFrames{};
    // Frames of the transition shown so far; 0 while none runs.
    int frameCount() const { return m_frameCount; }

    QPixmap frame(int number) const; // 1..16


    void editStocks();
    void showDetails();
    void openSoundWindow();
    void switchAlarm();
    void openEAlarmSetup();
    void minimise();
    void askExit();
    void showHelp();

    void checkQuotes();
    void animateTransition();
    void scrollAlarmText();

    // The scrolling text's left edge, in design units.
    int alarmTextLeft() const { return m_alarmLeft; }

    bool alarmIsOn() const;
    // Switches the alarm off without the switch's questions: the caption and
    // look of every switch button follow, the checking timer stops.
    void switchAlarmOff(AlarmSwitch::Look look = AlarmSwitch::Look::Rest);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Shows a mark of the e-alarm: caption and status panel 1 for a send,
    // the "Setup E-Alarm" tooltip for the disabled mark.
    void showEAlarmMark(EAlarmMarks::Mark mark);

    void checkLastRun();
    int checkingMinutes() const;
    // Builds the controls and the shared pictures (MainMenuWindowLayout.cpp).
    void setupUi();
    QLabel *holder(const char *name, const QPixmap &picture);

    PictureBackground *m_background = nullptr;
    int m_alarmLeft = 120;
    bool m_checkingLastRun = false;
    bool m_placed = false;
    int m_frameCount = 0;
};
