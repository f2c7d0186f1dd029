#include "frmPlayer.h"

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
}

void frmPlayer::Form_Load()
{
}
