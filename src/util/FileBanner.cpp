/*
 * Builds the fixed header lines for the program's files; only the last varies, ending in
 * AppFolder's web host.
 */
#include "FileBanner.h"

#include "AppFolder.h"

QStringList fileBanner()
{
    return {QStringLiteral(" This is Valquor file"),
            QStringLiteral("Modifying, deleting or removing this file will start program malfunctions"),
            QStringLiteral("For more information about this program"),
            QStringLiteral("Connect to internet site: ") + AppFolder::webHost()};
}
