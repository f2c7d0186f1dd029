#pragma once
// The run-time alarm state of the main menu; never stored. The switch itself
// (its caption "Alarm is ON"/"Alarm is off") and the checking timer AlarmTimer
// are controls of frmMain.
#include <QString>

struct AlarmStateData
{
    QString lblalarmcount = QStringLiteral("0");       // checking timer tick counter
    QString lblALARM;      // latest refresh's alarm text, e-mail form
    QString lblSOUNDALARM; // the same messages for the sound window
};

AlarmStateData &AlarmState();
