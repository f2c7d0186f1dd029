// MH.txt: the date of the last run, and the offer to reset the HIGHs after a
// gap of two days or more.
#include "TestSeams.h"

#include "state/LastRun.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "util/AppFolder.h"
#include "ui/Forms.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestLastRun : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestApp> app;
    const QDate today{2026, 12, 12};

    QString storedDate() const
    {
        // The date sits on the fifth CR LF line. value(4) gives an empty string when the record is
        // shorter.
        return QString::fromLocal8Bit(app->readFile(QStringLiteral("MH.txt"))).split(QStringLiteral("\r\n")).value(4);
    }
    void store(const QString &date) const
    {
        app->writeFile(QStringLiteral("MH.txt"),
                       QStringLiteral(" This is Valquor file\r\nline 2\r\nline 3\r\nline 4\r\n%1").arg(date).toLocal8Bit());
    }

private slots:
    void init() { app = std::make_unique<TestApp>(); }
    void cleanup()
    {
        app.reset();
        // dateReadsBack changes the process-wide default locale, so each test restores it
        // afterwards.
        QLocale::setDefault(QLocale::system());
    }

    void recordLayout()
    {
        QVERIFY(LastRun::write(today));
        // The four header lines end in CR LF. The date follows in the default locale's short
        // format with nothing after it.
        const QByteArray expected = QStringLiteral(" This is Valquor file\r\n"
                                                   "Modifying, deleting or removing this file will start program malfunctions\r\n"
                                                   "For more information about this program\r\n"
                                                   "Connect to internet site: %1\r\n%2")
                                        .arg(AppFolder::webHost(), QLocale().toString(today, QLocale::ShortFormat))
                                        .toLocal8Bit();
        QCOMPARE(app->readFile(QStringLiteral("MH.txt")), expected);
        // Written again over an old record.
        QVERIFY(LastRun::write(today.addDays(1)));
        QCOMPARE(storedDate(), LastRun::dateText(today.addDays(1)));
    }

    void activation_data()
    {
        QTest::addColumn<QString>("stored"); // "-" for no record
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("clears");
        // Builds the stored text for a date n days before today in the same form LastRun writes.
        const auto daysAgo = [this](int n) { return LastRun::dateText(today.addDays(-n)); };
        QTest::newRow("first run") << "-" << MsgAnswer::Yes << false << false;
        QTest::newRow("today") << daysAgo(0) << MsgAnswer::Yes << false << false;
        QTest::newRow("yesterday") << daysAgo(1) << MsgAnswer::Yes << false << false;
        QTest::newRow("two days ago, No") << daysAgo(2) << MsgAnswer::No << true << false;
        QTest::newRow("two days ago, Yes") << daysAgo(2) << MsgAnswer::Yes << true << true;
        QTest::newRow("last year, Yes") << daysAgo(400) << MsgAnswer::Yes << true << true;
        // Text that cannot be read as a date still brings up the question.
        QTest::newRow("unreadable date") << "sometime" << MsgAnswer::No << true << false;
    }
    void activation()
    {
        QFETCH(QString, stored);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, asks);
        QFETCH(bool, clears);
        // The "-" row writes nothing, so activation finds no MH.txt at all.
        if (stored != QLatin1String("-"))
            store(stored);
        StockRecord held;
        held.StockName = QStringLiteral("ACME");
        held.Symbol = QStringLiteral("ACME");
        held.PricePaid = QStringLiteral("10");
        held.MaxHigh = QStringLiteral("12.5");
        QVERIFY(StockFile::write(held));
        MainMenuWindow *m = Forms::mainMenu();
        StockEditor *editor = Forms::stockEditor();
        // Answering Yes to the reset question presses the editor's clear-all-highs button and then
        // its main-menu button, and these spies count those presses.
        QSignalSpy clearAll(editor->clearAllHighsButton, &QPushButton::clicked);
        QSignalSpy mainMenu(editor->mainMenuButton, &QPushButton::clicked);
        app->dialogs.answers.enqueue(answer);

        m->activated();

        QCOMPARE(app->dialogs.texts(), asks ? QStringList{LastRun::resetQuestion(stored)} : QStringList());
        if (asks) {
            QCOMPARE(app->dialogs.messages.first().text,
                     QStringLiteral("Last time you run Valquor was on %1. Your HIGH Numbers could be wrong. Do "
                                    "you want to set all stocks HIGH numbers to zero?")
                         .arg(stored));
            QCOMPARE(app->dialogs.messages.first().buttons, MsgButtons::YesNo);
        }
        QCOMPARE(clearAll.count(), clears ? 1 : 0);
        QCOMPARE(mainMenu.count(), clears ? 1 : 0);
        StockRecord after;
        QVERIFY(StockFile::read(QStringLiteral("ACME"), &after));
        // Clearing sets each stock's MaxHigh to "0" in its saved file.
        QCOMPARE(after.MaxHigh, clears ? QStringLiteral("0") : QStringLiteral("12.5"));
        if (stored == QLatin1String("-")) {
            // Without a record, activation does not create MH.txt.
            QVERIFY(!QFileInfo::exists(app->path(QStringLiteral("MH.txt"))));
        } else {
            // The record now holds today, so a second activation sees no gap and asks nothing.
            QCOMPARE(storedDate(), LastRun::dateText(today));
            // Later activations of the day ask nothing.
            app->dialogs.clear();
            m->activated();
            QVERIFY(app->dialogs.messages.isEmpty());
        }
    }

    // Short formats with two-digit years must not read back a century off.
    void dateReadsBack_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("en_US, M/d/yy") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("en_GB, dd/MM/yyyy") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("de_DE, dd.MM.yy") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("C") << QLocale::c();
    }
    void dateReadsBack()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        // The date some years ahead checks that a two-digit year is read against today rather than
        // against a fixed century.
        for (const QDate &d : {today, today.addDays(-1), today.addDays(-2), QDate(2031, 1, 5)}) {
            QCOMPARE(LastRun::parseDate(LastRun::dateText(d), today), d);
        }
        // One day of gap is not stale; two days are.
        QVERIFY(!LastRun::highsMayBeStale(LastRun::dateText(today.addDays(-1)), today));
        QVERIFY(LastRun::highsMayBeStale(LastRun::dateText(today.addDays(-2)), today));
    }

    void shortRecordAsks()
    {
        app->writeFile(QStringLiteral("MH.txt"), " This is Valquor file\r\n");
        // The line starts non-empty, so the test can see readDateLine overwrite it with the empty
        // fifth line.
        QString line = QStringLiteral("x");
        QVERIFY(LastRun::readDateLine(&line));
        QCOMPARE(line, QString());
        // A missing date counts as stale, so the question is asked.
        QVERIFY(LastRun::highsMayBeStale(line, today));
    }
};

QTEST_MAIN(TestLastRun)
#include "tst_lastrun.moc"
