// The details window: the column layout and its menus, sorting, the alarm
// flashing, the buttons, indicators, row clicks and the close request.
#include "TestSeams.h"

#include "state/AlarmSwitch.h"
#include "state/AppSettings.h"
#include "state/SettingsFile.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "sound/SoundWindow.h"
#include "util/AppFolder.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Reads the first cell of each top-level row in display order and joins them with commas, so a
// re-sort shows as a changed string such as "Beta,alpha,Gamma".
QString rowNames(const DetailsWindow *d)
{
    QStringList names;
    for (int r = 0; r < d->spreadsheet->topLevelItemCount(); ++r)
        names << d->spreadsheet->topLevelItem(r)->text(0);
    return names.join(u',');
}

// Builds an 18-cell row that is empty except for the name in cell 0 and the date text in cell 2,
// which is column 3, Last Trade Date.
QStringList cells(const QString &name, const QString &date = QString())
{
    QStringList c(18);
    c[0] = name;
    c[2] = date;
    return c;
}


// Reads a 24-bit value with red in the low byte, green in the next and blue in the third, so
// 0x00FF00 is green and 0x0000FF is red.
QColor colorOf(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The contrast ratio of two colours, as the web's accessibility guidelines
// define it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double contrast(const QColor &a, const QColor &b)
{
    // Each channel from 0 to 1 is linearised and then weighted 0.2126, 0.7152 and 0.0722 for red,
    // green and blue to give the relative luminance.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so argument order does not matter. The ratio runs
    // from 1 for equal colours to 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// init builds a fresh TestApp and resets the settings record before every test, and cleanup drops
// the app, so each test starts from default settings and empty dialog recordings.
class TestDetails : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestApp> app;

    // Counts the "Save Settings" presses of the sound window.
    std::unique_ptr<QSignalSpy> saves()
    {
        // The spy is made when called, so its count starts at zero for the step under test. The
        // tests read each click of this button as one store of the settings.
        return std::make_unique<QSignalSpy>(Forms::sound()->saveSettingsButton, &QPushButton::clicked);
    }

private slots:
    void init()
    {
        app = std::make_unique<TestApp>();
        // AppSettings() hands back the shared record by reference. Assigning a fresh
        // AppSettingsData resets every field before any window loads, and the windows read these
        // settings when they load.
        AppSettings() = AppSettingsData();
    }
    void cleanup() { app.reset(); }

    // With default settings each column n shows its default title, is ticked in the View menu,
    // sits at position n and has its stored width. The header section in pixels equals tw of that
    // width in twips. The pale timer runs at 2500 ms, while the 100 ms red timer is idle until a
    // pale phase starts it.
    void firstRunLayout()
    {
        DetailsWindow *d = Forms::details();
        QCOMPARE(d->windowTitle(), QStringLiteral("Valquor Details"));
        const AppSettingsData fresh;
        for (int n = 1; n <= 18; ++n) {
            QCOMPARE(d->columnTitle(n), fresh.columnName[n - 1]);
            QCOMPARE(d->Column[n - 1]->text(), fresh.columnName[n - 1]);
            QVERIFY(d->VColumn[n - 1]->isChecked());
            QCOMPARE(d->columnPosition(n), n);
            QCOMPARE(d->columnWidth(n), fresh.clmw[n - 1].width.toFloat());
            QCOMPARE(d->spreadsheet->header()->sectionSize(n - 1), d->tw(d->columnWidth(n)));
        }
        QVERIFY(!d->noticePanel->isHidden());
        QVERIFY(d->flashinglight->isChecked());
        QVERIFY(!d->redcolor->isChecked());
        QVERIFY(d->paleFlashTimer->isActive());
        QVERIFY(!d->redFlashTimer->isActive());
        QCOMPARE(d->paleFlashTimer->interval(), 2500);
        QCOMPARE(d->redFlashTimer->interval(), 100);
        QCOMPARE(d->statusPanels->panelText(1), QStringLiteral("Showing Stock Details"));
    }

    // Settings changed before the window loads shape its layout. Titles are cut to 15 characters,
    // a width of 0 hides a column and unticks it, a stored position moves a column, and refused
    // width or position texts leave the default in place.
    void restoreFromSettings()
    {
        AppSettingsData &s = AppSettings();
        s.columnName[1] = QStringLiteral("Twenty characters!!");
        s.clmw[4] = {QStringLiteral("0"), 255, QString()};             // hidden from the menu
        s.clmw[6] = {QStringLiteral("900"), 255, QStringLiteral("1")}; // marked hidden, stored wide: Bid first
        s.clmw[2].width = QStringLiteral("wide");                      // refused: keeps its width
        s.clmw[3].position = QStringLiteral("19");                     // refused: stays in place
        DetailsWindow *d = Forms::details();
        // The 20-character name shows as its first 15 characters in the header and in both menus.
        QCOMPARE(d->columnTitle(2), QStringLiteral("Twenty characte"));
        QCOMPARE(d->Column[1]->text(), QStringLiteral("Twenty characte"));
        QCOMPARE(d->VColumn[1]->text(), QStringLiteral("Twenty characte"));
        QCOMPARE(d->columnWidth(5), 0.0f);
        QVERIFY(!d->VColumn[4]->isChecked());
        QCOMPARE(d->columnWidth(7), 900.0f);
        QVERIFY(!d->VColumn[6]->isChecked());
        QCOMPARE(d->columnWidth(3), 1349.85f);
        // Bid at position 1 pushes the others one place right: Stock Name goes to 2, and column 4
        // goes to 5 although its own stored position, 19, was refused.
        QCOMPARE(d->columnPosition(7), 1);
        QCOMPARE(d->columnPosition(1), 2);
        QCOMPARE(d->columnPosition(4), 5); // shifted by Bid, not moved itself

        // The entry of a column marked hidden shows it again at 1100.
        d->VColumn[6]->trigger();
        // Showing the column again gives it the reset width 1100, not its stored 900. The record
        // then holds 16777215, the value shown columns carry, where a hidden one holds 255.
        QVERIFY(d->VColumn[6]->isChecked());
        QCOMPARE(d->columnWidth(7), 1100.0f);
        QCOMPARE(AppSettings().clmw[6].hidden, 16777215);
    }

    // Only the exact text OFF picks the red style; "off" in lower case still flashes. Only "1"
    // hides the notice panel, while "0", "2" and "yes" all leave it shown.
    void loadStyle_data()
    {
        QTest::addColumn<QString>("flashingLight");
        QTest::addColumn<QString>("hideDailyNotice");
        QTest::addColumn<bool>("flashing");
        QTest::addColumn<bool>("noticeShown");
        QTest::newRow("defaults") << "ON" << "0" << true << true;
        QTest::newRow("red colour") << "OFF" << "0" << false << true;
        QTest::newRow("lower case off still flashes") << "off" << "0" << true << true;
        QTest::newRow("notice turned off") << "ON" << "1" << true << false;
        QTest::newRow("greyed shows the notice") << "ON" << "2" << true << true;
        QTest::newRow("unusable mark shows the notice") << "ON" << "yes" << true << true;
    }
    // The settings are written before Forms::details() loads the window, since style and notice
    // are read at load. The red timer never runs straight after loading.
    void loadStyle()
    {
        QFETCH(QString, flashingLight);
        QFETCH(QString, hideDailyNotice);
        QFETCH(bool, flashing);
        QFETCH(bool, noticeShown);
        AppSettings().flashingLight = flashingLight;
        AppSettings().hideDailyNotice = hideDailyNotice;
        DetailsWindow *d = Forms::details();
        QCOMPARE(d->flashinglight->isChecked(), flashing);
        QCOMPARE(d->redcolor->isChecked(), !flashing);
        QCOMPARE(d->paleFlashTimer->isActive(), flashing);
        QVERIFY(!d->redFlashTimer->isActive());
        QCOMPARE(!d->noticePanel->isHidden(), noticeShown);
    }

    // Layout changed with the mouse and the menus, stored at close into
    // alarmsettings.inf, read back and restored by the next opening.
    void layoutRoundTrip()
    {
        DetailsWindow *d = Forms::details();
        d->VColumn[4]->trigger();                                   // hide Change
        QHeaderView *header = d->spreadsheet->header();
        // moveSection takes visual indexes, so visualIndex(6) finds where Bid, logical section 6
        // (column 7), currently sits.
        header->moveSection(header->visualIndex(6), 0); // drag Bid first
        header->resizeSection(1, 80);                   // drag Last Trade's edge
        // The dragged width in twips is kept so that the reloaded window can be compared against
        // it exactly.
        const float dragged = d->columnWidth(2);
        QCOMPARE(d->columnPosition(7), 1);

        MainMenuWindow *main = Forms::mainMenu();
        main->show();
        // Leaving through Main Menu unloads the window and stores its layout. Change gets hidden
        // mark 255 and width "0", Bid gets position "1", and Stock Name moves to "2" with its
        // width "1440".
        Press(d->mainMenuButton); // "Main Menu": unloads this window
        QVERIFY(!Forms::detailsIfLoaded());
        QCOMPARE(main->statusPanels->panelText(1), QStringLiteral("Ready"));
        QCOMPARE(AppSettings().clmw[4].hidden, 255);
        QCOMPARE(AppSettings().clmw[4].width, QStringLiteral("0"));
        QCOMPARE(AppSettings().clmw[6].position, QStringLiteral("1"));
        QCOMPARE(AppSettings().clmw[0].position, QStringLiteral("2"));
        QCOMPARE(AppSettings().clmw[0].width, QStringLiteral("1440"));
        QVERIFY(QFile::exists(SettingsFile::path()));

        // The record is reset before reading the file back, so the next window can only get its
        // layout from what was written to disk.
        AppSettings() = AppSettingsData();
        QCOMPARE(SettingsFile::read(AppSettings()), SettingsFile::ReadResult::Read);
        d = Forms::details();
        QCOMPARE(d->columnWidth(5), 0.0f);
        QVERIFY(!d->VColumn[4]->isChecked());
        QCOMPARE(d->columnPosition(7), 1);
        // The dragged width survives the round trip through its stored text without change.
        QCOMPARE(d->columnWidth(2), dragged);

        // "Change the Position" > "Default": identity order at once.
        d->defaultposition->trigger();
        // Default positions are stored in the record at once, as the texts "1" to "18".
        for (int n = 1; n <= 18; ++n) {
            QCOMPARE(d->columnPosition(n), n);
            QCOMPARE(AppSettings().clmw[n - 1].position, QString::number(n));
        }
    }

    // Each hide or show from the View menu stores the settings once. Hiding sets the section to 0
    // pixels, and showing again uses 1100 twips rather than the width the column had before.
    void hideShowAndDefaults()
    {
        DetailsWindow *d = Forms::details();
        const auto saved = saves();
        d->VColumn[4]->trigger();
        QVERIFY(!d->VColumn[4]->isChecked());
        QCOMPARE(d->columnWidth(5), 0.0f);
        QCOMPARE(d->spreadsheet->header()->sectionSize(4), 0);
        QCOMPARE(AppSettings().clmw[4].hidden, 255);
        QCOMPARE(saved->count(), 1);
        d->VColumn[4]->trigger();
        QVERIFY(d->VColumn[4]->isChecked());
        QCOMPARE(d->columnWidth(5), 1100.0f);
        QCOMPARE(AppSettings().clmw[4].hidden, 16777215);
        QCOMPARE(saved->count(), 2);

        // "Resize" > "Default" shows every column and resets the widths.
        d->VColumn[8]->trigger();
        // setColumnWidth takes the column number and a width in twips. Column 1 set to 3000 here
        // is expected back at 1440 after the reset.
        d->setColumnWidth(1, 3000);
        d->colwidthdefault->trigger();
        QVERIFY(d->VColumn[8]->isChecked());
        QCOMPARE(d->columnWidth(9), 799.93f);
        QCOMPARE(d->columnWidth(1), 1440.0f);
        QCOMPARE(d->columnWidth(14), 1000.06f);
        QCOMPARE(AppSettings().clmw[13].width, QStringLiteral("1000.06"));
        QCOMPARE(AppSettings().clmw[0].width, QStringLiteral("1440"));
        for (const auto &c : AppSettings().clmw)
            QCOMPARE(c.hidden, 16777215);
        // Two stores come from the toggles and one from hiding column 9; the direct width change
        // and Resize > Default together add one more.
        QCOMPARE(saved->count(), 4);
    }

    // Spreadsheet > Default stores once. It restores the titles in the header, both menus and the
    // settings, ticks every column, and puts back identity positions. Column 3, stored hidden with
    // width 0, returns at its default 1349.85 rather than 1100.
    void spreadsheetDefault()
    {
        AppSettings().columnName[0] = QStringLiteral("Name");
        AppSettings().clmw[2] = {QStringLiteral("0"), 255, QStringLiteral("1")};
        DetailsWindow *d = Forms::details();
        const auto saved = saves();
        d->settodefaultspreadsheet->trigger();
        QCOMPARE(saved->count(), 1);
        for (int n = 1; n <= 18; ++n) {
            const QString title = AppSettingsData::defaultColumnName(n);
            QCOMPARE(d->columnTitle(n), title);
            QCOMPARE(d->Column[n - 1]->text(), title);
            QCOMPARE(d->VColumn[n - 1]->text(), title);
            QCOMPARE(AppSettings().columnName[n - 1], title);
            QVERIFY(d->VColumn[n - 1]->isChecked());
            QCOMPARE(d->columnPosition(n), n);
        }
        QCOMPARE(d->columnWidth(3), 1349.85f);
    }

    // Column 1 asks with "Enter value", the other columns with "Enter a value". An empty answer,
    // as from Cancel, changes nothing and stores nothing.
    void rename_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title"); // empty: nothing changes
        QTest::newRow("twenty characters cut")
            << 2 << "Twenty characters!!!" << "Enter a value between 1 and 15 characters" << "Twenty characte";
        QTest::newRow("short") << 1 << "Name" << "Enter value between 1 and 15 characters" << "Name";
        QTest::newRow("cancel or empty") << 18 << "" << "Enter a value between 1 and 15 characters" << "";
    }
    // The answer is queued in the test dialogs before the trigger, and the input box takes it as
    // its reply; prompts records the text the box showed.
    void rename()
    {
        QFETCH(int, column);
        QFETCH(QString, answer);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        DetailsWindow *d = Forms::details();
        const QString before = d->columnTitle(column);
        const auto saved = saves();
        app->dialogs.inputAnswers.enqueue(answer);
        d->Column[column - 1]->trigger();
        QCOMPARE(app->dialogs.prompts, QStringList{prompt});
        // An empty expected title marks the cancel row: every title stays as it was and nothing is
        // stored.
        if (title.isEmpty()) {
            QCOMPARE(d->columnTitle(column), before);
            QCOMPARE(d->Column[column - 1]->text(), before);
            QCOMPARE(AppSettings().columnName[column - 1], before);
            QCOMPARE(saved->count(), 0);
            return;
        }
        // The header title and the stored name are cut to 15 characters, while both menus keep the
        // full answer until the next load, which reads the cut name back from the settings.
        QCOMPARE(d->columnTitle(column), title);
        QCOMPARE(AppSettings().columnName[column - 1], title);
        QCOMPARE(d->Column[column - 1]->text(), answer);
        QCOMPARE(d->VColumn[column - 1]->text(), answer);
        QCOMPARE(saved->count(), 1);

        // The next opening shows the cut title in the menus too.
        Forms::unloadAll();
        d = Forms::details();
        QCOMPARE(d->Column[column - 1]->text(), title);
        QCOMPARE(d->VColumn[column - 1]->text(), title);
    }

    // The Other sorting message names column 1 by the full 20-character typed answer, not by the
    // 15-character header title, followed by the titles of columns 3 and 4.
    void otherSortingNamesTypedTitles()
    {
        DetailsWindow *d = Forms::details();
        app->dialogs.inputAnswers.enqueue(QStringLiteral("My twenty char title"));
        d->Column[0]->trigger();
        d->Othersorting->trigger();
        const RecordedMessage m = app->dialogs.messages.last();
        QCOMPARE(m.text, QStringLiteral("You can also sort your stocks (ascending / descending) by clicking on the "
                                        "column title. Available sorts are: My twenty char title, Last Trade Date "
                                        "and Last Trade Time"));
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.title, QStringLiteral("Valquor"));
    }

    // The entries are looked up by object name, CCP and ChagecolWidth, so renaming those actions
    // breaks this test.
    void notices_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("positions") << "CCP"
                                   << "To move one column left or right, click and hold on it's title and then "
                                      "drag and drop column.";
        QTest::newRow("widths") << "ChagecolWidth"
                                << "To change columns width size, left click and hold on it's title's edge.";
    }
    // Each entry shows exactly one information message and stores nothing.
    void notices()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        DetailsWindow *d = Forms::details();
        const auto saved = saves();
        d->findChild<QAction *>(entry)->trigger();
        QCOMPARE(app->dialogs.messages.size(), 1);
        QCOMPARE(app->dialogs.messages[0].text, text);
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Information);
        QCOMPARE(saved->count(), 0);
    }

    // Title clicks through the real header; rows added later keep the order
    // and every cell stays with its row.
    void sortByTitles()
    {
        DetailsWindow *d = Forms::details();
        d->noticePanel->hide();
        d->show();
        // The window is shown and exposed so that header clicks land on real section positions;
        // the notice panel is hidden first.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Dates are compared as text, so "1/10/2026" sorts before "1/2/2026" and "1/3/2026".
        QTreeWidgetItem *b = d->addRow(cells(QStringLiteral("Beta"), QStringLiteral("1/3/2026")));
        d->addRow(cells(QStringLiteral("alpha"), QStringLiteral("1/10/2026")));
        d->addRow(cells(QStringLiteral("Gamma"), QStringLiteral("1/2/2026")));
        QCOMPARE(rowNames(d), QStringLiteral("Beta,alpha,Gamma"));

        QHeaderView *header = d->spreadsheet->header();
        // Clicks the middle of a column's header section in viewport coordinates. The column
        // argument is 1-based, header sections are 0-based.
        const auto clickTitle = [&](int column) {
            const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        };
        clickTitle(2); // Last Trade: nothing
        QCOMPARE(rowNames(d), QStringLiteral("Beta,alpha,Gamma"));
        QVERIFY(!d->sortState().sorted);
        clickTitle(3); // by date text, ascending
        QCOMPARE(rowNames(d), QStringLiteral("alpha,Gamma,Beta"));
        clickTitle(3); // descending
        QCOMPARE(rowNames(d), QStringLiteral("Beta,Gamma,alpha"));
        QVERIFY(header->isSortIndicatorShown());
        // sortIndicatorSection is 0-based, so 2 is column 3, the date.
        QCOMPARE(header->sortIndicatorSection(), 2);
        clickTitle(5); // nothing, and the mark stays on the date
        QCOMPARE(header->sortIndicatorSection(), 2);

        d->Ascending->trigger();
        // Ascending sorts by name with capitals before lower case, which leaves "Beta,Gamma,alpha"
        // in that order.
        QCOMPARE(rowNames(d), QStringLiteral("Beta,Gamma,alpha"));
        // A row added while sorted goes to its place; a cell set through its
        // pointer lands in that row however the rows moved.
        QTreeWidgetItem *a = d->addRow(cells(QStringLiteral("Alpha")));
        // Alpha goes straight to the top while sorted, ahead of Beta, and "alpha" stays last.
        QCOMPARE(rowNames(d), QStringLiteral("Alpha,Beta,Gamma,alpha"));
        d->setCell(a, 2, QStringLiteral("12.5"));
        d->setCell(b, 2, QStringLiteral("7"));
        QCOMPARE(a->text(1), QStringLiteral("12.5"));
        // Row 1 is now Beta, row b, and it got its own value although the rows moved after it was
        // added.
        QCOMPARE(d->spreadsheet->topLevelItem(1)->text(1), QStringLiteral("7"));
        // Changing the name cell through setCell re-sorts the rows: Alpha renamed Zeta moves to
        // third place.
        d->setCell(a, 1, QStringLiteral("Zeta"));
        QCOMPARE(rowNames(d), QStringLiteral("Beta,Gamma,Zeta,alpha"));

        d->Descending->trigger();
        QCOMPARE(rowNames(d), QStringLiteral("alpha,Zeta,Gamma,Beta"));
        clickTitle(1); // the key is already the name: flips to ascending
        QCOMPARE(rowNames(d), QStringLiteral("Beta,Gamma,Zeta,alpha"));
    }

    // Autosize stores once and fits every column to its widest cell plus padding, hidden columns
    // included.
    void autoSize()
    {
        DetailsWindow *d = Forms::details();
        d->VColumn[5]->trigger(); // hide % Change
        const QString longText = QStringLiteral("A rather long cell text for the change column");
        QStringList row = cells(QStringLiteral("X"));
        row[4] = QStringLiteral("1.5");
        row[5] = longText;
        d->addRow(row);
        row[4] = QStringLiteral("-0.25");
        row[5] = QStringLiteral("short");
        d->addRow(row);
        const auto saved = saves();
        d->Autosize->trigger();
        QCOMPARE(saved->count(), 1);
        // The fit is checked against the list's font metrics in pixels, while the other checks
        // compare columnWidth in twips.
        const QFontMetrics fm(d->spreadsheet->font());
        // Hidden columns are sized too; the entry stays unticked.
        QVERIFY(!d->VColumn[5]->isChecked());
        QVERIFY(d->spreadsheet->header()->sectionSize(5) >= fm.horizontalAdvance(longText));
        // The widest cell counts, not the title ("Change" is wider than "1.5").
        const int five = d->spreadsheet->header()->sectionSize(4);
        QVERIFY(five >= fm.horizontalAdvance(QStringLiteral("-0.25")));
        // Column 5's cells are short, so its width stays below the long text of column 6, which
        // ends wider.
        QVERIFY(five < fm.horizontalAdvance(longText));
        QVERIFY(d->columnWidth(6) > d->columnWidth(5));
        // An empty column shrinks to the padding alone.
        QVERIFY(d->columnWidth(10) < 400);
    }

    // The alarm row gets red in columns 1 to 14 and magenta at 16; the calm row gets one green
    // cell. Values use the byte order that colorOf reads.
    void flashing()
    {
        DetailsWindow *d = Forms::details();
        QTreeWidgetItem *alarm = d->addRow(cells(QStringLiteral("Acme")));
        QTreeWidgetItem *calm = d->addRow(cells(QStringLiteral("Calm")));
        for (int c = 1; c <= 14; ++c)
            d->setCellColor(alarm, c, DetailsWindow::kRed);
        d->setCellColor(alarm, 16, DetailsWindow::kMagenta);
        d->setCellColor(calm, 1, 0x00FF00);

        // Both phases, and the red style's colours, read against the row.
        const auto readable = [d](QTreeWidgetItem *row) {
            for (int c = 1; c <= 18; ++c) {
                const QColor text = colorOf(DetailsWindow::cellColor(row, c));
                const double ratio = contrast(text, d->cellBackground(row, c));
                if (ratio < 4.5)
                    return QStringLiteral("column %1: %2 on %3 is %4:1")
                        .arg(c).arg(text.name(), d->cellBackground(row, c).name()).arg(ratio);
            }
            return QString();
        };
        QCOMPARE(readable(alarm), QString());

        // In the pale phase every alarm cell, uncoloured ones included, turns maroon on pale
        // yellow, and the calm row keeps its own colours on white. The red timer then takes over
        // from the pale one.
        d->paleAlarmRows();
        for (int c = 1; c <= 18; ++c) {
            QCOMPARE(DetailsWindow::cellColor(alarm, c), DetailsWindow::kMaroon);
            QCOMPARE(d->cellBackground(alarm, c), colorOf(DetailsWindow::kPaleYellow));
        }
        QCOMPARE(readable(alarm), QString());
        QCOMPARE(d->cellBackground(calm, 1), QColor(Qt::white));
        QCOMPARE(DetailsWindow::cellColor(calm, 1), quint32(0x00FF00));
        QCOMPARE(DetailsWindow::cellColor(calm, 2), quint32(0));
        QVERIFY(d->redFlashTimer->isActive());
        QVERIFY(!d->paleFlashTimer->isActive());

        // In the red phase all 18 alarm cells turn red on white, the magenta cell too, and the
        // pale timer runs again in place of the red one.
        d->redAlarmRows();
        for (int c = 1; c <= 18; ++c) {
            QCOMPARE(DetailsWindow::cellColor(alarm, c), DetailsWindow::kRed); // magenta cell included
            QCOMPARE(d->cellBackground(alarm, c), QColor(Qt::white));
        }
        QCOMPARE(readable(alarm), QString());
        QCOMPARE(DetailsWindow::cellColor(calm, 1), quint32(0x00FF00));
        QVERIFY(d->paleFlashTimer->isActive());
        QVERIFY(!d->redFlashTimer->isActive());

        // "Red Color" in the pale phase stops both; the pale row stays pale.
        d->paleAlarmRows();
        const auto saved = saves();
        // Red Color stores OFF once, unticks Flashing light and stops both timers.
        d->redcolor->trigger();
        QVERIFY(d->redcolor->isChecked());
        QVERIFY(!d->flashinglight->isChecked());
        QVERIFY(!d->paleFlashTimer->isActive());
        QVERIFY(!d->redFlashTimer->isActive());
        QCOMPARE(AppSettings().flashingLight, QStringLiteral("OFF"));
        QCOMPARE(saved->count(), 1);
        // The row stays as the last pale phase painted it.
        QCOMPARE(DetailsWindow::cellColor(alarm, 1), DetailsWindow::kMaroon);
        d->paleAlarmRows(); // a tick still queued: stops, recolours nothing
        QCOMPARE(DetailsWindow::cellColor(alarm, 1), DetailsWindow::kMaroon);

        // Flashing light stores ON, which is the second store, and starts both timers.
        d->flashinglight->trigger();
        QVERIFY(d->flashinglight->isChecked());
        QVERIFY(!d->redcolor->isChecked());
        QVERIFY(d->paleFlashTimer->isActive());
        QVERIFY(d->redFlashTimer->isActive());
        QCOMPARE(AppSettings().flashingLight, QStringLiteral("ON"));
        QCOMPARE(saved->count(), 2);
    }

    // The flashing repaints rows; the keyboard stays where the user put it.
    void flashingLeavesTheFocusOnTheSheet()
    {
        DetailsWindow *d = Forms::details();
        d->show();
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTreeWidgetItem *alarm = d->addRow(cells(QStringLiteral("Acme")));
        d->addRow(cells(QStringLiteral("Beta")));
        d->setCellColor(alarm, 1, DetailsWindow::kRed);
        // Focus and the current row are set by hand. Two pale-and-red rounds stand for two periods
        // of the 2500 ms timer.
        d->spreadsheet->setFocus(Qt::MouseFocusReason);
        d->spreadsheet->setCurrentItem(alarm);

        for (int i = 0; i < 2; ++i) { // two periods: five seconds
            d->paleAlarmRows();
            d->redAlarmRows();
        }
        // Focus is still on the list, and Down then moves from Acme to Beta, so the current row
        // was kept as well.
        QCOMPARE(QApplication::focusWidget(), d->spreadsheet);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(d->spreadsheet->currentItem()->text(0), QStringLiteral("Beta"));
    }

    void indicators_data()
    {
        // With 3 complete quotes that have a last trade the indicators explain themselves with an
        // Information icon; with 0 they use Exclamation.
        QTest::addColumn<int>("counter"); // complete and with a last trade
        QTest::addColumn<int>("icon");
        QTest::newRow("quotes came") << 3 << int(MsgIcon::Information);
        QTest::newRow("none came") << 0 << int(MsgIcon::Exclamation);
    }
    void indicators()
    {
        QFETCH(int, counter);
        QFETCH(int, icon);
        DetailsWindow *d = Forms::details();
        d->quoteCounts.complete = counter;
        d->quoteCounts.withLastTrade = counter;
        d->connectionIndicator->setToolTip(QStringLiteral("Connected"));
        d->completenessIndicator->setToolTip(QStringLiteral("All data"));
        // Each explain call shows its indicator's tool tip as the message text, under a title of
        // its own.
        d->explainConnection();
        d->explainCompleteness();
        QCOMPARE(app->dialogs.messages.size(), 2);
        QCOMPARE(app->dialogs.messages[0].text, QStringLiteral("Connected"));
        QCOMPARE(app->dialogs.messages[0].title, QStringLiteral("Internet connection and stock indicator"));
        QCOMPARE(int(app->dialogs.messages[0].icon), icon);
        QCOMPARE(app->dialogs.messages[1].text, QStringLiteral("All data"));
        QCOMPARE(app->dialogs.messages[1].title, QStringLiteral("Data Status Indicator"));
        QCOMPARE(int(app->dialogs.messages[1].icon), icon);
    }

    // Every control has a name a screen reader can speak: buttons and
    // boxes by their captions, pictures and the list by names of their own.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("refreshButton") << "refreshButton" << "Refresh";
        QTest::newRow("mainMenuButton") << "mainMenuButton" << "Main Menu";
        QTest::newRow("editStocksButton") << "editStocksButton" << "Edit Stocks";
        QTest::newRow("setupAlarmButton") << "setupAlarmButton" << "Setup Alarm";
        QTest::newRow("alarmSwitchButton") << "alarmSwitchButton" << "Alarm";
        QTest::newRow("eAlarmSetupButton") << "eAlarmSetupButton" << "Setup E-Alarm";
        QTest::newRow("hideButton") << "hideButton" << "Hide";
        QTest::newRow("exitButton") << "exitButton" << "Exit";
        QTest::newRow("spreadsheet") << "spreadsheet" << "Stock details";
        QTest::newRow("connectionIndicator") << "connectionIndicator" << "Internet connection: not checked yet";
        QTest::newRow("completenessIndicator") << "completenessIndicator" << "Stock information: not checked yet";
        QTest::newRow("hintIcon") << "hintIcon" << ""; // a screen reader passes the hint by
        QTest::newRow("noticePanel") << "noticePanel" << "Notice";
        QTest::newRow("noticeOkButton") << "noticeOkButton" << "OK";
        QTest::newRow("hideNoticeBox") << "hideNoticeBox" << "Don't show this message again";
        QTest::newRow("statusPanels") << "statusPanels" << "Status";
    }
    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        DetailsWindow *d = Forms::details();
        // The control is looked up by the object name given in the row's tag.
        QWidget *w = d->findChild<QWidget *>(control);
        QVERIFY(w);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }

    // Every control the shown window holds after a refresh (indicators
    // included) has a name; the indicators' state is their description.
    void everyShownControlIsNamed()
    {
        // A quote host on the local machine and one stock file give the refresh something to ask
        // for, which shows the indicators.
        app->writeFile(QStringLiteral("services.inf"), "[hosts]\r\nQuoteHost=127.0.0.1:1\r\n");
        StockRecord r;
        r.StockName = QStringLiteral("Acme");
        r.Symbol = QStringLiteral("ACME");
        QVERIFY(StockFile::write(r));
        DetailsWindow *d = Forms::details();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        Press(d->refreshButton);
        QVERIFY(d->completenessIndicator->isVisible());
        // An indicator's state is spoken through its accessible description, which equals its tool
        // tip.
        QCOMPARE(QAccessible::queryAccessibleInterface(d->completenessIndicator)->text(QAccessible::Description),
                 d->completenessIndicator->toolTip());
        QStringList nameless;
        for (QWidget *w : d->findChildren<QWidget *>()) {
            // Controls carry their member names; Qt's own parts (scroll
            // bars, the header, the size grip) are spoken by their owners.
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")
                || w == d->centralWidget())
                continue;
            const QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            // Widgets that report themselves invisible to accessibility are skipped. Any other
            // shown, named control without a spoken name is listed by object name and class for
            // the failure message.
            if (a && a->state().invisible) // decoration, passed by
                continue;
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                nameless << w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
        }
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u", ")));
    }

    // A row with a tool tip shows it in status panel 1, and a row without one shows "<name>
    // selected".
    void rowClick()
    {
        DetailsWindow *d = Forms::details();
        QTreeWidgetItem *alarm = d->addRow(cells(QStringLiteral("Acme")));
        d->setRowToolTip(alarm, QStringLiteral("Acme fell below 8"));
        QTreeWidgetItem *calm = d->addRow(cells(QStringLiteral("Calm")));
        d->showRowNote(alarm);
        QCOMPARE(d->statusPanels->panelText(1), QStringLiteral("Acme fell below 8"));
        d->showRowNote(calm);
        QCOMPARE(d->statusPanels->panelText(1), QStringLiteral("Calm selected"));
    }

    void doubleClick()
    {
        DetailsWindow *d = Forms::details();
        d->show();
        d->editRowStock(); // nothing selected: nothing happens
        QVERIFY(app->dialogs.messages.isEmpty());

        // A row whose stock has no file shows one critical message titled " File Missing", and the
        // window stays shown.
        QTreeWidgetItem *gone = d->addRow(cells(QStringLiteral("Gone")));
        d->spreadsheet->setCurrentItem(gone);
        d->editRowStock();
        QCOMPARE(app->dialogs.messages.size(), 1);
        QCOMPARE(app->dialogs.messages[0].text, QStringLiteral(" File for stock Gone was not found!"));
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Critical);
        QCOMPARE(app->dialogs.messages[0].title, QStringLiteral(" File Missing"));
        QVERIFY(d->isVisible());

        // With a stock file written and the name in the editor's list, editing loads it: the name
        // box is filled, Load is pressed once, and the list row is selected. The details window is
        // hidden but stays loaded.
        StockRecord acmeRecord;
        acmeRecord.StockName = QStringLiteral("Acme");
        acmeRecord.Symbol = QStringLiteral("ACME");
        QVERIFY(StockFile::write(acmeRecord));
        StockEditor *editor = Forms::stockEditor();
        editor->stockList->addItems({QStringLiteral("Acme"), QStringLiteral("Zed")});
        const QSignalSpy opened(editor->loadStockButton, &QPushButton::clicked);
        QTreeWidgetItem *acme = d->addRow(cells(QStringLiteral("Acme")));
        d->spreadsheet->setCurrentItem(acme);
        d->editRowStock();
        QCOMPARE(app->dialogs.messages.last().text, QStringLiteral("Acme is selected for editing"));
        QCOMPARE(app->dialogs.messages.last().icon, MsgIcon::Information);
        QCOMPARE(editor->nameBox->text(), QStringLiteral("Acme"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(editor->stockList->currentItem()->text(), QStringLiteral("Acme"));
        QVERIFY(editor->isVisible());
        QVERIFY(!d->isVisible());
        QVERIFY(Forms::detailsIfLoaded()); // hidden, still loaded
    }

    void closeWhileMainHidden()
    {
        DetailsWindow *d = Forms::details();
        d->show();
        app->dialogs.answers.enqueue(MsgAnswer::No);
        // With the main menu not shown, closing asks "Exit Valquor?" with Yes and No and no icon;
        // answering No refuses the close and keeps the window.
        QVERIFY(!d->close());
        QVERIFY(Forms::detailsIfLoaded());
        QCOMPARE(app->dialogs.messages.size(), 1);
        QCOMPARE(app->dialogs.messages[0].text, QStringLiteral("Exit Valquor?"));
        QCOMPARE(app->dialogs.messages[0].buttons, MsgButtons::YesNo);
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::None);
        QCOMPARE(app->end.calls, 0);

        // Position 1 is cleared so that any unload step storing the layout would fill it again. It
        // stays empty, so the Yes path ends the program without those steps.
        AppSettings().clmw[0].position.clear();
        app->dialogs.answers.enqueue(MsgAnswer::Yes);
        QVERIFY(endsProgram([&] { d->close(); }));
        QVERIFY(QFile::exists(app->path(QStringLiteral("MH.txt")))); // last-run record written
        QVERIFY(AppSettings().clmw[0].position.isEmpty());           // no unload steps
    }

    void closeWhileMainShown()
    {
        DetailsWindow *d = Forms::details();
        // The main menu is loaded first, then shown, so the close below finds it visible.
        MainMenuWindow *main = Forms::mainMenu(); // its load pushes the stored settings
        d->hideNoticeBox->setChecked(true);
        main->show();
        // The dialog recordings are cleared after the main menu loads, so only messages from the
        // close are checked.
        app->dialogs.clear();
        d->show();
        QVERIFY(d->close());
        QVERIFY(!Forms::detailsIfLoaded());
        QVERIFY(app->dialogs.texts().filter(QStringLiteral("Exit Valquor?")).isEmpty());
        QCOMPARE(app->end.calls, 0);
        // Closing unloads the window without asking, and the unload stores the ticked notice box
        // as hideDailyNotice "1" along with positions such as "18" for column 18.
        QCOMPARE(AppSettings().hideDailyNotice, QStringLiteral("1"));
        QCOMPARE(AppSettings().clmw[17].position, QStringLiteral("18"));
    }

    void exitButton()
    {
        DetailsWindow *d = Forms::details();
        app->dialogs.answers.enqueue(MsgAnswer::No);
        // Exit asks on every press, and No keeps the window loaded and the program running.
        Press(d->exitButton);
        QVERIFY(Forms::detailsIfLoaded());
        QCOMPARE(app->end.calls, 0);

        // Column 1 is moved to the last place, so the stored position "18" shows the layout was
        // written before the program ended.
        d->spreadsheet->header()->moveSection(0, 17);
        app->dialogs.answers.enqueue(MsgAnswer::Yes);
        QVERIFY(endsProgram([&] { Press(d->exitButton); }));
        QCOMPARE(app->dialogs.texts().filter(QStringLiteral("Exit Valquor?")).size(), 2); // once per press
        QCOMPARE(AppSettings().clmw[0].position, QStringLiteral("18"));                   // the layout was stored
    }

    // Buttons that lead to other windows press the main menu's buttons.
    void navigation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mainButton"); // pressed on the main menu; empty: none
        QTest::addColumn<bool>("unloaded");
        QTest::newRow("Main Menu") << "mainMenuButton" << "" << true;
        QTest::newRow("Edit Stocks") << "editStocksButton" << "editStocksButton" << true;
        QTest::newRow("Setup Alarm") << "setupAlarmButton" << "setupAlarmButton" << true;
        QTest::newRow("Setup E-Alarm") << "eAlarmSetupButton" << "eAlarmSetupButton" << false;
        QTest::newRow("alarm switch") << "alarmSwitchButton" << "alarmSwitchButton" << false;
    }
    void navigation()
    {
        QFETCH(QString, button);
        QFETCH(QString, mainButton);
        QFETCH(bool, unloaded);
        MainMenuWindow *main = Forms::mainMenu();
        DetailsWindow *d = Forms::details();
        d->show();
        std::unique_ptr<QSignalSpy> pressed;
        // The spy is made only for rows that name a main-menu button.
        if (!mainButton.isEmpty())
            pressed = std::make_unique<QSignalSpy>(main->findChild<QPushButton *>(mainButton),
                                                   &QPushButton::clicked);
        Press(d->findChild<QPushButton *>(button));
        if (pressed)
            QCOMPARE(pressed->count(), 1);
        QCOMPARE(!Forms::detailsIfLoaded(), unloaded);
        if (unloaded) {
            // Without a main-menu press the status panel still reads Ready, and no row asks about
            // exiting or ends the program.
            if (mainButton.isEmpty()) // the main menu's own buttons write their status
                QCOMPARE(main->statusPanels->panelText(1), QStringLiteral("Ready"));
            QVERIFY(app->dialogs.texts().filter(QStringLiteral("Exit Valquor?")).isEmpty());
        } else if (button == u"eAlarmSetupButton") {
            QVERIFY(!d->isVisible());
        }
        QCOMPARE(app->end.calls, 0);
    }

    void hideButton()
    {
        DetailsWindow *d = Forms::details();
        d->show();
        Press(d->hideButton);
        // Hide minimises the window rather than unloading it.
        QVERIFY(d->isMinimized());
    }

    void hintPictures()
    {
        MainMenuWindow *main = Forms::mainMenu();
        DetailsWindow *d = Forms::details();
        // Builds an enter event by hand and sends it synchronously, so no real pointer movement is
        // needed.
        const auto enter = [](QWidget *w) {
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(w, &e);
        };
        enter(d->refreshButton);
        // Entering a button copies the matching main-menu picture into hintIcon. The alarm
        // switch's picture follows the switch's current state.
        QCOMPARE(d->hintIcon->pixmap().toImage(), main->refreshIcon->pixmap().toImage());
        enter(d->alarmSwitchButton); // "Alarm is off"
        QCOMPARE(d->hintIcon->pixmap().toImage(), main->alarmOffIcon->pixmap().toImage());
        alarmSwitch().switchOn();
        enter(d->alarmSwitchButton);
        QCOMPARE(d->hintIcon->pixmap().toImage(), main->alarmOnIcon->pixmap().toImage());
        enter(d->completenessIndicator); // other controls change nothing
        QCOMPARE(d->hintIcon->pixmap().toImage(), main->alarmOnIcon->pixmap().toImage());
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // A mouse move over the window's background clears the hint picture.
        QCoreApplication::sendEvent(d->centralWidget(), &move);
        QVERIFY(d->hintIcon->pixmap().isNull());
    }

    void noticePanel()
    {
        DetailsWindow *d = Forms::details();
        const auto saved = saves();
        Press(d->noticeOkButton);
        QVERIFY(d->noticePanel->isHidden());
        QCOMPARE(saved->count(), 1);
    }

    void helpEntries()
    {
        DetailsWindow *d = Forms::details();
        d->sdh->trigger();
        d->mh->trigger();
        // The two help entries open their pages through the shell recorder, in order: the details
        // page, then the help index.
        QCOMPARE(app->shell.opened, (QStringList{AppFolder::helpUrl(QStringLiteral("/help/valquor/details.htm")),
                                                 AppFolder::helpUrl(QStringLiteral("/help/valquor/"))}));
    }

    // At its first showing the window is wide enough for every visible
    // column at its width, inside the screen and centred on it; a screen too
    // narrow for them all gets a window as wide as the screen.
    void firstShowingFitsTheColumns_data()
    {
        QTest::addColumn<int>("shown"); // columns left visible, from the first
        QTest::newRow("five columns") << 5;
        QTest::newRow("all eighteen") << 18;
    }
    void firstShowingFitsTheColumns()
    {
        QFETCH(int, shown);
        // Columns after the first "shown" are stored hidden with width 0 before the window loads.
        for (int n = shown + 1; n <= 18; ++n)
            AppSettings().clmw[n - 1] = {QStringLiteral("0"), 255, QString()};
        DetailsWindow *d = Forms::details();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QRect area = d->screen()->availableGeometry();
        const QRect outer = d->frameGeometry();
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y())
                                                      .arg(outer.width()).arg(outer.height())));
        // Centring is checked within one pixel, to allow for odd sizes.
        QVERIFY(qAbs(outer.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - area.center().y()) <= 1);
        // The header length is the sum of its section sizes in pixels. If they all fit on the
        // screen the viewport is at least that wide; otherwise the frame takes the screen's full
        // width.
        const int columns = d->spreadsheet->header()->length();
        if (d->sizeForAllColumns().width() <= area.width())
            QVERIFY(d->spreadsheet->viewport()->width() >= columns);
        else
            QCOMPARE(outer.width(), area.width());
        QVERIFY(d->spreadsheet->viewport()->width() > d->tw(5830 - 60)); // wider than designed either way
    }

    // The place and size the user gives the window are kept in windows.inf
    // and taken at the next opening; alarmsettings.inf keeps its 86 lines.
    void remembersThePlaceTheUserGivesIt()
    {
        DetailsWindow *d = Forms::details();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Merely opening the window writes nothing to windows.inf; only a resize or move does.
        QVERIFY(app->readFile(QStringLiteral("windows.inf")).isEmpty()); // opening alone stores nothing
        d->resize(520, 360);
        d->move(30, 40);
        // The write may come after the events that moved the window, so QTRY_VERIFY polls until
        // the width appears.
        QTRY_VERIFY(app->readFile(QStringLiteral("windows.inf")).contains("Width=520"));
        // The file holds a [Details] section with Left, Top, Width and Height in that order, each
        // line ending in CRLF.
        QCOMPARE(app->readFile(QStringLiteral("windows.inf")),
                 QByteArray("[Details]\r\nLeft=30\r\nTop=40\r\nWidth=520\r\nHeight=360\r\n"));
        Forms::unload(d);
        // Deferred deletes are delivered so that the unloaded window is gone, and its settings
        // stored, before the file is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QByteArray settings = app->readFile(QStringLiteral("alarmsettings.inf"));
        // A final CRLF is dropped so that splitting on '\n' counts lines rather than a trailing
        // empty piece.
        if (settings.endsWith("\r\n"))
            settings.chop(2);
        QCOMPARE(settings.split('\n').size(), 86);

        DetailsWindow *again = Forms::details();
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again));
        // The next opening takes both the stored place and the stored size.
        QCOMPARE(again->pos(), QPoint(30, 40));
        QCOMPARE(again->size(), QSize(520, 360));
    }

    // A stored place that is partly off the screen, or larger than it, is
    // brought inside; one that does not read is passed over.
    void storedPlaceIsKeptOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("off the right and top") << QByteArray("Left=700\r\nTop=-50\r\nWidth=500\r\nHeight=300");
        QTest::newRow("larger than the screen") << QByteArray("Left=10\r\nTop=10\r\nWidth=5000\r\nHeight=4000");
        QTest::newRow("not numbers") << QByteArray("Left=ten\r\nTop=10\r\nWidth=500\r\nHeight=300");
        QTest::newRow("no size") << QByteArray("Left=10\r\nTop=10\r\nWidth=0\r\nHeight=300");
    }
    // Each damaged stored place is followed by a show. The frame must end inside the available
    // area, and the width must exceed tw(6000), either the stored size or one fitted to the
    // columns.
    void storedPlaceIsKeptOnTheScreen()
    {
        QFETCH(QByteArray, stored);
        app->writeFile(QStringLiteral("windows.inf"), "[Details]\r\n" + stored + "\r\n");
        DetailsWindow *d = Forms::details();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QRect area = d->screen()->availableGeometry();
        QVERIFY(area.contains(d->frameGeometry()));
        QVERIFY(d->width() > d->tw(6000)); // a real size: the stored one or one for the columns
    }

    void resizeRules()
    {
        DetailsWindow *d = Forms::details();
        const int menu = d->menuBar()->height();
        // Outer 9000 x 7020 twips: client 8760 x 6150 below the menu bar.
        d->resize(d->tw(8760), d->tw(6150) + menu);
        // relayout is called directly, so positions are checked without waiting for resize events.
        d->relayout();
        // The list is the outer width less 410 twips and the outer height less 2775. Refresh sits
        // 520 twips below the list and Exit 440 below that, hintIcon at the outer height less
        // 2580, and the indicator 100 lower.
        QCOMPARE(d->spreadsheet->width(), d->tw(9000 - 410));
        QCOMPARE(d->spreadsheet->height(), d->tw(7020 - 2775));
        QCOMPARE(d->refreshButton->y(), d->tw(7020 - 2775 + 120 + 400));
        QCOMPARE(d->exitButton->y(), d->tw(7020 - 2775 + 120 + 400 + 440));
        QCOMPARE(d->hintIcon->y(), d->tw(7020 - 2580));
        QCOMPARE(d->completenessIndicator->y(), d->tw(7020 - 2580 + 100));

        // Shorter than 2775 twips: the list keeps its height, the rest moves.
        const int listHeight = d->spreadsheet->height();
        // A client height of 1500 twips gives an outer height of 1500 + (7020 - 6150) = 2370. The
        // list keeps its height and hintIcon goes to 2370 - 2580, a negative y, while Refresh
        // stays under the list.
        d->resize(d->tw(8760), d->tw(1500) + menu);
        d->relayout();
        QCOMPARE(d->spreadsheet->height(), listHeight);
        QCOMPARE(d->hintIcon->y(), d->tw(2370 - 2580));
        QCOMPARE(d->refreshButton->y(), d->tw(7020 - 2775 + 120 + 400));
    }
};

// Creates the application object the windows, timers and header clicks need before the tests run.
QTEST_MAIN(TestDetails)
#include "tst_details.moc"
