#include "TestSeams.h"

#include "quotes/QuoteRest.h"

#include "state/AlarmSwitch.h"
#include "state/EAlarmMarks.h"
#include "ui/Forms.h"
#include "util/AppFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

MsgAnswer ScriptedDialogs::msgBox(const QString &text, MsgIcon icon, MsgButtons buttons,
                                  const QString &title)
{
    messages.append({text, icon, buttons, title});
    // An OK-only box has one possible answer, so it consumes nothing from the answers queue.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    // Questions take the next queued answer, or Yes when the queue is empty.
    return answers.isEmpty() ? MsgAnswer::Yes : answers.dequeue();
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &, const QString &)
{
    prompts << prompt;
    // An empty queue answers an empty string, which the caller sees as a cancel.
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QString ScriptedDialogs::openFile(const QString &title, const QString &, const QString &startFolder)
{
    fileChooserTitles << title;
    fileChooserFolders << startFolder;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const auto &m : messages)
        t << m.text;
    return t;
}

void ScriptedDialogs::clear()
{
    // Only the records are cleared; answers still queued stay for later calls.
    messages.clear();
    prompts.clear();
    fileChooserTitles.clear();
}

bool ScriptedShell::open(const QString &target)
{
    opened << target;
    return true;
}

bool ScriptedShell::moveToTrash(const QString &path)
{
    if (refuseTrash)
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    QString dest = trashDir.path() + u'/' + info.fileName();
    // A name already in the trash gets a numbered suffix: "a.txt", then "a.txt.1", then "a.txt.2".
    for (int i = 1; QFileInfo::exists(dest); ++i)
        dest = trashDir.path() + u'/' + info.fileName() + u'.' + QString::number(i);
    if (!QFile::rename(path, dest))
        return false;
    // Only a successful move is recorded, under the original path.
    trashed << path;
    return true;
}

void RecordingProgramEnd::end()
{
    ++calls;
}

QString ScriptedHttp::get(const QString &url)
{
    // Every URL is recorded, even one with no body in the table; value() then answers an empty
    // string.
    requested << url;
    return bodies.value(url);
}

QString ScriptedHttp::probeHeaders(const QString &url)
{
    requested << url;
    return headers.value(url);
}

TestApp::TestApp()
{
    // The folder is set before anything reads it, so files the test writes land in the temporary
    // directory.
    AppFolder::setPath(dir.path());
    EAlarmMarks::instance().clear();
    setDialogs(&dialogs);
    setShell(&shell);
    setProgramEnd(&end);
    setAppClock(&clock);
    setHttpClient(&http);
    // Every run starts with the alarm off and no quote service resting.
    alarmSwitch().switchOff();
    QuoteRest::clear();
}

TestApp::~TestApp()
{
    Forms::unloadAll();
    setDialogs(nullptr);
    setShell(nullptr);
    setProgramEnd(nullptr);
    setAppClock(nullptr);
    setHttpClient(nullptr);
}

void TestApp::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    // Creates any missing parent folders; if the file cannot be opened, nothing is written and
    // nothing is reported.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TestApp::readFile(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}
