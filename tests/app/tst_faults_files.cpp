// Saves the file system refuses, and names that try to leave their folder:
// the old file stays whole, the user hears of a failed save, and nothing is
// written outside the Stocks or Alarm folder.
#include "TestSeams.h"

#include "state/AppSettings.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "sound/SoundWindow.h"
#include "util/AppFolder.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Files may grow to `bytes` at most while it lives: a longer write fails as
// on a full disk. Works for root too, where permission bits stop nothing.
class FileSizeLimit
{
public:
    // Lowers only the soft limit and keeps the hard one, so the destructor can raise it back.
    // isSet() reports whether setrlimit succeeded.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // Restores the old limit and handler in reverse order of setting, so later writes in the
        // same process are not capped.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};


} // namespace

class TestFaultsFiles : public QObject
{
    Q_OBJECT
private slots:
    // AppSettings outlives each test function, so each test starts from default settings.
    void init() { AppSettings() = AppSettingsData(); }

    void stockSaveOnAFullDisk()
    {
        TestApp app;
        StockRecord r;
        r.StockName = QStringLiteral("ACME");
        r.Symbol = QStringLiteral("ACM");
        r.PricePaid = QStringLiteral("12");
        QVERIFY(StockFile::write(r));
        const QByteArray old = app.readFile("Stocks/ACME");

        StockEditor *w = Forms::stockEditor();
        w->show();
        w->setBuffer(r);
        w->pricePaidBox->setText(QStringLiteral("99"));
        {
            // The limit is in force only inside this block, so the save press is the only write
            // that meets it.
            FileSizeLimit full(64);
            QVERIFY(full.isSet());
            Press(w->saveButton);
        }
        QCOMPARE(app.readFile("Stocks/ACME"), old);
        // Only the old file is left: the save's temporary copy has been removed.
        QCOMPARE(filesUnder(app.folder()), QStringList{"Stocks/ACME"});
        QCOMPARE(app.dialogs.texts(), QStringList{"Valquor was unable to save the stock file."});
        QCOMPARE(app.dialogs.messages.first().icon, MsgIcon::Critical);

        // With room again the same save goes through.
        app.dialogs.clear();
        w->setBuffer(r);
        w->pricePaidBox->setText(QStringLiteral("99"));
        Press(w->saveButton);
        QVERIFY(app.dialogs.messages.isEmpty());
        // The price is stored as its own CR LF line, so finding "99" between line ends shows the
        // new value was written.
        QVERIFY(app.readFile("Stocks/ACME").contains("\r\n99\r\n"));
    }

    void settingsSaveOnAFullDisk()
    {
        TestApp app;
        app.writeFile("phone.wav", "RIFF");
        SoundWindow *player = Forms::sound();
        player->soundFileBox->setText(app.path("phone.wav"));
        Press(player->saveSettingsButton);
        const QByteArray old = app.readFile("alarmsettings.inf");
        // The existing file is larger than the limit, so a rewrite of similar size cannot fit into
        // 64 bytes.
        QVERIFY(old.size() > 64);

        player->volumeSlider->setValue(9);
        {
            FileSizeLimit full(64);
            QVERIFY(full.isSet());
            Press(player->saveSettingsButton);
        }
        QCOMPARE(app.readFile("alarmsettings.inf"), old);
        QCOMPARE(app.dialogs.texts().value(0), QStringLiteral("Valquor was unable to save your settings file."));
        // The settings in force stay what the file holds.
        QCOMPARE(AppSettings().volume, QStringLiteral("0"));
        // No file whose name holds a tilde, as a backup or temporary copy would, is left behind.
        QVERIFY(!filesUnder(app.folder()).join(u' ').contains(u'~'));
        QCOMPARE(filesUnder(app.folder()), (QStringList{"alarmsettings.inf", "phone.wav"}));
    }

    void hostileStockNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved"); // as a file of that name in Stocks
        QTest::newRow("non-ASCII") << QStringLiteral("Société Générale ü 株式") << true;
        QTest::newRow("leading dots") << QStringLiteral("..hidden") << true;
        // Longer than a file name may be: not saved, and the user is told.
        QTest::newRow("very long") << QString(300, u'n') << false;
        // Holds a path separator and runs to 401 characters in all.
        QTest::newRow("long with separator") << QString(200, u'.') + QStringLiteral("/") + QString(200, u'.') << false;
        QTest::newRow("parent of parent") << QStringLiteral("../../x") << false;
        QTest::newRow("absolute") << QStringLiteral("/tmp/valquor-escape") << false;
    }
    void hostileStockNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        w->show();
        StockRecord r;
        r.StockName = name;
        r.Symbol = QStringLiteral("X");
        r.PricePaid = QStringLiteral("5");
        w->setBuffer(r);
        Press(w->saveButton);
        const QStringList files = filesUnder(app.folder());
        for (const QString &f : files)
            QVERIFY2(f.startsWith(QStringLiteral("Stocks/")) && !f.mid(7).contains(u'/'), qPrintable(f));
        // Joining an empty list gives an empty string, so a refused name must leave no file at
        // all.
        QCOMPARE(files.join(u'|'), saved ? "Stocks/" + name : QString());
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/valquor-escape")));
        // Only the "very long" row is 300 characters, so only that row checks the failure message.
        if (name.size() == 300)
            QCOMPARE(app.dialogs.texts(), QStringList{"Valquor was unable to save the stock file."});
        if (saved) {
            StockRecord back;
            QVERIFY(StockFile::read(name, &back));
            QCOMPARE(back.Symbol, QStringLiteral("X"));
        }
    }

    void hostileRecipients_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("file"); // empty: refused
        QTest::newRow("non-ASCII") << QStringLiteral("jürgen@bücher.de") << QStringLiteral("jürgen@bücher.de.mail");
        QTest::newRow("slash") << QStringLiteral("a/b@example.org") << QString();
        QTest::newRow("parent of parent") << QStringLiteral("../../a@example.org") << QString();
        QTest::newRow("absolute") << QStringLiteral("/tmp/valquor-escape@example.org") << QString();
        QTest::newRow("very long") << QString(300, u'a') + QStringLiteral("@example.org") << QString();
    }
    void hostileRecipients()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, file);
        TestApp app;
        // The Alarm folder exists up front, so only the recipient's name decides whether a file
        // appears in it.
        QDir().mkpath(AppFolder::alarmFolder());
        EAlarmMessageWindow *mail = Forms::eAlarmMessage();
        mail->headerBoxes[0]->setText(recipient);
        mail->headerBoxes[2]->setText(QStringLiteral("Stock Change"));
        // Toolbar index 4 is the action that writes the message file into the Alarm folder, as the
        // expected listings show.
        mail->toolbarClicked(4);
        QCOMPARE(filesUnder(app.folder()), file.isEmpty() ? QStringList() : QStringList{"Alarm/" + file});
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/valquor-escape@example.org.mail")));
    }
};

QTEST_MAIN(TestFaultsFiles)
#include "tst_faults_files.moc"
