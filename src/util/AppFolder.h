#pragma once
// The application folder holds every file of the program: the stock files
// (Stocks/), the e-alarms (Alarm/), the settings and the last-run record.
#include <QString>

namespace AppFolder {

// The folder that holds the executable when it is writable (a portable
// install), otherwise the per-user data folder; an installed program (its
// <prefix>/share/valquor beside <prefix>/bin) always takes the per-user data
// folder. Without a trailing "/".
QString path();
// Creates the per-user folder and gives it the default alarm sound from the
// install's share folder when it has none. False when it cannot be created.
bool prepareUserFolder(const QString &folder, const QString &shareFolder);
// Fixes the folder (tests and the demo use a folder of their own).
void setPath(const QString &folder);

// A path inside the application folder, e.g. file("alarmsettings.inf").
QString file(const QString &name);
QString stocksFolder(); // <app>/Stocks
QString alarmFolder();  // <app>/Alarm

// Hosts of the quote service and the maker's web site, each "host" or
// "host:port". Built-in defaults, overridden by section [hosts] of
// services.inf in the application folder (keys QuoteHost, WebHost).
QString quoteHost();
QString webHost();

// "http://" + the web host + path, e.g. webUrl("/help/valquor/").
QString webUrl(const QString &path);

// True when services.inf names a WebHost. No web host is asked anything
// the user did not choose: without one there is no update check and help
// opens from the pages that ship with the program.
bool webHostChosen();
// The web pages that ship with the program: <prefix>/share/valquor/www of
// an installed program, the www folder beside the executable of a portable
// copy.
QString shippedWebFolder();
// Where the help page at path (e.g. "/help/valquor/editstocks.htm") opens:
// on the chosen web host, otherwise the shipped copy as a file URL (a
// folder path opens its index.htm).
QString helpUrl(const QString &path);

// True when name can stand as a file name directly inside a folder: not
// empty, not "." or "..", none of refusedNameCharacters() and no NUL.
bool isPlainFileName(const QString &name);
// The characters a plain file name cannot hold that a user can type: the
// path separators and the wildcards.
QString refusedNameCharacters();

} // namespace AppFolder
