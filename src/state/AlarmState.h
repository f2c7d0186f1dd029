#pragma once
// The run-time alarm state of the main menu; never stored. The switch itself
// is AlarmSwitch; the checking timer checkingTimer is a control of MainMenuWindow.
#include <QString>
#include <QStringList>

struct AlarmStateData
{
    int checkTicks = 0;     // ticks of the checking timer since the last check
    QString alarmText;      // latest refresh's alarm text, e-mail form
    QString soundAlarmText; // the same messages for the sound window
};

AlarmStateData &AlarmState();

// The fired alarms of an alarm text (alarmText): each message after its
// "</p>" marker, without the marker and the line ends around it.
QStringList firedAlarms(const QString &alarmText);

// The alarm text as one line to read, the alarms apart by blanks.
QString alarmLine(const QString &alarmText);
