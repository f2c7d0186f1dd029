/*
 * Holds one shared AlarmStateData and turns alarm text into separate messages.
 */
#include "AlarmState.h"

AlarmStateData &AlarmState()
{
    // Created on first call; every caller gets this same object.
    static AlarmStateData state;
    return state;
}

QStringList firedAlarms(const QString &alarmText)
{
    QStringList alarms;
    for (const QString &part : alarmText.split(QStringLiteral("</p>"))) {
        const QString message = part.trimmed();
        if (!message.isEmpty())
            alarms << message;
    }
    return alarms;
}

QString alarmLine(const QString &alarmText)
{
    QStringList lines = firedAlarms(alarmText);
    for (QString &line : lines)
        line = line.simplified();
    // E.g. "A  x</p> B" gives "A x     B".
    return lines.join(QStringLiteral("     "));
}
