/*
 * Checks the file helpers against a throwaway folder tree that makeFixture builds fresh for each
 * test. The areas covered are folder and file existence (including wildcards in the last path
 * part), folder listing and counting, deleting to the trash after a yes/no question, the real
 * desktop trash, and handing a target to the shell. TestApp supplies the temporary folder and
 * records dialog messages, queued answers, trashed paths and opened targets, so each test reads
 * back what the helpers asked and did instead of touching the desktop. Every test creates its own
 * TestApp, so nothing carries over between rows.
 */
#include "TestSeams.h"

#include "util/FileHelpers.h"

#include <QDir>
#include <QUrl>
#include <QtTest>

// Fixture in every test: folder "f" with files a.txt, b.dat, noext, .hidden
// and the sub-folder "sub" (holding inner.txt); folder "empty"; file "plain".
class TestFileHelpers : public QObject
{
    Q_OBJECT

    void makeFixture(TestApp &app)
    {
        for (const char *name : {"f/a.txt", "f/b.dat", "f/noext", "f/.hidden", "f/sub/inner.txt", "plain"})
            app.writeFile(QString::fromLatin1(name), "x");
        QDir().mkpath(app.path("empty"));
    }

private slots:
    // A trailing slash still names a folder here, while a plain file and a missing name do not; in
    // the fileExists rows the slash does make a difference.
    void dirExists_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("exists");
        QTest::newRow("folder") << "f" << true;
        QTest::newRow("trailing slash") << "f/" << true;
        QTest::newRow("empty folder") << "empty" << true;
        QTest::newRow("file") << "plain" << false;
        QTest::newRow("missing") << "nothing" << false;
    }
    void dirExists()
    {
        QFETCH(QString, relative);
        QFETCH(bool, exists);
        TestApp app;
        makeFixture(app);
        QCOMPARE(DirExists(app.path(relative)), exists);
        // Besides the row's own path, every row also checks that an empty path is never taken for
        // an existing folder.
        QVERIFY(!DirExists(QString()));
    }

    void fileExists_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("exists");
        QTest::newRow("file") << "plain" << true;
        QTest::newRow("folder") << "f" << true;
        QTest::newRow("folder with a trailing slash") << "f/" << false;
        QTest::newRow("missing") << "nothing" << false;
        QTest::newRow("*.* in a folder with files") << "f/*.*" << true;
        QTest::newRow("*.* in an empty folder") << "empty/*.*" << false;
        QTest::newRow("*.* in a missing folder") << "nothing/*.*" << false;
        QTest::newRow("star suffix") << "f/*.dat" << true;
        QTest::newRow("question marks") << "f/?.txt" << true;
        // "?" stands for exactly one character: "?.txt" matches a.txt, but "?a.txt" needs a
        // character before the "a" of a.txt and finds none, so nothing matches.
        QTest::newRow("question mark needs a character") << "f/?a.txt" << false;
        QTest::newRow("no match") << "f/*.mp3" << false;
        QTest::newRow("wildcard in the folder part") << "*/a.txt" << false;
    }
    void fileExists()
    {
        QFETCH(QString, relative);
        QFETCH(bool, exists);
        TestApp app;
        makeFixture(app);
        QCOMPARE(FileExists(app.path(relative)), exists);
    }

    void applicationFolderAndEmptyPath()
    {
        TestApp app;
        // The application folder counts as existing through FileExists, in line with the folder
        // row above.
        QVERIFY(FileExists(app.folder()));
        QVERIFY(!FileExists(QString()));
    }

    void listingAndCounting()
    {
        TestApp app;
        makeFixture(app);
        // Names come back without their folder and in no promised order, hence the sort; the dot
        // file .hidden is listed, the sub-folder sub is not.
        QStringList names = GetFolderFiles(app.path("f"));
        names.sort();
        QCOMPARE(names, (QStringList{".hidden", "a.txt", "b.dat", "noext"}));
        QCOMPARE(CountStockFiles(app.path("f")), 4);
        QCOMPARE(GetFolderFiles(app.path("empty")), QStringList());
        // A missing folder yields an empty list and a count of zero rather than an error, and so
        // does a plain file given as the folder.
        QCOMPARE(GetFolderFiles(app.path("nothing")), QStringList());
        QCOMPARE(CountStockFiles(app.path("nothing")), 0);
        QCOMPARE(CountStockFiles(app.path("plain")), 0);
    }

    // Each row queues one answer and states which names under f/ must end up trashed and how many
    // questions were asked. A pattern asks one question for all its matches, and nothing to delete
    // means no question at all, so the queued answer goes unused.
    void recycleDelete_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QStringList>("trashed"); // relative to f/
        QTest::addColumn<int>("questions");
        QTest::newRow("one file") << "f/a.txt" << MsgAnswer::Yes << QStringList{"a.txt"} << 1;
        QTest::newRow("one file refused") << "f/a.txt" << MsgAnswer::No << QStringList() << 1;
        QTest::newRow("pattern: files only, sub-folder stays")
            << "f/*.*" << MsgAnswer::Yes << QStringList{".hidden", "a.txt", "b.dat", "noext"} << 1;
        QTest::newRow("pattern refused") << "f/*.*" << MsgAnswer::No << QStringList() << 1;
        QTest::newRow("pattern matching nothing") << "f/*.mp3" << MsgAnswer::Yes << QStringList() << 0;
        QTest::newRow("missing file") << "f/gone" << MsgAnswer::Yes << QStringList() << 0;
    }
    void recycleDelete()
    {
        QFETCH(QString, relative);
        QFETCH(MsgAnswer, answer);
        QFETCH(QStringList, trashed);
        QFETCH(int, questions);
        TestApp app;
        makeFixture(app);
        // The answer is queued before the call so that the dialog seam can hand it to the first
        // question RecycleDelete asks.
        app.dialogs.answers.enqueue(answer);
        RecycleDelete(app.path(relative));
        QCOMPARE(app.dialogs.messages.size(), questions);
        if (questions)
            QCOMPARE(app.dialogs.messages.first().buttons, MsgButtons::YesNo);
        QStringList got;
        for (const QString &p : app.shell.trashed)
            got << p.mid(app.path("f/").size());
        got.sort();
        QCOMPARE(got, trashed);
        for (const QString &name : trashed)
            QVERIFY(!QFileInfo::exists(app.path("f/" + name)));
        QVERIFY(QFileInfo::exists(app.path("f/sub/inner.txt")));
    }

    // The real trash, with no data folder yet: the file lands in the home
    // trash where the desktop looks for it, never in the current folder.
    void trashWithoutADataFolder()
    {
        TestApp app;
        makeFixture(app);
        const QString dataHome = app.path("home/.local/share");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        // Pointing XDG_DATA_HOME into the fixture keeps the test out of the user's own trash and
        // fixes where the Trash folder must appear.
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        const QString oldCurrent = QDir::currentPath();
        QDir().mkpath(app.path("cwd"));
        // Running from an empty current folder lets the test prove that nothing is written
        // relative to it.
        QDir::setCurrent(app.path("cwd"));

        const bool moved = moveToDesktopTrash(app.path("f/a.txt"));

        // Environment and current folder are restored before any check, because a failing QVERIFY
        // returns at once and would leave them changed for later tests.
        QDir::setCurrent(oldCurrent);
        qputenv("XDG_DATA_HOME", oldData);
        QVERIFY(moved);
        QVERIFY(!QFileInfo::exists(app.path("f/a.txt")));
        QCOMPARE(QDir(app.path("cwd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(QFileInfo::exists(dataHome + "/Trash/files/a.txt"));
        QFile info(dataHome + "/Trash/info/a.txt.trashinfo");
        QVERIFY(info.open(QIODevice::ReadOnly));
        // The .trashinfo file must record the original absolute path, percent-encoded with its
        // slashes kept.
        QVERIFY(info.readAll().contains("Path=" + QUrl::toPercentEncoding(app.path("f/a.txt"), "/")));
        // The Trash folder, created by the call since none existed, must have none of the
        // permission bits selected by the mask.
        QCOMPARE(QFile::permissions(dataHome + "/Trash") & 0x0077, QFileDevice::Permissions());
    }

    void shellOpenHandsTheTargetOver()
    {
        TestApp app;
        ShellOpen(QStringLiteral("http://www.valquor.com/help/valquor/"));
        // The shell seam records the target instead of launching anything, and it must receive the
        // string unchanged.
        QCOMPARE(app.shell.opened, QStringList{"http://www.valquor.com/help/valquor/"});
    }
};

QTEST_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
