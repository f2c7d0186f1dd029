/*
 * Keeps the single set of e-alarm marks; record sets them by kind and always emits marked, while
 * clear resets them without a signal.
 */
#include "EAlarmMarks.h"

EAlarmMarks &EAlarmMarks::instance()
{
    static EAlarmMarks marks;
    return marks;
}

void EAlarmMarks::record(Mark mark, const QString &status)
{
    switch (mark) {
    case Mark::Sent:
        m_sent = true;
        // A successful send clears an earlier send error; a SendError leaves the sent mark as it
        // was.
        m_sendError = false;
        m_status = status;
        break;
    case Mark::SendError:
        m_sendError = true;
        m_status = status;
        break;
    case Mark::Disabled:
        m_disabled = true;
        break;
    }
    emit marked(mark);
}

void EAlarmMarks::clear()
{
    m_sent = m_sendError = m_disabled = false;
    m_status.clear();
}
