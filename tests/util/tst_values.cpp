/*
 * Unit tests, mostly QTest data-driven rows, for Values number formatting and parsing, IniFile
 * reading and writing, AppFolder host overrides and file-name checks, and TextFile writing and
 * line splitting. Tests that touch files each build a fresh TestApp and address their files
 * through it by name.
 */
#include "TestSeams.h"

#include "util/AppFolder.h"
#include "util/IniFile.h"
#include "util/TextFile.h"
#include "util/Values.h"

#include <QtTest>

class TestValues : public QObject
{
    Q_OBJECT
private slots:
    // The expected text is always plain decimal. Very small and very large values get no exponent,
    // and trailing zeros are dropped. Binary rounding noise such as 0.1 + 0.2 shows as 0.3, and
    // negative zero shows without its sign.
    void plainDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 7.5 << "7.5";
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("difference") << (10.0 - 2.0) << "8";
        QTest::newRow("float noise") << (0.1 + 0.2) << "0.3";
        QTest::newRow("small") << 0.001 << "0.001";
        QTest::newRow("tiny no exponent") << 0.00000125 << "0.00000125";
        QTest::newRow("large no exponent") << 1e16 << "10000000000000000";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void plainDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Values::plainDecimal(value), text);
    }

    // Rows with ok false expect the value 0, so a rejected text must also return zero. A comma as
    // decimal separator and "inf" are rejected, while surrounding blanks and a leading dot are
    // accepted.
    void toNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("blanks") << " 3 " << true << 3.0;
        QTest::newRow("leading dot") << ".5" << true << 0.5;
        QTest::newRow("N/A") << "N/A" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
    }
    void toNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starting good at the opposite of the expected flag proves that toNumber writes the flag
        // rather than leaving it as it was.
        bool good = !ok;
        QCOMPARE(Values::toNumber(text, &good), value);
        QCOMPARE(good, ok);
    }

    // The INI reader and writer keep everything they do not touch, match
    // names without regard to case and read values back as written.
    void iniRoundTrip()
    {
        TestApp app;
        const QString f = app.path(QStringLiteral("x.inf"));
        app.writeFile(QStringLiteral("x.inf"), "; note\r\n[Other]\r\nkeep=1\r\n[MAIL]\r\nServerName = smtp.a.b\r\n");
        QCOMPARE(IniFile::readString(f, QStringLiteral("mail"), QStringLiteral("servername")), QStringLiteral("smtp.a.b"));
        QCOMPARE(IniFile::readString(f, QStringLiteral("mail"), QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
        QVERIFY(IniFile::writeString(f, QStringLiteral("mail"), QStringLiteral("Serverport"), QStringLiteral("25")));
        QVERIFY(IniFile::writeString(f, QStringLiteral("Mail"), QStringLiteral("SERVERNAME"), QStringLiteral("h")));
        QVERIFY(IniFile::writeString(f, QStringLiteral("new"), QStringLiteral("k"), QStringLiteral("a b")));
        // The expected bytes show how writing works. A key already present keeps its place but
        // takes the writer's spelling and loses the blanks around "=". A section keeps its first
        // spelling. A new key goes at the end of its section and a new section at the end of the
        // file. Line ends stay CRLF, and the comment and the other section stay untouched.
        QCOMPARE(app.readFile(QStringLiteral("x.inf")),
                 QByteArray("; note\r\n[Other]\r\nkeep=1\r\n[MAIL]\r\nSERVERNAME=h\r\nServerport=25\r\n[new]\r\nk=a b\r\n"));
        QCOMPARE(IniFile::readString(f, QStringLiteral("NEW"), QStringLiteral("K")), QStringLiteral("a b"));
        const QString longValue(300, u'x');
        QVERIFY(IniFile::writeString(f, QStringLiteral("new"), QStringLiteral("k"), longValue));
        // A 300-character value, written and then read back, comes out with 255 characters.
        QCOMPARE(IniFile::readString(f, QStringLiteral("new"), QStringLiteral("k")).size(), 255);
    }

    void servicesOverrideHosts()
    {
        TestApp app;
        // Without services.inf the default quote host is used. Once the file exists, its [hosts]
        // keys, matched without regard to case, take over on the next call.
        QCOMPARE(AppFolder::quoteHost(), QStringLiteral("download.finance.yahoo.com"));
        app.writeFile(QStringLiteral("services.inf"), "[hosts]\r\nQuoteHost=127.0.0.1:8080\r\nwebhost=localhost:9\r\n");
        QCOMPARE(AppFolder::quoteHost(), QStringLiteral("127.0.0.1:8080"));
        QCOMPARE(AppFolder::webUrl(QStringLiteral("/valquor.htm")), QStringLiteral("http://localhost:9/valquor.htm"));
    }

    // Only a non-empty name with no path separators, no wildcards and not made of just dots counts
    // as plain.
    void plainFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("ACME") << "ACME" << true;
        QTest::newRow("blanks") << "My Stock 1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("slash") << "../x" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("star") << "*" << false;
        QTest::newRow("question") << "a?" << false;
    }
    void plainFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(AppFolder::isPlainFileName(name), plain);
    }

    void atomicWriteKeepsOldFileOnFailure()
    {
        TestApp app;
        const QString f = app.path(QStringLiteral("t.txt"));
        QVERIFY(TextFile::write(f, QStringLiteral("old")));
        // A folder that does not exist cannot take the file: nothing changes.
        QVERIFY(!TextFile::write(app.path(QStringLiteral("missing/t.txt")), QStringLiteral("new")));
        QCOMPARE(app.readFile(QStringLiteral("t.txt")), QByteArray("old"));
        // splitLines ends a line at CRLF, at LF or at a lone CR, so text ending in CR yields a
        // final empty string.
        QCOMPARE(TextFile::splitLines(QStringLiteral("a\r\nb\nc\r")), (QStringList{"a", "b", "c", ""}));
    }
};

QTEST_MAIN(TestValues)
#include "tst_values.moc"
