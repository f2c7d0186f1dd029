/*
 * Keeps the one program-wide alarm switch; switchOn, switchOff and blink all go through set, the
 * only place the state changes.
 */
#include "AlarmSwitch.h"

QString AlarmSwitch::caption(bool on)
{
    return on ? QStringLiteral("Alarm is ON") : QStringLiteral("Alarm is off");
}

void AlarmSwitch::switchOn()
{
    set(true, m_look);
}

void AlarmSwitch::switchOff(Look look)
{
    set(false, look);
}

void AlarmSwitch::blink()
{
    set(m_on, m_look == Look::Lit ? Look::Rest : Look::Lit);
}

void AlarmSwitch::set(bool on, Look look)
{
    // A call that changes neither field emits nothing, so followers redraw only on a real change.
    if (on == m_on && look == m_look)
        return;
    m_on = on;
    m_look = look;
    emit changed();
}

AlarmSwitch &alarmSwitch()
{
    static AlarmSwitch instance;
    return instance;
}
