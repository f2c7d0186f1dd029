#pragma once
// The main menu window: the hub of the program, the alarm switch with its
// checking timer, and the pictures the other windows share.
//
// control       | "caption"       | role
// --------------|-----------------|-----------------------------------------------
// Command2      | "Edit Stocks"   | checks the stock limit, then the editor (animated)
// Command6      | "Details"       | the details window (animated; refreshes at frame 5)
// Command5      | "Setup Alarm"   | the sound window
// Command4      | "Alarm is off"  | the alarm switch: "Alarm is ON" / "Alarm is off"
// Command7      | "Setup E-Alarm" | the e-alarm setup window
// Command1      | "Hide"          | minimises the main menu
// Command11     | "Exit"          | "Exit Valquor?", then ends the program
// imgHELP       | (help icon)     | opens the main menu's help page
// lblActiveItem | (hint picture)  | the icon of the button under the pointer
// lblALARM      | (scrolling text)| the alarm text, scrolled by Timer2
// sbStatusBar   | "Ready"         | panel 1 also holds where the animation goes
// AlarmTimer    | (750 ms)        | the checking timer while the alarm is on
// Timer1        | (20 ms)         | the transition animation
// lblEditStocks ..                | hidden holders of the shared 48x48 icons,
//   Image1..16  |                 | the indicator pictures and the animation frames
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

class frmMain : public FormBase
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // The row of buttons, left to right.
    PictureButton *Command2 = nullptr;  // "Edit Stocks"
    PictureButton *Command6 = nullptr;  // "Details"
    PictureButton *Command5 = nullptr;  // "Setup Alarm"
    PictureButton *Command4 = nullptr;  // the alarm switch
    PictureButton *Command7 = nullptr;  // "Setup E-Alarm"
    PictureButton *Command1 = nullptr;  // "Hide"
    PictureButton *Command11 = nullptr; // "Exit"
    HelpIcon *imgHELP = nullptr;
    QLabel *lblActiveItem = nullptr;    // hint picture of the control under the pointer
    StatusPanels *sbStatusBar = nullptr;
    QLabel *lblALARM = nullptr;         // the scrolling alarm text

    QTimer *AlarmTimer = nullptr; // the checking timer, 750 ms
    QTimer *Timer1 = nullptr;     // the transition animation, 20 ms
    QTimer *Timer2 = nullptr;     // the scrolling alarm text, 10 ms

    // Shared 48x48 hint icons; other windows copy them into their hint picture.
    QLabel *lblEditStocks = nullptr;
    QLabel *lblDetails = nullptr;
    QLabel *lblSetupAlarm = nullptr;
    QLabel *lblsetupealarm = nullptr;
    QLabel *lblHide = nullptr;
    QLabel *lblExit = nullptr;
    QLabel *lblAlarm1 = nullptr; // alarm on
    QLabel *lblAlarm2 = nullptr; // alarm off
    QLabel *lblMainMenu = nullptr;
    QLabel *lblRefresh = nullptr;
    QLabel *lblDelete = nullptr;
    QLabel *lblNew = nullptr;
    QLabel *lblSave = nullptr;
    QLabel *lblList = nullptr;
    QLabel *lblDeleteAll = nullptr;
    QLabel *lblAllMaxHigh = nullptr;
    QLabel *lblBrowse = nullptr;
    // Shared pictures other windows take: the indicator states.
    QLabel *imgStatusON = nullptr;
    QLabel *imgStatusOFF = nullptr;
    // The sixteen transition frames Image1..Image16 (index 0 is Image1).
    std::array<QLabel *, 16> Image{};
    // Frames of the transition shown so far; 0 while none runs.
    int frameCount() const { return m_frameCount; }

    QPixmap frame(int number) const; // 1..16


    void Command2_Click();
    void Command6_Click();
    void Command5_Click();
    void Command4_Click();
    void Command7_Click();
    void Command1_Click();
    void Command11_Click();
    void imgHELP_Click();

    void AlarmTimer_Timer();
    void Timer1_Timer();
    void Timer2_Timer();

    // The scrolling text's left edge, in twips.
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
    // Builds the controls and the shared pictures (frmMainLayout.cpp).
    void setupUi();
    QLabel *holder(const char *name, const QPixmap &picture);

    PictureBackground *m_background = nullptr;
    int m_alarmLeft = 120;
    bool m_checkingLastRun = false;
    bool m_placed = false;
    int m_frameCount = 0;
};
