#include "AlarmState.h"

AlarmStateData &AlarmState()
{
    static AlarmStateData state;
    return state;
}
