/*
 * Counts the files in the stocks folder and ends the program, after telling the user, when there
 * are more than 50.
 */
#include "StockLimitPending.h"

#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/ProgramEnd.h"

#include <QDir>

namespace Pending {

void CheckStockLimit()
{
    const QDir dir(AppFolder::stocksFolder());
    // Hidden files count too, and a missing folder counts as zero, so it never ends the program.
    const qsizetype count = dir.exists() ? dir.entryList(QDir::Files | QDir::Hidden).size() : 0;
    if (count > 50) {
        MsgBox(QStringLiteral("You have more than 50 stock files in your stock folder. Stocks limitation "
                              "is 50. Please remove extra files and restart application"),
               MsgIcon::Information);
        EndProgram();
    }
}

} // namespace Pending
