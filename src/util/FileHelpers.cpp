#include "FileHelpers.h"

#include "AppFolder.h"
#include "Dialogs.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr QDir::Filters kFiles = QDir::Files | QDir::Hidden | QDir::System;
constexpr QDir::Filters kEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool isPattern(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

// Wildcard match as the desktop's file search does it: * any run, ? one
// character, everything else literal; "*.*" also matches names without a dot.
bool matches(QStringView pattern, QStringView name)
{
    if (pattern == u"*.*")
        return true;
    qsizetype p = 0, n = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// The entries path stands for: itself when it exists, or the entries of its
// folder that match its last part when that is a pattern (files only when
// onlyFiles). Wildcards before the last part match nothing.
QStringList matchingPaths(const QString &path, bool onlyFiles)
{
    if (path.isEmpty())
        return {};
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    const QString pattern = path.mid(slash + 1);
    if (isPattern(folder))
        return {};
    if (!isPattern(pattern)) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink() ? QStringList{path} : QStringList{};
    }
    QStringList found;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString &name : dir.entryList(onlyFiles ? kFiles : kEntries, QDir::Unsorted)) {
        if (matches(pattern, name))
            found << folder + name;
    }
    return found;
}

} // namespace

bool DirExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileExists(const QString &path)
{
    // The desktop's file search finds nothing for a path ending in a
    // separator, even when it names a folder.
    if (path.endsWith(u'/'))
        return false;
    return !matchingPaths(path, false).isEmpty();
}

int CountStockFiles(const QString &folder)
{
    return int(GetFolderFiles(folder).size());
}

QStringList GetFolderFiles(const QString &folder)
{
    if (!DirExists(folder))
        return {};
    return QDir(folder).entryList(kFiles, QDir::Unsorted);
}

void RecycleDelete(const QString &path)
{
    const QStringList targets = matchingPaths(path, isPattern(QFileInfo(path).fileName()));
    if (targets.isEmpty())
        return;
    // The desktop's trash asks nothing of its own: ask as a recycle bin would.
    const bool one = targets.size() == 1;
    const QString question =
        one ? QStringLiteral("Are you sure you want to move '%1' to the trash?")
                  .arg(QFileInfo(targets.first()).fileName())
            : QStringLiteral("Are you sure you want to move these %1 items to the trash?")
                  .arg(targets.size());
    if (MsgBox(question, MsgIcon::Exclamation, MsgButtons::YesNo,
               one ? QStringLiteral("Delete File") : QStringLiteral("Delete Multiple Items"))
        != MsgAnswer::Yes)
        return;
    for (const QString &target : targets)
        shell().moveToTrash(target);
}

bool moveToDesktopTrash(const QString &path)
{
    // Qt finds no home trash when the data folder itself is missing, and
    // then puts files/ and info/ into the current folder. Make the home
    // trash first; without it nothing is moved.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        return false;
    const QString trash = dataHome + QStringLiteral("/Trash");
    for (const QString &folder : {dataHome, trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QFile::moveToTrash(path);
}

void ShellOpen(const QString &target)
{
    shell().open(target);
}

void openHelpPage(const QString &path)
{
    ShellOpen(AppFolder::helpUrl(path));
}
