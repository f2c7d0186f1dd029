#include "frmPlayer.h"

#include "app/frmMain.h"

frmPlayer::frmPlayer(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Valquor  Setup Alarm"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    chkLoop = new QCheckBox(QStringLiteral("Play Non-Stop"), central);
    chkLoop->setObjectName(QStringLiteral("chkLoop"));
    VolSlider = new QSlider(Qt::Vertical, central);
    VolSlider->setObjectName(QStringLiteral("VolSlider"));
    VolSlider->setRange(0, 20);
    HScroll2 = new QScrollBar(Qt::Horizontal, central);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(1, 240);
    lblFrequency = new QLabel(central);
    lblFrequency->setObjectName(QStringLiteral("lblFrequency"));
    textFile = new QLineEdit(central);
    textFile->setObjectName(QStringLiteral("textFile"));
    OnTopCheck = new QCheckBox(QStringLiteral("On the Top"), central);
    OnTopCheck->setObjectName(QStringLiteral("OnTopCheck"));
    WarningCheck = new QCheckBox(QStringLiteral("Show HIGH controls"), central);
    WarningCheck->setObjectName(QStringLiteral("WarningCheck"));
    AlarmCheck = new QCheckBox(QStringLiteral("ShowAlarm Detail"), central);
    AlarmCheck->setObjectName(QStringLiteral("AlarmCheck"));
    Command1 = new QPushButton(QStringLiteral("Save Settings"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdBrowse = new QPushButton(QStringLiteral("Select Sound"), central);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdPlay = new QPushButton(QStringLiteral("Play"), central);
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdPause = new QPushButton(QStringLiteral("Pause"), central);
    cmdPause->setObjectName(QStringLiteral("cmdPause"));
    cmdStop = new QPushButton(QStringLiteral("Stop"), central);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdRew = new QPushButton(QStringLiteral("Rewind"), central);
    cmdRew->setObjectName(QStringLiteral("cmdRew"));
    cmdFF = new QPushButton(QStringLiteral("Forward"), central);
    cmdFF->setObjectName(QStringLiteral("cmdFF"));
    cmdontop = new QPushButton(central);
    cmdontop->setObjectName(QStringLiteral("cmdontop"));
    cmdontop->setVisible(false);
    txtAlarm = new QPlainTextEdit(central);
    txtAlarm->setObjectName(QStringLiteral("txtAlarm"));
    txtAlarm->setReadOnly(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(400);
    Command10 = new QPushButton(QStringLiteral("Alarm is off"), central);
    Command10->setObjectName(QStringLiteral("Command10"));
    // The alarm switch lives on the main menu; this button only presses it.
    connect(Command10, &QPushButton::clicked, this, [] { Press(Forms::main()->Command4); });
}

void frmPlayer::Form_Load()
{
}
