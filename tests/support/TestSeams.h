#pragma once
// Scripted stand-ins for the platform seams. Each records what the program
// asked of it; dialogs answer from a queue the test prepares.
#include "FakeMediaGraph.h"
#include "util/Clock.h"
#include "util/Dialogs.h"
#include "util/HttpClient.h"
#include "util/ProgramEnd.h"
#include "util/Shell.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>

struct RecordedMessage
{
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
    QString title;
};

class ScriptedDialogs : public Dialogs
{
public:
    QList<RecordedMessage> messages;
    QQueue<MsgAnswer> answers;        // for Yes/No questions; default Yes
    QStringList prompts;
    QQueue<QString> inputAnswers;     // for inputBox; default: cancel ("")
    QStringList fileChooserTitles;
    QStringList fileChooserFolders;   // the folder each chooser opened in
    QQueue<QString> fileAnswers;      // for openFile; default: cancel ("")

    MsgAnswer msgBox(const QString &text, MsgIcon icon, MsgButtons buttons,
                     const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString openFile(const QString &title, const QString &filter, const QString &startFolder) override;

    // The texts of all messages shown so far.
    QStringList texts() const;
    void clear();
};

// Moves trashed files into a folder of its own, so a test can see them.
class ScriptedShell : public Shell
{
public:
    QStringList opened;
    QStringList trashed;      // original paths
    QTemporaryDir trashDir;
    bool refuseTrash = false;

    bool open(const QString &target) override;
    bool moveToTrash(const QString &path) override;
};

class RecordingProgramEnd : public ProgramEnd
{
public:
    int calls = 0;
    void end() override;
    bool ended() const override { return calls > 0; }
};

class FakeClock : public Clock
{
public:
    QDateTime current = QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0));
    QDateTime now() const override { return current; }
};

// Answers GETs from a table keyed by URL; unknown URLs answer empty text.
class ScriptedHttp : public HttpClient
{
public:
    QHash<QString, QString> bodies;
    QHash<QString, QString> headers;
    QStringList requested;
    QString get(const QString &url) override;
    QString probeHeaders(const QString &url) override;
};

// A fresh application folder in a temporary directory with every seam
// replaced by its scripted stand-in; restores nothing on purpose: each test
// function makes a new one (init()) and drops it (cleanup()).
class TestApp
{
public:
    TestApp();
    ~TestApp();
    QString folder() const { return dir.path(); }
    QString path(const QString &relative) const { return dir.path() + u'/' + relative; }
    // Writes a file of the application folder (bytes as given).
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScriptedShell shell;
    RecordingProgramEnd end;
    FakeClock clock;
    ScriptedHttp http;
    FakeMedia media; // the alarm player's graphs
};

// Runs fn and answers whether it ended the program.
template<class Fn>
bool endsProgram(Fn &&fn)
{
    const auto *recorder = dynamic_cast<const RecordingProgramEnd *>(&programEnd());
    const int before = recorder ? recorder->calls : 0;
    fn();
    return recorder && recorder->calls > before;
}

// Every file below folder (hidden ones too), as paths relative to it, sorted.
QStringList filesUnder(const QString &folder);
