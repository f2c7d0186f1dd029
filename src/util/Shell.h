#pragma once
// Hands targets to the desktop: opening a URL or a file with its default
// program, and moving files to the desktop's trash.
#include <QString>

class Shell
{
public:
    virtual ~Shell() = default;
    // Opens a URL or a file with the desktop's default program.
    virtual bool open(const QString &target) = 0;
    // Moves one file to the trash, where the user can restore it.
    virtual bool moveToTrash(const QString &path) = 0;
};

Shell &shell();
void setShell(Shell *impl);
