// The spreadsheet's columns: defaults, the stored width text, stored values
// the list takes or refuses, and the sort rule of a title click.
#include "state/AppSettings.h"
#include "quotes/SpreadsheetColumns.h"

#include <QTest>

namespace Cols = SpreadsheetColumns;

// Checks the SpreadsheetColumns functions and SortState on their own, with no window, so the file
// ends with an application-less test main.
class TestColumns : public QObject
{
    Q_OBJECT
private slots:
    // There is one row per column, 1 to 18. Each row gives the default title, the width text a
    // fresh settings record stores, the width text after a reset, and whether a title click sorts.
    // Only column 14 differs between the two widths: 1340.22 at the first run against 1000.06
    // after a reset.
    void defaults_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstRun");   // as the list writes it back
        QTest::addColumn<QString>("reset");
        QTest::addColumn<bool>("sorts");
        // Only columns 1, 3 and 4 (Stock Name, Last Trade Date and Last Trade Time) sort on a
        // title click.
        QTest::newRow("1") << 1 << "Stock Name" << "1440" << "1440" << true;
        QTest::newRow("2") << 2 << "Last Trade" << "1000.06" << "1000.06" << false;
        QTest::newRow("3") << 3 << "Last Trade Date" << "1349.85" << "1349.85" << true;
        QTest::newRow("4") << 4 << "Last Trade Time" << "1349.85" << "1349.85" << true;
        QTest::newRow("5") << 5 << "Change" << "799.93" << "799.93" << false;
        QTest::newRow("6") << 6 << "% Change" << "899.71" << "899.71" << false;
        QTest::newRow("7") << 7 << "Bid" << "799.93" << "799.93" << false;
        QTest::newRow("8") << 8 << "Ask" << "799.93" << "799.93" << false;
        QTest::newRow("9") << 9 << "Open" << "799.93" << "799.93" << false;
        QTest::newRow("10") << 10 << "Day High" << "899.71" << "899.71" << false;
        QTest::newRow("11") << 11 << "Day Low" << "899.71" << "899.71" << false;
        QTest::newRow("12") << 12 << "Volume" << "1000.06" << "1000.06" << false;
        QTest::newRow("13") << 13 << "Price Paid" << "1000.06" << "1000.06" << false;
        QTest::newRow("14 differs") << 14 << "HIGH" << "1340.22" << "1000.06" << false;
        QTest::newRow("15") << 15 << "$ Decrease" << "1099.276" << "1099.276" << false;
        QTest::newRow("16") << 16 << "$ Increase" << "1099.276" << "1099.276" << false;
        QTest::newRow("17") << 17 << "% Decrease" << "1099.276" << "1099.276" << false;
        QTest::newRow("18") << 18 << "% Increase" << "1099.276" << "1099.276" << false;
    }
    void defaults()
    {
        QFETCH(int, column);
        QFETCH(QString, title);
        QFETCH(QString, firstRun);
        QFETCH(QString, reset);
        QFETCH(bool, sorts);
        // A default-constructed AppSettingsData is the first-run state. Its arrays are 0-based,
        // hence the index column - 1.
        const AppSettingsData fresh;
        QCOMPARE(Cols::defaultTitle(column), title);
        QCOMPARE(fresh.columnName[column - 1], title);
        // Both defaults pass through the list's 32-bit width and come back
        // in the stored form.
        const auto first = Cols::widthFromText(fresh.clmw[column - 1].width);
        // widthFromText returns an optional, so it is checked for a value before it is
        // dereferenced.
        QVERIFY(first);
        QCOMPARE(Cols::widthText(*first), firstRun);
        const auto again = Cols::widthFromText(Cols::resetWidth(column));
        QVERIFY(again);
        QCOMPARE(Cols::widthText(*again), reset);
        QCOMPARE(Cols::sortsOnTitleClick(column), sorts);
    }

    void widthText_data()
    {
        // Widths are float twips. widthText writes at most seven significant digits and never an
        // exponent, and it drops the float's binary tail: 1000.06f prints as 1000.06 even though
        // the float is not exactly that.
        QTest::addColumn<float>("twips");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1440.0f << "1440";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("shown again") << 1100.0f << "1100";
        QTest::newRow("float tail dropped") << 1000.06f << "1000.06";
        QTest::newRow("three decimals") << 1099.276f << "1099.276";
        // A width dragged in pixels arrives multiplied by 15: 67 * 15 = 1005.
        QTest::newRow("a dragged pixel width") << 67.0f * 15.0f << "1005";
        QTest::newRow("one third") << 1000.0f / 3.0f << "333.3333";
        // 1234567.8 rounds to seven digits, giving 1234568. The float 123456789 keeps seven
        // significant digits, 1234568, followed by zeros, and is written out as 123456800.
        QTest::newRow("seven digits at most") << 1234567.8f << "1234568";
        QTest::newRow("large, no exponent") << 123456789.0f << "123456800";
        QTest::newRow("small, no exponent") << 0.00001f << "0.00001";
    }
    void widthText()
    {
        QFETCH(float, twips);
        QFETCH(QString, text);
        QCOMPARE(Cols::widthText(twips), text);
    }

    // The same stored text is read both as a width and as a position. A width takes any number
    // that is not negative, fractions included. A position takes only whole numbers from 1 to 18.
    // Blanks around the number are ignored, and empty, negative or non-numeric text is refused by
    // both.
    void storedValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("widthTaken");
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("positionTaken");
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << "" << false << 0.0f << false << 0;
        // A width of 0 is accepted, since it marks a hidden column, but 0 is no position.
        QTest::newRow("zero") << "0" << true << 0.0f << false << 0;
        QTest::newRow("first") << "1" << true << 1.0f << true << 1;
        QTest::newRow("last") << "18" << true << 18.0f << true << 18;
        QTest::newRow("past the last") << "19" << true << 19.0f << false << 0;
        QTest::newRow("decimal") << "900.5" << true << 900.5f << false << 0;
        QTest::newRow("blanks") << " 12 " << true << 12.0f << true << 12;
        QTest::newRow("negative") << "-5" << false << 0.0f << false << 0;
        QTest::newRow("text") << "wide" << false << 0.0f << false << 0;
    }
    void storedValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, widthTaken);
        QFETCH(float, width);
        QFETCH(bool, positionTaken);
        QFETCH(int, position);
        const auto w = Cols::widthFromText(text);
        QCOMPARE(bool(w), widthTaken);
        if (w)
            QCOMPARE(*w, width);
        const auto p = Cols::positionFromText(text);
        QCOMPARE(bool(p), positionTaken);
        if (p)
            QCOMPARE(*p, position);
    }

    // Steps: "cN" a click on the title of column N, "A"/"D" the Ascending /
    // Descending entries. The result is key (0-based), order and flag.
    void sortRule_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("sorted");
        // A fresh SortState has key 0 (the name), ascending order, and is not sorted.
        QTest::newRow("nothing yet") << "" << 0 << false << false;
        // A click on column 1 while the key is already 0 flips the order, so the very first name
        // click gives descending.
        QTest::newRow("first click on the name flips") << "c1" << 0 << true << true;
        QTest::newRow("date ascending") << "c3" << 2 << false << true;
        // A second click on the current key flips the order, and a click on another sorting column
        // starts that column ascending.
        QTest::newRow("date twice descending") << "c3 c3" << 2 << true << true;
        QTest::newRow("then time ascending") << "c3 c3 c4" << 3 << false << true;
        // Clicks on columns that do not sort change nothing, the sorted flag included.
        QTest::newRow("last trade does nothing") << "c2" << 0 << false << false;
        QTest::newRow("other columns do nothing") << "c3 c5 c14 c18" << 2 << false << true;
        // The Descending entry sorts by name descending, so a following name click flips the order
        // back to ascending.
        QTest::newRow("descending then name flips") << "D c1" << 0 << false << true;
        // The Ascending entry moves the key back to the name and sets ascending, whatever column
        // was sorted before.
        QTest::newRow("ascending after a date") << "c3 c3 A" << 0 << false << true;
        // The entries set the order rather than flip it, so Descending twice stays descending.
        QTest::newRow("descending twice stays") << "D D" << 0 << true << true;
    }
    // The steps are split on spaces. "A" and "D" call sortByName, and "cN" passes N, which is
    // 1-based, to titleClicked. The key read back is 0-based, so c3 leaves key 2.
    void sortRule()
    {
        QFETCH(QString, steps);
        QFETCH(int, key);
        QFETCH(bool, descending);
        QFETCH(bool, sorted);
        SortState s;
        for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
            if (step == u"A" || step == u"D")
                s.sortByName(step == u"D");
            else
                s.titleClicked(step.mid(1).toInt());
        }
        QCOMPARE(s.key, key);
        QCOMPARE(s.descending, descending);
        QCOMPARE(s.sorted, sorted);
    }

    // The three sort names are joined with a comma and a final "and" after the fixed lead-in
    // sentence.
    void otherSortingMessage()
    {
        QCOMPARE(Cols::otherSortingMessage(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")),
                 QStringLiteral("You can also sort your stocks (ascending / descending) by clicking on the column "
                                "title. Available sorts are: A, B and C"));
    }
};

// No application object is needed, because the tests only call functions and a value type.
QTEST_APPLESS_MAIN(TestColumns)
#include "tst_columns.moc"
