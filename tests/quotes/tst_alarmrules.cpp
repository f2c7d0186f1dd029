/*
 * Table-driven checks of the AlarmRules free functions. Each data function lists the last trade, a
 * base price and a threshold as text, together with the expected Outcome. The matching test picks
 * the decrease or the increase rule from a bool column and compares the Result. The dollar rules
 * also check the computed limit text, the percent rules only the outcome, and the messages test
 * pins the four alarm texts exactly. No QApplication is built, because only plain functions are
 * called.
 */
#include "quotes/AlarmRules.h"

#include <QtTest>

using namespace AlarmRules;
// Registers Outcome as a metatype so it can be a QTest column type and a QFETCH target; without
// this, addColumn<Outcome> does not compile.
Q_DECLARE_METATYPE(AlarmRules::Outcome)

class TestAlarmRules : public QObject
{
    Q_OBJECT
private slots:
    void dollar_data()
    {
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("limit");
        // For the decrease rule the limit is paid minus threshold (10 - 2 = 8), and the alarm
        // fires when the last trade is at or below it: 8.00 fires and 8.01 stays quiet.
        QTest::newRow("8.00 against 10-2 fires") << true << "8.00" << "10" << "2" << Outcome::Fired << "8";
        QTest::newRow("8.01 against 10-2 quiet") << true << "8.01" << "10" << "2" << Outcome::Quiet << "8";
        // The limit text keeps its fraction: 10 - 2.5 gives 7.5, and a last trade of 9 lies above
        // it, so the row is quiet.
        QTest::newRow("limit 7.5") << true << "9" << "10" << "2.5" << Outcome::Quiet << "7.5";
        QTest::newRow("threshold 0 at price fires") << true << "10.00" << "10" << "0" << Outcome::Fired << "10";
        // A last trade of 0.00 still reads as a number, and 0 is at or below 5 - 1 = 4, so the
        // alarm fires.
        QTest::newRow("no network: 0.00 fires") << true << "0.00" << "5" << "1" << Outcome::Fired << "4";
        // Any price that does not read as a number, whether the last trade or the price paid,
        // gives Unreadable; its limit stays empty and is not compared.
        QTest::newRow("N/A last trade") << true << "N/A" << "10" << "2" << Outcome::Unreadable << "";
        QTest::newRow("damaged price") << true << "8" << "1o" << "2" << Outcome::Unreadable << "";
        // For the increase rule the limit is paid plus threshold, and it fires at or above: 12
        // against 12 + 0 fires, while 12.99 against 10 + 3 = 13 is quiet.
        QTest::newRow("increase 0 above 12") << false << "12" << "12" << "0" << Outcome::Fired << "12";
        QTest::newRow("increase below limit") << false << "12.99" << "10" << "3" << Outcome::Quiet << "13";
        // The limit text reads 0.3, yet a last trade of 0.3 is quiet, where 12 against 12 + 0
        // fired; the comparison therefore does not use the printed limit text.
        QTest::newRow("increase float sum") << false << "0.3" << "0.1" << "0.2" << Outcome::Quiet << "0.3";
    }
    // Calls dollarDecrease or dollarIncrease according to the row's flag. The limit is compared
    // only for readable outcomes, because Unreadable rows carry an empty limit.
    void dollar()
    {
        QFETCH(bool, decrease);
        QFETCH(QString, last);
        QFETCH(QString, paid);
        QFETCH(QString, threshold);
        QFETCH(Outcome, outcome);
        QFETCH(QString, limit);
        const Result r = decrease ? dollarDecrease(last, paid, threshold)
                                  : dollarIncrease(last, paid, threshold);
        QCOMPARE(r.outcome, outcome);
        if (outcome != Outcome::Unreadable)
            QCOMPARE(r.limit, limit);
    }

    void percent_data()
    {
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("base"); // HIGH or price paid
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<Outcome>("outcome");
        // The decrease percentage is the fall from HIGH: (20 - 17) / 20 = 15 %. It fires when this
        // is at least the threshold, so asking for 15.0001 stays quiet.
        QTest::newRow("HIGH 20 last 17 at 15") << true << "17" << "20" << "15" << Outcome::Fired;
        QTest::newRow("HIGH 20 last 17 at 15.0001") << true << "17" << "20" << "15.0001" << Outcome::Quiet;
        // The threshold is rounded to four decimals first: 15.00004 becomes 15.0000 and fires.
        QTest::newRow("threshold rounds to 15") << true << "17" << "20" << "15.00004" << Outcome::Fired;
        // Ties round to even: 15.00005 becomes 15.0000 and fires, while 15.00015 becomes 15.0002
        // and stays quiet.
        QTest::newRow("threshold tie rounds to even 15.0000") << true << "17" << "20" << "15.00005" << Outcome::Fired;
        QTest::newRow("threshold tie rounds to even 15.0002") << true << "17" << "20" << "15.00015" << Outcome::Quiet;
        // A last trade equal to HIGH is a 0 % fall and meets a threshold of 0. A last trade above
        // HIGH is a negative fall and stays quiet.
        QTest::newRow("threshold 0 at HIGH") << true << "20" << "20" << "0" << Outcome::Fired;
        QTest::newRow("above HIGH") << true << "20.01" << "20" << "0" << Outcome::Quiet;
        // A HIGH of 0 would divide by zero, and a HIGH that does not read as a number cannot be
        // used; both give Unreadable.
        QTest::newRow("HIGH 0 divides by zero") << true << "0" << "0" << "0" << Outcome::Unreadable;
        QTest::newRow("HIGH N/A") << true << "17" << "N/A" << "1" << Outcome::Unreadable;
        // The increase percentage is (12.5 - 10) / 10 = 25 % and fires at 25. A last trade of
        // 12.49 gives 24.9 % and is quiet.
        QTest::newRow("paid 10 last 12.5 at 25") << false << "12.5" << "10" << "25" << Outcome::Fired;
        QTest::newRow("paid 10 last 12.49 at 25") << false << "12.49" << "10" << "25" << Outcome::Quiet;
        // 1/3 % = 0.333333.. rounds to 0.3333
        QTest::newRow("P rounded down to 0.3333") << false << "3.01" << "3" << "0.3333" << Outcome::Fired;
        // The rounded percentage 0.3333 is below a threshold of 0.3334, so the row is quiet.
        QTest::newRow("P rounded 0.3333 < 0.3334") << false << "3.01" << "3" << "0.3334" << Outcome::Quiet;
        // difference 0.00005 rounds to 0.0000 (tie, even), so P = 0
        QTest::newRow("difference tie to even") << false << "1.00005" << "1" << "0.0001" << Outcome::Quiet;
        // difference 0.00015 rounds to 0.0002 (tie, even): P = 0.02
        QTest::newRow("difference tie up to even") << false << "1.00015" << "1" << "0.02" << Outcome::Fired;
        // A paid price of 0 is the increase side's division by zero and gives Unreadable.
        QTest::newRow("paid 0") << false << "5" << "0" << "1" << Outcome::Unreadable;
        // Thirty decimals against a nine-digit price: too long to compute
        // exactly; once it wrapped round and fired at 2 %.
        QTest::newRow("too long to compute")
            << false << ".000000000000000000000000000001" << "999999999" << "2" << Outcome::Unreadable;
        // Long inputs made only of trailing zeros are not refused as too long: they read as 17
        // against 20, a 15 % fall, and fire.
        QTest::newRow("trailing zeros do not count")
            << true << "17.000000000000000000000000000" << "20.00000000000000000000000000" << "15" << Outcome::Fired;
    }
    // The percent rules are checked on their outcome alone; the limit field of the Result is not
    // read here.
    void percent()
    {
        QFETCH(bool, decrease);
        QFETCH(QString, last);
        QFETCH(QString, base);
        QFETCH(QString, threshold);
        QFETCH(Outcome, outcome);
        const Result r = decrease ? percentDecrease(last, base, threshold)
                                  : percentIncrease(last, base, threshold);
        QCOMPARE(r.outcome, outcome);
    }

    // The texts are compared character for character, spacing included. Alarm numbers go percent
    // decrease 1, percent increase 2, dollar decrease 3 and dollar increase 4. The percent
    // messages take the base as their last argument and print it after the threshold.
    void messages()
    {
        QCOMPARE(messageDollarDecrease("ACME", "8.00", "8"),
                 QStringLiteral("ALARM 3: Stock ACME last trade ($ 8.00 ) is same or less then $8"));
        QCOMPARE(messageDollarIncrease("ACME", "13", "12.5"),
                 QStringLiteral("ALARM 4: Stock ACME last trade ($ 13 ) is same or more then $12.5"));
        QCOMPARE(messagePercentDecrease("ACME", "17", "15", "20"),
                 QStringLiteral("ALARM 1: Stock ACME last trade ($ 17 ) decrees same or more then 15 % from it's HIGH ($ 20)"));
        QCOMPARE(messagePercentIncrease("ACME", "12.5", "25", "10"),
                 QStringLiteral("ALARM 2: Stock ACME last trade ($ 12.5 ) increased same or more then 25 % from the price you paid ($10)"));
    }
};

// Runs the tests without creating an application object, which is enough because no widget or
// event loop is used.
QTEST_APPLESS_MAIN(TestAlarmRules)
#include "tst_alarmrules.moc"
