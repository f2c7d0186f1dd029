#pragma once
// The sound alarm window: the alarm player and the sound settings.
#include "app/Forms.h"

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

class frmPlayer : public FormBase
{
    Q_OBJECT
public:
    explicit frmPlayer(QWidget *parent = nullptr);
    void Form_Load() override;

    QCheckBox *chkLoop = nullptr;     // Play Non-Stop
    QSlider *VolSlider = nullptr;     // 0..20, 0 = loudest
    QScrollBar *HScroll2 = nullptr;   // checking frequency 1..240 minutes
    QLabel *lblFrequency = nullptr;
    QLineEdit *textFile = nullptr;    // alarm sound file
    QCheckBox *OnTopCheck = nullptr;
    QCheckBox *WarningCheck = nullptr; // Show HIGH controls
    QCheckBox *AlarmCheck = nullptr;   // ShowAlarm Detail
    QPushButton *Command1 = nullptr;   // "Save Settings"
    QPushButton *cmdBrowse = nullptr;  // "Select Sound"
    QPushButton *cmdPlay = nullptr;
    QPushButton *cmdPause = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdRew = nullptr;
    QPushButton *cmdFF = nullptr;
    QPushButton *cmdontop = nullptr;   // hidden: applies the topmost setting
    QPlainTextEdit *txtAlarm = nullptr; // the alarm detail text
    QTimer *Timer1 = nullptr;          // blinks the alarm text
    QPushButton *Command10 = nullptr;  // mirror of the main menu's alarm switch
};
