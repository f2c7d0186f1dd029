/*
 * Asks the exit question; on Yes it records today as the last run if asked, runs the caller's
 * step, then ends the program.
 */
#include "ExitValquor.h"

#include "state/LastRun.h"
#include "util/Clock.h"
#include "util/Dialogs.h"
#include "util/ProgramEnd.h"

bool ExitValquor(ExitRecord record, const std::function<void()> &beforeEnd)
{
    if (MsgBox(QStringLiteral("Exit Valquor?"), MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    if (record == ExitRecord::Write)
        LastRun::write(appClock().today());
    if (beforeEnd)
        beforeEnd();
    EndProgram();
    return true;
}
