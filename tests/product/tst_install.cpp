// The installed program: `cmake --install` into a throwaway prefix puts every
// file in its standard place, and the installed program keeps its files in
// the per-user data folder, which it stocks with the default alarm sound.
#include "util/AppFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_prefix;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_prefix = m_tmp.filePath("prefix");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start("cmake", {"--install", VALQUOR_BINARY_DIR, "--prefix", m_prefix});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
    }

    void everyFileInItsPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source"); // same bytes as this file of the tree, if any
        QTest::newRow("program") << "bin/valquor" << "";
        // The demo service is no command of its own: off the PATH.
        QTest::newRow("demo service") << "lib/valquor/valquor-quoted" << "";
        QTest::newRow("copyright") << "share/doc/valquor/copyright" << "packaging/copyright";
        QTest::newRow("changelog") << "share/doc/valquor/changelog.gz" << "";
        QTest::newRow("manual page") << "share/man/man1/valquor.1.gz" << "";
        QTest::newRow("alarm sound") << "share/valquor/phone.wav" << "resources/phone.wav";
        QTest::newRow("desktop entry") << "share/applications/valquor.desktop" << "resources/valquor.desktop";
        QTest::newRow("icon 48") << "share/icons/hicolor/48x48/apps/valquor.png" << "resources/valquor-48.png";
        QTest::newRow("icon 256") << "share/icons/hicolor/256x256/apps/valquor.png" << "resources/valquor-256.png";
        QTest::newRow("home page") << "share/valquor/www/valquor.htm" << "www/valquor.htm";
        QTest::newRow("version marker")
            << "share/valquor/www/download/currentversion/valquor/" VALQUOR_VERSION
            << "www/download/currentversion/valquor/" VALQUOR_VERSION;
        for (const QString &page : QDir(VALQUOR_SOURCE_DIR "/www/help/valquor").entryList(QDir::Files))
            QTest::newRow(qPrintable("help " + page)) << "share/valquor/www/help/valquor/" + page
                                                      << "www/help/valquor/" + page;
    }
    void everyFileInItsPlace()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        const QFileInfo info(m_prefix + u'/' + file);
        QVERIFY2(info.isFile(), qPrintable(file));
        QVERIFY(info.size() > 0);
        if (file.startsWith("bin/") || file.startsWith("lib/"))
            QVERIFY(info.isExecutable());
        if (!source.isEmpty())
            QCOMPARE(bytes(info.filePath()), bytes(VALQUOR_SOURCE_DIR "/" + source));
    }

    void compressedDocumentsReadBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("start");   // how the first line starts
        QTest::addColumn<QString>("version"); // where it names the version being installed
        QTest::newRow("changelog") << "share/doc/valquor/changelog.gz" << "packaging/changelog"
                                   << "valquor (" << "valquor (" VALQUOR_VERSION ") ";
        QTest::newRow("manual page") << "share/man/man1/valquor.1.gz" << "packaging/valquor.1"
                                     << ".TH VALQUOR 1 " << "\"Valquor " VALQUOR_VERSION "\"";
    }
    void compressedDocumentsReadBack()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, start);
        QFETCH(QString, version);
        QProcess gunzip;
        gunzip.start("gzip", {"-dc", m_prefix + u'/' + file});
        QVERIFY(gunzip.waitForFinished(10000));
        QCOMPARE(gunzip.exitCode(), 0);
        const QByteArray text = gunzip.readAllStandardOutput();
        QCOMPARE(text, bytes(VALQUOR_SOURCE_DIR "/" + source));
        const QString first = QString::fromUtf8(text.left(text.indexOf('\n')));
        QVERIFY2(first.startsWith(start) && first.contains(version), qPrintable(first));
        // No time stamp or file name in the header: the same bytes on every build.
        const QByteArray gz = bytes(m_prefix + u'/' + file);
        QVERIFY(gz.size() > 10);
        QCOMPARE(gz.mid(4, 4), QByteArray(4, '\0'));
        QCOMPARE(quint8(gz.at(3)) & 0x08, 0); // FNAME flag
    }

    void desktopEntryStartsTheProgram()
    {
        const QString entry = QString::fromUtf8(bytes(m_prefix + "/share/applications/valquor.desktop"));
        for (const char *line : {"[Desktop Entry]", "Type=Application", "Exec=valquor", "Icon=valquor"})
            QVERIFY2(entry.split(u'\n').contains(QString::fromLatin1(line)), line);
    }

    void userFolderIsMadeAndGetsTheSound()
    {
        const QString folder = m_tmp.filePath("user/deep/Valquor");
        const QString share = m_prefix + "/share/valquor";
        QVERIFY(AppFolder::prepareUserFolder(folder, share));
        QCOMPARE(bytes(folder + "/phone.wav"), bytes(share + "/phone.wav"));
        // The user's own sound under that name stays.
        QFile own(folder + "/phone.wav");
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("mine");
        own.close();
        QVERIFY(AppFolder::prepareUserFolder(folder, share));
        QCOMPARE(bytes(folder + "/phone.wav"), QByteArray("mine"));
        // A folder that cannot be made is said so.
        QVERIFY(!AppFolder::prepareUserFolder(folder + "/phone.wav/x", share));
    }

    void installedProgramKeepsItsFilesPerUser()
    {
        // Even where it could write beside the executable (root), the
        // installed program keeps its files in the per-user data folder.
        const QString data = m_tmp.filePath("xdg-data");
        const QString folder = data + "/Valquor/Valquor";
        // No network is asked for: without stocks the start-up refresh
        // fetches nothing, and the update check waits for AGREE.
        QVERIFY(!QFileInfo::exists(data));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", m_tmp.filePath("home"));
        env.insert("XDG_DATA_HOME", data);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(m_prefix + "/bin/valquor", {});
        QVERIFY(program.waitForStarted(10000));
        // The start-up refresh makes the Stocks folder in the application folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder + "/Stocks").isDir(), 30000);
        QCOMPARE(bytes(folder + "/phone.wav"), bytes(m_prefix + "/share/valquor/phone.wav"));
        QCOMPARE(program.state(), QProcess::Running);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(QDir(m_prefix + "/bin").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"valquor"}));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
