// One refresh's evaluation of its stocks, without windows or network: the
// row's cells, the HIGH rule, the alarms with their messages, the counters
// and what the two indicators say.
#include "quotes/RowEvaluation.h"
#include "quotes/StockQuote.h"

#include <QLocale>
#include <QTest>

// Registers HighSave as a metatype so the data-driven test can carry it in a column.
Q_DECLARE_METATYPE(RowEvaluation::HighSave)

namespace {

using HighSave = RowEvaluation::HighSave;

// A quote as the service's answer line leaves it; a null answer is a quote
// that never came.
StockQuote quoteOf(const QString &answer)
{
    StockQuote q;
    if (!answer.isNull())
        q.ParseAnswer(answer);
    return q;
}

QString answer(const QString &last, const QString &dayHigh)
{
    // The CSV answer holds symbol, last, date, time, change, percent, open, day high, low, two
    // more prices and volume. In the row, 7.95 and 8.05 become cells 6 and 7.
    return QStringLiteral("\"ACME\",%1,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,%2,7.90,7.95,8.05,1234567\r\n")
        .arg(last, dayHigh);
}

// "OFF" leaves the alarm unarmed; anything else arms it with that amount.
StockRecord stockOf(const QString &paid, const QString &high, const QStringList &alarms)
{
    StockRecord s;
    s.StockName = QStringLiteral("ACME");
    s.Symbol = QStringLiteral("ACME");
    s.PricePaid = paid;
    s.MaxHigh = high;
    // The two arrays run in parallel in the order $ Decrease, $ Increase, % Decrease, % Increase.
    // A list shorter than four yields an empty string, which is not "OFF", so that alarm is armed
    // with an empty amount.
    QString *amounts[] = {&s.DollarDecrease, &s.DollarIncrease, &s.PercentDecrease, &s.PercentIncrease};
    int *armed[] = {&s.DollarDecreaseOn, &s.DollarIncreaseOn, &s.PercentDecreaseOn, &s.PercentIncreaseOn};
    for (int i = 0; i < 4; ++i) {
        if (alarms.value(i) != u"OFF") {
            *amounts[i] = alarms.value(i);
            *armed[i] = 1;
        }
    }
    return s;
}

// All four alarms unarmed.
const QStringList kNoAlarms{"OFF", "OFF", "OFF", "OFF"};

} // namespace

class TestRowEvaluation : public QObject
{
    Q_OBJECT
private slots:
    void cellsOfARow()
    {
        StockRecord s = stockOf("10", "9.80", {"2", "OFF", "15", "OFF"});
        s.DollarIncrease = QStringLiteral("1");
        // Only an armed flag of 1 puts the amount in the cell. With 2, column 15 still reads "OFF"
        // although the amount is 1.
        s.DollarIncreaseOn = 2; // greyed: not armed
        RowEvaluation walk;
        const RowEvaluation::Row r = walk.evaluate(s, quoteOf(answer("8.00", "10.20")));
        // The volume is formatted through the default locale, so this test passes whatever locale
        // the system has.
        const QStringList expected{"ACME", "8.00", "12/11/2026", "4:00pm", "-0.50", "-5.88%", "7.95", "8.05",
                                   "8.40", "10.20", "7.90", QLocale().toString(1234567), "10", "10.20",
                                   "2", "OFF", "15", "OFF"};
        QCOMPARE(r.cells, expected);
    }

    void highRuleAndAlarms_data()
    {
        QTest::addColumn<QString>("answer"); // null: no answer
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("storedHigh");
        QTest::addColumn<QStringList>("alarms"); // $ Decrease, $ Increase, % Decrease, % Increase
        QTest::addColumn<QString>("high");
        QTest::addColumn<HighSave>("save");
        QTest::addColumn<QStringList>("fired"); // messages, in firing order
        QTest::addColumn<QList<int>>("columns");

        // A stored HIGH of 9.80 is below the day high of 10.20, so the HIGH becomes 10.20 and is
        // marked Raised.
        QTest::newRow("day high raises the HIGH") << answer("8.00", "10.20") << "10" << "9.80" << kNoAlarms
                                                  << "10.20" << HighSave::Raised << QStringList() << QList<int>();
        // A day high of 99 is below the stored 100. The HIGH stays "100" and nothing needs saving.
        QTest::newRow("lower day high keeps it") << answer("50", "99") << "40" << "100" << kNoAlarms
                                                 << "100" << HighSave::None << QStringList() << QList<int>();
        // The unreadable stored HIGH "x" is read as 0, so the day high of 6 raises it.
        QTest::newRow("unreadable HIGH counts as 0") << answer("5", "6") << "4" << "x" << kNoAlarms
                                                     << "6" << HighSave::Raised << QStringList() << QList<int>();
        // When the day high is N/A, the HIGH cell shows N/A and the stored 7 is left Unchanged.
        QTest::newRow("day high N/A") << answer("5", "N/A") << "4" << "7" << kNoAlarms
                                      << "N/A" << HighSave::Unchanged << QStringList() << QList<int>();
        // 10-2 = 8 ≥ 8 fires ALARM 3 in column 15. (10.20-8)/10.20 ≈ 21.6% ≥ 15 fires ALARM 1 in
        // column 17.
        QTest::newRow("$ Decrease and % Decrease fire")
            << answer("8.00", "10.20") << "10" << "9.80" << QStringList{"2", "OFF", "15", "OFF"} << "10.20"
            << HighSave::Raised
            << QStringList{"ALARM 3: Stock ACME last trade ($ 8.00 ) is same or less then $8",
                           "ALARM 1: Stock ACME last trade ($ 8.00 ) decrees same or more then 15 % from it's HIGH ($ 10.20)"}
            << QList<int>{15, 17};
        // The HIGH is raised from 0 to 20 before the test. (20-17)/20 is exactly 15%, and a tie
        // fires.
        QTest::newRow("% Decrease measures from the raised HIGH")
            << answer("17", "20") << "1" << "0" << QStringList{"OFF", "OFF", "15", "OFF"} << "20" << HighSave::Raised
            << QStringList{"ALARM 1: Stock ACME last trade ($ 17 ) decrees same or more then 15 % from it's HIGH ($ 20)"}
            << QList<int>{17};
        // 15% is below 15.0001%, so nothing fires.
        QTest::newRow("% Decrease just short") << answer("17", "20") << "1" << "0"
                                               << QStringList{"OFF", "OFF", "15.0001", "OFF"} << "20"
                                               << HighSave::Raised << QStringList() << QList<int>();
        // 10+2.5 = 12.5 ≤ 12.5 fires ALARM 4 in column 16. (12.5-10)/10 = 25% ≥ 25 fires ALARM 2
        // in column 18. A stored HIGH of 13 beats 12.6, so HighSave is None.
        QTest::newRow("$ Increase and % Increase fire")
            << answer("12.5", "12.6") << "10" << "13" << QStringList{"OFF", "2.5", "OFF", "25"} << "13"
            << HighSave::None
            << QStringList{"ALARM 4: Stock ACME last trade ($ 12.5 ) is same or more then $12.5",
                           "ALARM 2: Stock ACME last trade ($ 12.5 ) increased same or more then 25 % from the price you paid ($10)"}
            << QList<int>{16, 18};
        // A last trade of 0.00 that came in an answer is still tested: 5-1 = 4 ≥ 0 fires ALARM 3.
        QTest::newRow("answer with last trade 0.00 is tested")
            << answer("0.00", "N/A") << "5" << "7" << QStringList{"1", "OFF", "OFF", "OFF"} << "N/A"
            << HighSave::Unchanged
            << QStringList{"ALARM 3: Stock ACME last trade ($ 0.00 ) is same or less then $4"} << QList<int>{15};
        // Armed alarms that the initial "0.00" would fire.
        QTest::newRow("no answer: not tested")
            << QString() << "5" << "7" << QStringList{"1", "OFF", "0", "OFF"} << "N/A" << HighSave::Unchanged
            << QStringList() << QList<int>();
        // An answer with only three fields is treated like a missing one: the HIGH stays N/A and
        // no alarm is tested.
        QTest::newRow("answer too short: not tested")
            << "\"ACME\",8.00,\"12/11/2026\"\r\n" << "5" << "7" << QStringList{"1", "OFF", "0", "OFF"} << "N/A"
            << HighSave::Unchanged << QStringList() << QList<int>();
    }
    void highRuleAndAlarms()
    {
        QFETCH(QString, answer);
        QFETCH(QString, paid);
        QFETCH(QString, storedHigh);
        QFETCH(QStringList, alarms);
        QFETCH(QString, high);
        QFETCH(HighSave, save);
        QFETCH(QStringList, fired);
        QFETCH(QList<int>, columns);
        RowEvaluation walk;
        const RowEvaluation::Row r = walk.evaluate(stockOf(paid, storedHigh, alarms), quoteOf(answer));
        QCOMPARE(r.high, high);
        // The Col constants count from 1, so the cell index is one less.
        QCOMPARE(r.cells[RowEvaluation::ColHigh - 1], high);
        QCOMPARE(r.save, save);
        QStringList messages;
        QList<int> cols;
        for (const auto &a : r.alarms) {
            messages << a.message;
            cols << a.column;
        }
        QCOMPARE(messages, fired);
        QCOMPARE(cols, columns);
        // None of these rows ends the refresh, even those whose values cannot be read.
        QVERIFY(!r.failed);
    }

    // Only the first stock's dollar tests end the refresh when they cannot
    // read their values; a later stock, or a "% Decrease" test, just does
    // not fire.
    void abortOnlyAtTheStart_data()
    {
        QTest::addColumn<QStringList>("firstAlarms");
        QTest::addColumn<QString>("firstLast");
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<int>("firstFired");
        QTest::newRow("$ Decrease, last trade N/A") << QStringList{"2", "OFF", "OFF", "OFF"} << "N/A" << true << 0;
        // The damaged amount "2x" cannot be read, so the first stock fails.
        QTest::newRow("$ Increase, damaged amount") << QStringList{"OFF", "2x", "OFF", "OFF"} << "8.00" << true << 0;
        // 10-3 = 7 ≥ 5 fires $ Decrease first. The later $ Increase failure keeps that alarm and
        // still sets failed.
        QTest::newRow("$ Decrease fired before $ Increase failed")
            << QStringList{"3", "2x", "OFF", "OFF"} << "5" << true << 1;
        // An unreadable "% Decrease" never fails the walk; it only stays silent.
        QTest::newRow("% Decrease unreadable") << QStringList{"OFF", "OFF", "1o", "OFF"} << "8.00" << false << 0;
        QTest::newRow("% Decrease, last trade N/A") << QStringList{"OFF", "OFF", "15", "OFF"} << "N/A" << false << 0;
    }
    void abortOnlyAtTheStart()
    {
        QFETCH(QStringList, firstAlarms);
        QFETCH(QString, firstLast);
        QFETCH(bool, firstFails);
        QFETCH(int, firstFired);
        // Paid 10 and HIGH 0, so the day high of 9 always raises the HIGH.
        const StockRecord stock = stockOf("10", "0", firstAlarms);
        RowEvaluation walk;
        // A fresh RowEvaluation makes this its first stock, the only place a dollar test can fail.
        const RowEvaluation::Row first = walk.evaluate(stock, quoteOf(answer(firstLast, "9")));
        QCOMPARE(first.failed, firstFails);
        QCOMPARE(first.alarms.size(), qsizetype(firstFired));

        // In second place, after a stock with a quote or one whose quote
        // never came, the same stock is skipped where it cannot be read.
        for (const QString &before : {answer("10", "9"), QString()}) {
            RowEvaluation later;
            // One earlier evaluation, answered or not, is enough to make the next stock a later
            // one.
            later.evaluate(stockOf("10", "0", kNoAlarms), quoteOf(before));
            const RowEvaluation::Row second = later.evaluate(stock, quoteOf(answer(firstLast, "9")));
            QVERIFY(!second.failed);
            // A later stock fires the same alarms as the first would, including one fired before
            // the failure.
            QCOMPARE(second.alarms.size(), qsizetype(firstFired));
        }
    }

    // The counters and the indicators over a walk of three stocks.
    void countersAndIndicators()
    {
        RowEvaluation walk;
        // Before any stock, the status indicator reads good and the data indicator does not.
        QCOMPARE(walk.status().good, true);
        QCOMPARE(walk.data().good, false);

        // A full answer with a last trade counts as complete and turns the data indicator good.
        walk.evaluate(stockOf("1", "0", kNoAlarms), quoteOf(answer("8.00", "9")));
        QCOMPARE(walk.complete(), 1);
        QCOMPARE(walk.incomplete(), 0);
        QCOMPARE(walk.withLastTrade(), 1);
        QCOMPARE(walk.status().good, true);
        QCOMPARE(walk.status().toolTip, QStringLiteral("All stocks  are receiving complete information."));
        QCOMPARE(walk.data().good, true);
        QCOMPARE(walk.data().toolTip, QStringLiteral("CONNECTED TO INTERNET AND RECEIVING STOCK INFORMATION"));
        QCOMPARE(walk.data().spoken, QStringLiteral("Internet connection: connected"));
        QCOMPARE(walk.status().spoken, QStringLiteral("Stock information: 1 of 1 complete"));

        // An all-N/A answer and a missing quote both count as incomplete.
        walk.evaluate(stockOf("1", "0", kNoAlarms), quoteOf(answer("N/A", "N/A")));
        walk.evaluate(stockOf("1", "0", kNoAlarms), quoteOf(QString()));
        QCOMPARE(walk.complete(), 1);
        QCOMPARE(walk.incomplete(), 2);
        QCOMPARE(walk.withLastTrade(), 2); // compared as text: "N/A" counts, "0.00" does not
        // Any incomplete stock turns the status bad. Data stays good while at least one stock has
        // a last trade other than "0.00".
        QCOMPARE(walk.status().good, false);
        QCOMPARE(walk.status().toolTip,
                 QStringLiteral("2 stock(s) not receiving complete information. 1 stock(s) receiving complete information."));
        QCOMPARE(walk.data().good, true);
        QCOMPARE(walk.status().spoken, QStringLiteral("Stock information: 1 of 3 complete"));

        RowEvaluation none;
        // A walk whose only stock got no quote has no last trade, so the data indicator is bad.
        none.evaluate(stockOf("1", "0", kNoAlarms), quoteOf(QString()));
        QCOMPARE(none.data().good, false);
        QCOMPARE(none.data().toolTip, QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT"));
        // The failedData and failedStatus constants report a refresh that could not finish. The
        // data one matches the text of a walk that received nothing.
        QCOMPARE(RowEvaluation::failedData().toolTip, none.data().toolTip);
        QCOMPARE(none.data().spoken, QStringLiteral("Internet connection: no stock information received"));
        QCOMPARE(RowEvaluation::failedData().spoken, none.data().spoken);
        QCOMPARE(RowEvaluation::failedStatus().spoken, QStringLiteral("Stock information: not received"));
        QCOMPARE(RowEvaluation::failedStatus().toolTip, QStringLiteral("Stock(s) are not receiving complete information."));
    }
};

// The test needs no widgets, so it runs without an application object.
QTEST_APPLESS_MAIN(TestRowEvaluation)
#include "tst_rowevaluation.moc"
