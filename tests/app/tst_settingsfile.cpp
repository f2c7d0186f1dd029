// alarmsettings.inf: reading at start, the save from the sound window, and
// what each goes through when the file or the controls disagree.
#include "TestSeams.h"

#include "state/AppSettings.h"
#include "ui/Forms.h"
#include "state/SettingsFile.h"
#include "quotes/DetailsWindow.h"
#include "sound/SoundWindow.h"
#include "ui/Press.h"

#include <QFile>
#include <QtTest>

namespace {

// Every test writes, reads and checks the settings file under this one name, placed in the TestApp
// folder through app.path, app.writeFile and app.readFile.
const QString kFile = QStringLiteral("alarmsettings.inf");

// The 86 lines a save of the default settings would hold, written by hand.
QStringList defaultLines()
{
    QStringList l{QStringLiteral(" This is Valquor file"), QStringLiteral("banner 2"),
                  QStringLiteral("banner 3"), QStringLiteral("Connect to internet site: x"), QString()};
    // Indices 5 to 11 are loopSound, volume, checkingPeriod, soundFile, onTop, showHighControls
    // and hideDailyNotice, in that order, as everyFieldIsRead compares them. Their defaults give
    // an unchecked loop box, volume 0, frequency 5, no sound file, "on top" checked, "show high"
    // unchecked and the notice box unchecked.
    l << "0" << "0" << "5" << "" << "1" << "0" << "0";
    // Indices 12 to 29 hold the 18 column titles, one per file line from 13 to 30.
    l << "Stock Name" << "Last Trade" << "Last Trade Date" << "Last Trade Time" << "Change" << "% Change"
      << "Bid" << "Ask" << "Open" << "Day High" << "Day Low" << "Volume" << "Price Paid" << "HIGH"
      << "$ Decrease" << "$ Increase" << "% Decrease" << "% Increase";
    // Indices 30 to 47 hold the hidden marks: 16777215 for column 1, then 17 copies of -2147483643
    // for columns 2 to 18. lineRules expects these same values as the per-column defaults.
    l << "16777215";
    for (int i = 2; i <= 18; ++i)
        l << "-2147483643";
    // Indices 48 to 65 hold 18 widths: 14 single values, then 1099.276 four times. Column 7's
    // width is 799.93, the default that lineRules expects.
    l << "1440.00" << "1000.06" << "1349.85" << "1349.85" << "799.93" << "899.71" << "799.93" << "799.93"
      << "799.93" << "899.71" << "899.71" << "1000.06" << "1000.06" << "1340.22" << "1099.276"
      << "1099.276" << "1099.276" << "1099.276";
    // Indices 66 to 83 hold 18 column positions, all empty by default.
    for (int i = 1; i <= 18; ++i)
        l << "";
    // Index 84 is showAlarmDetail ("1") and index 85 is flashingLight ("ON"). Together with the
    // lines above this makes 5 + 7 + 18 + 18 + 18 + 18 + 2 = 86.
    l << "1" << "ON";
    // Catches an edit that shifts the layout, since every test indexes into this list by fixed
    // positions.
    Q_ASSERT(l.size() == 86);
    return l;
}

// Ends every line, the last one included, with CRLF. That is the shape a save produces: the first
// test checks that the saved file ends with "\r\n".
QByteArray fileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return bytes;
}

// Returns an empty list when the file does not end in CRLF. The final CRLF is cut off before
// splitting, so an 86-line file gives 86 items rather than 86 plus a trailing empty one.
QStringList writtenLines(const TestApp &app)
{
    const QByteArray bytes = app.readFile(kFile);
    if (!bytes.endsWith("\r\n"))
        return {};
    return QString::fromLocal8Bit(bytes.chopped(2)).split(QStringLiteral("\r\n"));
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and resets the shared settings that AppSettings() returns by
    // reference. Without it, values one test writes in (roundTripOfEveryField assigns into it)
    // would reach the next test.
    void init() { AppSettings() = AppSettingsData(); }

    void noFileStartsWithDefaultsAndFirstSaveWritesIt();
    void everyFieldIsRead();
    void lineRules_data();
    void lineRules();
    void readFailureKeepsWhatWasRead_data();
    void readFailureKeepsWhatWasRead();
    void valueTheControlsCannotTakeIsAReadFailure_data();
    void valueTheControlsCannotTakeIsAReadFailure();
    void roundTripOfEveryField();
    void saveTakesLines6To12FromTheControls();
    void saveChecksTheStockLimit_data();
    void saveChecksTheStockLimit();
    void saveRefusedWithoutSoundFile();
    void saveRefusedWhenSoundFileIsGone();
};

// With no settings file, loading shows no message and creates no file, and the controls show the
// defaults. The first save then writes all 86 lines.
void TestSettingsFile::noFileStartsWithDefaultsAndFirstSaveWritesIt()
{
    TestApp app;
    LoadSettings();
    QVERIFY(app.dialogs.messages.isEmpty());
    QVERIFY(!QFile::exists(app.path(kFile)));

    SoundWindow *player = Forms::sound();
    QCOMPARE(player->loopBox->checkState(), Qt::Unchecked);
    QCOMPARE(player->volumeSlider->value(), 0);
    QCOMPARE(player->frequencyScroll->value(), 5);
    QCOMPARE(player->soundFileBox->text(), QString());
    QVERIFY(player->onTopBox->isChecked());
    QVERIFY(!player->showHighBox->isChecked());
    QVERIFY(player->alarmDetailBox->isChecked());
    QVERIFY(!Forms::details()->hideNoticeBox->isChecked());
    QCOMPARE(AppSettings().flashingLight, QStringLiteral("ON"));

    // Pressed by the details window while the sound window is hidden.
    Press(player->saveSettingsButton);
    QVERIFY(app.dialogs.messages.isEmpty());
    const QByteArray bytes = app.readFile(kFile);
    QVERIFY(bytes.endsWith("\r\n"));
    QStringList lines = writtenLines(app);
    // Five banner lines, 79 values and the two trailing settings: the same count the reader
    // expects.
    QCOMPARE(lines.size(), 86);
    QCOMPARE(lines[0], QStringLiteral(" This is Valquor file"));
    QCOMPARE(lines[1], QStringLiteral("Modifying, deleting or removing this file will start program malfunctions"));
    QCOMPARE(lines[2], QStringLiteral("For more information about this program"));
    QVERIFY(lines[3].startsWith(QStringLiteral("Connect to internet site: ")));
    QCOMPARE(lines[4], QString());
    // Everything after the banner is what the defaults give.
    QCOMPARE(lines.mid(5), defaultLines().mid(5));
}

void TestSettingsFile::everyFieldIsRead()
{
    TestApp app;
    QStringList l = defaultLines();
    l[0] = QStringLiteral("anything at all");
    l[2] = QString();
    l[5] = "1"; l[6] = "13"; l[7] = "240"; l[8] = app.path("ring.wav"); l[9] = "0"; l[10] = "1"; l[11] = "1";
    for (int n = 0; n < 18; ++n) {
        l[12 + n] = QStringLiteral("Title %1").arg(n + 1);
        // Odd columns get 255, which hides them. Even columns get 16777215, which the reader does
        // not take, so they keep their per-column default.
        l[30 + n] = n % 2 ? "255" : "16777215";
        // Widths go from "100.5" for n = 0 to "1800.5" for n = 17, all inside the 0 to 5000 range
        // the reader accepts.
        l[48 + n] = QString::number(100 * (n + 1)) + ".5";
        // Positions go from 18 down to 1, all inside the 0 to 19 range the reader accepts.
        l[66 + n] = QString::number(18 - n);
    }
    l[84] = "0";
    l[85] = "OFF";
    app.writeFile(kFile, fileBytes(l));
    app.writeFile("ring.wav", "x");

    LoadSettings();
    QVERIFY(app.dialogs.messages.isEmpty());
    const AppSettingsData &s = AppSettings();
    // The seven values come back as the exact text the file holds, in file order.
    QCOMPARE(QStringList({s.loopSound, s.volume, s.checkingPeriod, s.soundFile, s.onTop, s.showHighControls, s.hideDailyNotice}), l.mid(5, 7));
    for (int n = 0; n < 18; ++n) {
        QCOMPARE(s.columnName[n], l[12 + n]);
        // Only the hidden mark is taken; a shown mark leaves the default.
        QCOMPARE(s.clmw[n].hidden, n % 2 ? 255 : AppSettingsData::defaultColumnHidden(n + 1));
        QCOMPARE(s.clmw[n].width, l[48 + n]);
        QCOMPARE(s.clmw[n].position, l[66 + n]);
    }
    QCOMPARE(s.showAlarmDetail, QStringLiteral("0"));
    QCOMPARE(s.flashingLight, QStringLiteral("OFF"));

    SoundWindow *player = Forms::sound();
    // The controls follow the read values: "1" checks the loop box, "0" unchecks "on top", and the
    // last "1" checks the notice box in the details window.
    QCOMPARE(player->loopBox->checkState(), Qt::Checked);
    QCOMPARE(player->volumeSlider->value(), 13);
    QCOMPARE(player->frequencyScroll->value(), 240);
    QCOMPARE(player->frequencyLabel->text(), QStringLiteral("240"));
    QCOMPARE(player->soundFileBox->text(), app.path("ring.wav"));
    QVERIFY(!player->onTopBox->isChecked());
    QVERIFY(player->showHighBox->isChecked());
    QVERIFY(!player->alarmDetailBox->isChecked());
    QVERIFY(Forms::details()->hideNoticeBox->isChecked());
}

void TestSettingsFile::lineRules_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("title with blanks") << 14 << "My  last trade" << "title2" << "My  last trade";
    QTest::newRow("empty title keeps default") << 14 << "" << "title2" << "Last Trade";
    QTest::newRow("255 hides") << 33 << "255" << "hidden3" << "255";
    // A hide mark written as "255.0" is read as a number and stored as the integer 255.
    QTest::newRow("255.0 hides") << 33 << "255.0" << "hidden3" << "255";
    // 16777215 on column 3 is ignored, so column 3 keeps its default -2147483643. The next row
    // shows the opposite case: -2147483643 on column 1 keeps its default 16777215.
    QTest::newRow("shown mark kept") << 33 << "16777215" << "hidden3" << "-2147483643";
    QTest::newRow("other number kept") << 31 << "-2147483643" << "hidden1" << "16777215";
    // Widths outside 0 to 5000 are ignored and leave the default 799.93. Widths inside the range,
    // ends included, are stored as written, so "1234.50" keeps its trailing zero.
    QTest::newRow("width 6000 ignored") << 55 << "6000" << "width7" << "799.93";
    QTest::newRow("width -1 ignored") << 55 << "-1" << "width7" << "799.93";
    QTest::newRow("width 5000 taken") << 55 << "5000" << "width7" << "5000";
    QTest::newRow("width 0 taken") << 55 << "0" << "width7" << "0";
    QTest::newRow("width text kept as written") << 55 << "1234.50" << "width7" << "1234.50";
    // A position may be empty or a number from 0 to 19. Position 20 is ignored and leaves the
    // empty default.
    QTest::newRow("empty position") << 70 << "" << "position4" << "";
    QTest::newRow("position 0") << 70 << "0" << "position4" << "0";
    QTest::newRow("position 19") << 70 << "19" << "position4" << "19";
    QTest::newRow("position 20 ignored") << 70 << "20" << "position4" << "";
    // "0" stays "0", and any other number becomes "1".
    QTest::newRow("detail view off") << 85 << "0" << "showAlarmDetail" << "0";
    QTest::newRow("detail view other number") << 85 << "7" << "showAlarmDetail" << "1";
    // The highlight style and the sound file name are stored without checks, even when the named
    // sound file does not exist.
    QTest::newRow("highlight style unchecked") << 86 << "whatever" << "flashingLight" << "whatever";
    QTest::newRow("sound file unchecked") << 9 << "no such.mid" << "soundFile" << "no such.mid";
}

// Calls SettingsFile::read on a local struct instead of LoadSettings, so no control, dialog or
// file removal takes part.
void TestSettingsFile::lineRules()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    TestApp app;
    QStringList l = defaultLines();
    l[line - 1] = text;
    app.writeFile(kFile, fileBytes(l));

    AppSettingsData s;
    QCOMPARE(SettingsFile::read(s), SettingsFile::ReadResult::Read);
    // Takes the text from the first digit on: for "position4" the digit is at index 8, right(9 -
    // 8) gives "4", so n is 4. Names with no digit get index -1, right() then returns the whole
    // name, and toInt gives 0, a value that is never used for those names.
    const int n = field.right(field.size() - QStringView(field).indexOf(QRegularExpression("\\d"))).toInt();
    QString got;
    if (field.startsWith("title")) got = s.columnName[n - 1];
    else if (field.startsWith("hidden")) got = QString::number(s.clmw[n - 1].hidden);
    else if (field.startsWith("width")) got = s.clmw[n - 1].width;
    else if (field.startsWith("position")) got = s.clmw[n - 1].position;
    else if (field == "showAlarmDetail") got = s.showAlarmDetail;
    else if (field == "soundFile") got = s.soundFile;
    else if (field == "flashingLight") got = s.flashingLight;
    QCOMPARE(got, expected);
}

void TestSettingsFile::readFailureKeepsWhatWasRead_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("badLine");
    QTest::addColumn<QString>("badText");
    QTest::addColumn<bool>("detailViewRead"); // line 85 was taken before the failure

    QTest::newRow("85 lines") << 85 << 0 << "" << true;
    QTest::newRow("empty detail line") << 86 << 85 << "" << false;
    QTest::newRow("letters in a width") << 86 << 55 << "wide" << false;
    QTest::newRow("empty hidden line") << 86 << 40 << "" << false;
    QTest::newRow("letters in a position") << 86 << 70 << "x" << false;
    QTest::newRow("only the banner") << 5 << 0 << "" << false;
}

void TestSettingsFile::readFailureKeepsWhatWasRead()
{
    QFETCH(int, lineCount);
    QFETCH(int, badLine);
    QFETCH(QString, badText);
    QFETCH(bool, detailViewRead);
    TestApp app;
    QStringList l = defaultLines();
    // These edits land in lines the cut to lineCount keeps. With only 5 lines they are dropped,
    // and the expected values further down switch to the defaults.
    if (lineCount > 5) {
        l[6] = "9";     // volume, before any failure
        l[12] = "Name"; // column 1 title
    }
    l[84] = "0";   // showAlarmDetail
    l[85] = "OFF"; // flashingLight, never reached
    if (badLine)
        l[badLine - 1] = badText;
    app.writeFile(kFile, fileBytes(l.mid(0, lineCount)));

    LoadSettings();
    // Any read failure shows this one message, with no icon, an Ok button and the program's title,
    // and then deletes the settings file.
    QCOMPARE(app.dialogs.messages.size(), 1);
    const RecordedMessage &m = app.dialogs.messages.first();
    QCOMPARE(m.text, QStringLiteral("Valquor was unable to read your settings file. You may need to set the alarm details again"));
    QCOMPARE(m.icon, MsgIcon::None);
    QCOMPARE(m.buttons, MsgButtons::Ok);
    QCOMPARE(m.title, QStringLiteral("Valquor"));
    QVERIFY(!QFile::exists(app.path(kFile)));

    const AppSettingsData &s = AppSettings();
    // Values read before the failure are kept in AppSettings and reach the controls, as the slider
    // check below shows.
    QCOMPARE(s.volume, lineCount > 5 ? QStringLiteral("9") : QStringLiteral("0"));
    QCOMPARE(s.columnName[0], lineCount > 5 ? QStringLiteral("Name") : QStringLiteral("Stock Name"));
    QCOMPARE(s.showAlarmDetail, detailViewRead ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(s.flashingLight, QStringLiteral("ON"));
    QCOMPARE(Forms::sound()->volumeSlider->value(), s.volume.toInt());
}

// Each of these values reads without error but is refused by its control. The round trip shows
// that loop 2, volume 20 and frequency 1 are accepted, and everyFieldIsRead shows that frequency
// 240 is accepted.
void TestSettingsFile::valueTheControlsCannotTakeIsAReadFailure_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("loop 3") << 6 << "3";
    QTest::newRow("volume 21") << 7 << "21";
    QTest::newRow("frequency 0") << 8 << "0";
    QTest::newRow("frequency 241") << 8 << "241";
    QTest::newRow("on top letters") << 10 << "yes";
    QTest::newRow("details box empty") << 12 << "";
}

void TestSettingsFile::valueTheControlsCannotTakeIsAReadFailure()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    TestApp app;
    QStringList l = defaultLines();
    l[7] = "17"; // a frequency that must survive the failure
    if (line != 8)
        l[line - 1] = text;
    else
        l[7] = text;
    // A last line of "OFF" proves the read went to the end of the file despite the refused value.
    l[85] = "OFF";
    app.writeFile(kFile, fileBytes(l));

    LoadSettings();
    QCOMPARE(app.dialogs.texts(), QStringList{SettingsFile::kReadFailureText});
    QVERIFY(!QFile::exists(app.path(kFile)));
    // The whole file was read; the value a control refused falls back to its default.
    QCOMPARE(AppSettings().flashingLight, QStringLiteral("OFF"));
    SoundWindow *player = Forms::sound();
    // A refused frequency falls back to 5, and otherwise the 17 from the file stays. The other
    // controls show defaults because the file holds defaults for them.
    QCOMPARE(player->frequencyScroll->value(), line == 8 ? 5 : 17);
    QCOMPARE(player->volumeSlider->value(), 0);
    QCOMPARE(player->loopBox->checkState(), Qt::Unchecked);
    QVERIFY(player->onTopBox->isChecked());
    QVERIFY(!Forms::details()->hideNoticeBox->isChecked());
}

// Sets every field through the settings or the controls, saves, clears both the settings and the
// windows, loads again, and expects the same values back.
void TestSettingsFile::roundTripOfEveryField()
{
    TestApp app;
    // The sound file has to exist, or the save is refused (see the last two tests).
    app.writeFile("bell.mp3", "x");
    AppSettingsData &s = AppSettings();
    for (int n = 0; n < 18; ++n) {
        s.columnName[n] = QStringLiteral("Col %1 title").arg(n + 1);
        // Columns where n % 3 == 0 are hidden with 255. The rest get 16777215, which reads back as
        // the per-column default, so the check after the reload compares only whether each mark is
        // 255.
        s.clmw[n].hidden = n % 3 == 0 ? 255 : 16777215;
        s.clmw[n].width = QString::number(50 * n) + ".25";
        // Every fourth position is empty. The others are n + 1, giving values from 2 to 18.
        s.clmw[n].position = n % 4 == 0 ? QString() : QString::number(n + 1);
    }
    s.showAlarmDetail = "0";
    s.flashingLight = "OFF";
    SoundWindow *player = Forms::sound();
    player->soundFileBox->setText(app.path("bell.mp3"));
    // Check value 2 puts the loop box in Qt::PartiallyChecked, and the save stores it as "2".
    SoundWindow::setCheckValue(player->loopBox, 2);
    player->volumeSlider->setValue(20);
    player->frequencyScroll->setValue(1);
    player->onTopBox->setChecked(false);
    player->showHighBox->setChecked(true);
    Forms::details()->hideNoticeBox->setChecked(true);
    Press(player->saveSettingsButton);
    QVERIFY(app.dialogs.messages.isEmpty());

    const AppSettingsData saved = s;
    QCOMPARE(QStringList({saved.loopSound, saved.volume, saved.checkingPeriod, saved.soundFile, saved.onTop, saved.showHighControls, saved.hideDailyNotice}),
             QStringList({"2", "20", "1", app.path("bell.mp3"), "0", "1", "1"}));

    // Unloading makes Forms::sound() build a new window that only LoadSettings can fill. Resetting
    // s drops every value the save left behind.
    Forms::unloadAll();
    s = AppSettingsData();
    LoadSettings();
    QVERIFY(app.dialogs.messages.isEmpty());
    QCOMPARE(QStringList({s.loopSound, s.volume, s.checkingPeriod, s.soundFile, s.onTop, s.showHighControls, s.hideDailyNotice, s.showAlarmDetail, s.flashingLight}),
             QStringList({saved.loopSound, saved.volume, saved.checkingPeriod, saved.soundFile, saved.onTop, saved.showHighControls, saved.hideDailyNotice,
                          saved.showAlarmDetail, saved.flashingLight}));
    for (int n = 0; n < 18; ++n) {
        QCOMPARE(s.columnName[n], saved.columnName[n]);
        QCOMPARE(s.clmw[n].hidden == 255, saved.clmw[n].hidden == 255);
        QCOMPARE(s.clmw[n].width, saved.clmw[n].width);
        QCOMPARE(s.clmw[n].position, saved.clmw[n].position);
    }
    player = Forms::sound();
    QCOMPARE(player->loopBox->checkState(), Qt::PartiallyChecked);
    QCOMPARE(player->volumeSlider->value(), 20);
    QCOMPARE(player->frequencyScroll->value(), 1);
    QVERIFY(!player->alarmDetailBox->isChecked());
}

void TestSettingsFile::saveTakesLines6To12FromTheControls()
{
    TestApp app;
    SoundWindow *player = Forms::sound();
    player->volumeSlider->setValue(7);
    player->frequencyScroll->setValue(30);
    QCOMPARE(AppSettings().volume, QStringLiteral("0")); // not copied until saved
    Press(player->saveSettingsButton);
    const QStringList lines = writtenLines(app);
    QCOMPARE(lines.size(), 86);
    QCOMPARE(lines[6], QStringLiteral("7"));
    QCOMPARE(lines[7], QStringLiteral("30"));
    // The default hidden marks of columns 1 and 2 are written back unchanged.
    QCOMPARE(lines[30], QStringLiteral("16777215"));
    QCOMPARE(lines[31], QStringLiteral("-2147483643"));
    QCOMPARE(AppSettings().volume, QStringLiteral("7"));
    QCOMPARE(AppSettings().checkingPeriod, QStringLiteral("30"));
}

void TestSettingsFile::saveChecksTheStockLimit_data()
{
    QTest::addColumn<int>("stocks");
    QTest::newRow("50 stocks") << 50;
    QTest::newRow("51 stocks") << 51;
}

// With 50 stock files in the Stocks folder the save goes through. With 51 it ends the program
// before writing the file or copying the volume.
void TestSettingsFile::saveChecksTheStockLimit()
{
    QFETCH(int, stocks);
    TestApp app;
    for (int i = 0; i < stocks; ++i)
        app.writeFile(QStringLiteral("Stocks/S%1").arg(i), "x");
    SoundWindow *player = Forms::sound();
    player->volumeSlider->setValue(3);
    // endsProgram runs the press and reports whether it ended the program.
    const bool ended = endsProgram([&] { Press(player->saveSettingsButton); });
    QCOMPARE(ended, stocks > 50);
    QCOMPARE(QFile::exists(app.path(kFile)), stocks <= 50);
    QCOMPARE(AppSettings().volume, stocks > 50 ? QStringLiteral("0") : QStringLiteral("3"));
}

// With no sound file chosen, the save stops at the sound file message. The player buttons are
// disabled, the loop box is set to partial, and the file chooser opens. The old file stays as it
// was and volume is not copied.
void TestSettingsFile::saveRefusedWithoutSoundFile()
{
    TestApp app;
    app.writeFile(kFile, "old");
    SoundWindow *player = Forms::sound();
    player->show();
    player->volumeSlider->setValue(4);
    Press(player->saveSettingsButton);

    QCOMPARE(app.dialogs.texts(),
             QStringList{QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound")});
    QCOMPARE(app.dialogs.messages.first().buttons, MsgButtons::Ok);
    for (QPushButton *b : {player->playButton, player->pauseButton, player->stopButton, player->rewindButton, player->forwardButton})
        QVERIFY(!b->isEnabled());
    QCOMPARE(player->loopBox->checkState(), Qt::PartiallyChecked);
    QCOMPARE(app.dialogs.fileChooserTitles, QStringList{QStringLiteral("Browse For Alarm Sound Files")});
    QCOMPARE(app.readFile(kFile), QByteArray("old"));
    QCOMPARE(AppSettings().volume, QStringLiteral("0"));
}

// A named sound file that no longer exists is cleared from the box. The same message follows, the
// window is minimized, one file chooser opens, and no settings file is written.
void TestSettingsFile::saveRefusedWhenSoundFileIsGone()
{
    TestApp app;
    SoundWindow *player = Forms::sound();
    player->soundFileBox->setText(app.path("gone.wav"));
    player->show();
    Press(player->saveSettingsButton);

    QCOMPARE(player->soundFileBox->text(), QString());
    QCOMPARE(app.dialogs.texts(),
             QStringList{QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound")});
    QVERIFY(player->isMinimized());
    QCOMPARE(app.dialogs.fileChooserTitles.size(), 1);
    QVERIFY(!QFile::exists(app.path(kFile)));
    QCOMPARE(AppSettings().soundFile, QString());
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
