/*
 * Builds the main menu window's alarm switch, its 750 ms checking timer and the two hidden
 * indicator labels that other windows take their pictures from; Form_Load does nothing.
 */
#include "frmMain.h"

frmMain::frmMain(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Valquor"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    Command4 = new QPushButton(QStringLiteral("Alarm is off"), central);
    Command4->setObjectName(QStringLiteral("Command4"));
    AlarmTimer = new QTimer(this);
    AlarmTimer->setObjectName(QStringLiteral("AlarmTimer"));
    // The timer is only created and timed here; nothing in this file starts it or connects its
    // timeout.
    AlarmTimer->setInterval(750);
    imgStatusON = new QLabel(central);
    imgStatusON->setObjectName(QStringLiteral("imgStatusON"));
    imgStatusON->hide();
    imgStatusOFF = new QLabel(central);
    imgStatusOFF->setObjectName(QStringLiteral("imgStatusOFF"));
    imgStatusOFF->hide();
}

void frmMain::Form_Load()
{
}
