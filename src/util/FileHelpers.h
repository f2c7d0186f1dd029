#pragma once
// Questions to the file system and hand-overs to the desktop that every
// window uses. Paths use "/"; a pattern may carry * and ? in its last part.
#include <QString>
#include <QStringList>

// True when path names an existing folder (a trailing "/" changes nothing).
bool DirExists(const QString &path);

// True when anything matches path: a file, a folder, or a pattern such as
// "<folder>/*.*" that matches at least one entry of its folder. A path
// ending in "/" matches nothing.
bool FileExists(const QString &path);

// The number of files directly in folder (hidden ones included, sub-folders
// not); 0 when the folder is missing.
int CountStockFiles(const QString &folder);

// The names of the files directly in folder, in the order the file system
// lists them; empty when the folder is missing.
QStringList GetFolderFiles(const QString &folder);

// Moves the file, or every file matching the pattern, to the desktop's trash
// after asking the user once. Nothing matching: nothing is asked or moved.
void RecycleDelete(const QString &path);

// Moves one file to the desktop's trash: the trash of its volume, or the
// user's home trash ($XDG_DATA_HOME/Trash, made on first use). False when
// it could not be moved; the file then stays where it was.
bool moveToDesktopTrash(const QString &path);

// Opens a URL or a file with the desktop's default program; errors ignored.
void ShellOpen(const QString &target);

// Opens the help page at path (e.g. "/help/valquor/editstocks.htm") in the
// desktop's browser, from where AppFolder::helpUrl says. Every help icon
// and help menu entry goes through here.
void openHelpPage(const QString &path);
