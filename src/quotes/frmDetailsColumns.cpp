// The spreadsheet's columns in the details window: widths, positions and
// titles by column identity, the layout kept in the settings, the column
// and sort menus, and sorting by a title click.
#include "frmDetails.h"

#include "state/AppSettings.h"
#include "util/Dialogs.h"

#include <QHeaderView>

namespace {

namespace Cols = SpreadsheetColumns;

} // namespace

// With sorting off, only the indicator's key and order are set and the rows keep their order. The
// indicator stays hidden.
void frmDetails::applySort()
{
    QHeaderView *header = ListView1->header();
    header->setSortIndicatorShown(m_sort.sorted);
    const Qt::SortOrder order = m_sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_sort.sorted)
        ListView1->sortItems(m_sort.key, order); // stable: equal rows keep their order
    else
        header->setSortIndicator(m_sort.key, order);
}

float frmDetails::columnWidth(int column) const
{
    // Widths come from the twips kept in m_width, not from the header's pixels. A stored 1000.06
    // therefore reads back as 1000.06, and a hidden column as 0.
    return m_width[column - 1];
}

void frmDetails::setColumnWidth(int column, float twips)
{
    m_width[column - 1] = twips;
    // The flag keeps the sectionResized handler from replacing the exact twips with a value
    // rounded back from pixels.
    m_settingWidth = true;
    ListView1->header()->resizeSection(column - 1, tw(twips));
    m_settingWidth = false;
}

int frmDetails::columnPosition(int column) const
{
    // visualIndex is 0-based, so the first column on screen answers 1.
    return ListView1->header()->visualIndex(column - 1) + 1;
}

void frmDetails::setColumnPosition(int column, int displayPosition)
{
    QHeaderView *header = ListView1->header();
    // moveSection works on visual indices and shifts the sections in between by one place.
    header->moveSection(header->visualIndex(column - 1), displayPosition - 1);
}

QString frmDetails::columnTitle(int column) const
{
    return ListView1->headerItem()->text(column - 1);
}

QString frmDetails::cutTitle(const QString &title)
{
    // txtinput holds at most kTitleMax characters, and setText cuts longer text. For example,
    // "Last Trade Price Today" comes back as "Last Trade Pric".
    txtinput->setText(title);
    return txtinput->text();
}

// The order matters. Titles come first, then hidden marks untick and zero their columns, then any
// usable stored width overrides that zero, and positions come last. An empty or unusable width or
// position leaves what the earlier steps set.
void frmDetails::RestoreLayout()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n) {
        const QString title = cutTitle(s.columnName[n - 1]);
        ListView1->headerItem()->setText(n - 1, title);
        VColumn[n - 1]->setText(title);
        Column[n - 1]->setText(title);
    }
    for (int n = 1; n <= Cols::kCount; ++n) {
        if (s.clmw[n - 1].hidden == Cols::kHiddenMark) {
            VColumn[n - 1]->setChecked(false);
            setColumnWidth(n, 0);
        }
    }
    // A column marked hidden but stored with a width shows with that width;
    // one hidden from the menu was stored with width 0 and stays hidden.
    for (int n = 1; n <= Cols::kCount; ++n)
        if (const auto w = Cols::widthFromText(s.clmw[n - 1].width))
            setColumnWidth(n, *w);
    for (int n = 1; n <= Cols::kCount; ++n)
        if (const auto p = Cols::positionFromText(s.clmw[n - 1].position))
            setColumnPosition(n, *p);
}

// Hidden marks are not written here: the Show / Hide entries store them when clicked.
void frmDetails::StoreLayout()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].width = Cols::widthText(columnWidth(n));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].position = QString::number(columnPosition(n));
    saveSettings();
}

// Only changes the titles. Callers save the settings.
void frmDetails::defaulttitlescode()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n)
        ListView1->headerItem()->setText(n - 1, Cols::defaultTitle(n));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.columnName[n - 1] = Cols::defaultTitle(n);
    for (int n = 1; n <= Cols::kCount; ++n) {
        VColumn[n - 1]->setText(Cols::defaultTitle(n));
        Column[n - 1]->setText(Cols::defaultTitle(n));
    }
}

// All columns are shown again at their reset widths, where only column 14 differs from the
// first-run width. The stored width text is then rewritten from m_width.
void frmDetails::DefaultVisibilityCode()
{
    AppSettingsData &s = AppSettings();
    for (QAction *v : VColumn)
        v->setChecked(true);
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].hidden = Cols::kShownMark;
    for (int n = 1; n <= Cols::kCount; ++n)
        setColumnWidth(n, *Cols::widthFromText(Cols::resetWidth(n)));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].width = Cols::widthText(columnWidth(n));
}

void frmDetails::defaultpositioncode()
{
    // Each move touches only positions from n onward. Once column n reaches position n, columns
    // 1..n already stand in order, so the loop ends in identity order.
    for (int n = 1; n <= Cols::kCount; ++n) {
        setColumnPosition(n, n);
        AppSettings().clmw[n - 1].position = QString::number(n);
    }
}

// A column of 0 sizes every column of the list. With no rows, each width is the padding alone.
void frmDetails::LV_AutoSizeColumn(QTreeWidget *list, int column)
{
    // The widest cell text of the column plus the list's cell padding; the
    // title does not count, and hidden columns are sized too.
    const QFontMetrics fm(list->font());
    // The padding counts both focus-frame margins plus 12 pixels.
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 12;
    const auto sizeOne = [&](int n) {
        int widest = 0;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(list->topLevelItem(r)->text(n - 1)));
        // ListView1 goes through setColumnWidth so that m_width keeps the twips. Any other list is
        // sized in pixels only.
        if (list == ListView1)
            setColumnWidth(n, float(twipsOf(widest + padding)));
        else
            list->header()->resizeSection(n - 1, widest + padding);
    };
    if (column == 0) {
        for (int n = 1; n <= list->columnCount(); ++n)
            sizeOne(n);
    } else {
        sizeOne(column);
    }
    list->viewport()->update();
}

void frmDetails::settodefaultspreadsheet_Click()
{
    // Titles, then visibility with widths, then positions, followed by a single save.
    defaulttitlescode();
    DefaultVisibilityCode();
    defaultpositioncode();
    saveSettings();
}

void frmDetails::DefaultTitles_Click()
{
    defaulttitlescode();
    saveSettings();
}

void frmDetails::Column_Click(int column)
{
    const QString prompt = column == 1 ? QStringLiteral("Enter value between 1 and 15 characters")
                                       : QStringLiteral("Enter a value between 1 and 15 characters");
    const QString answer = dialogs().inputBox(prompt, kAppTitle);
    // A cancelled or empty answer leaves the title unchanged.
    if (answer.isEmpty())
        return;
    // The menu entries show the whole answer, while the header and the stored name keep only its
    // first 15 characters.
    VColumn[column - 1]->setText(answer);
    Column[column - 1]->setText(answer);
    const QString title = cutTitle(answer);
    AppSettings().columnName[column - 1] = title;
    ListView1->headerItem()->setText(column - 1, title);
    saveSettings();
}

void frmDetails::DefaultVisibility_Click()
{
    DefaultVisibilityCode();
    saveSettings();
}

void frmDetails::VColumn_Click(int column)
{
    QAction *entry = VColumn[column - 1];
    // The tick is as it was before the click, since the menu's lambda takes the toggle back. A
    // column shown again always gets 1100 twips, not its earlier width.
    if (entry->isChecked()) {
        entry->setChecked(false);
        setColumnWidth(column, 0);
        AppSettings().clmw[column - 1].hidden = Cols::kHiddenMark;
    } else {
        entry->setChecked(true);
        setColumnWidth(column, Cols::kShowAgainWidth);
        AppSettings().clmw[column - 1].hidden = Cols::kShownMark;
    }
    saveSettings();
}

void frmDetails::defaultposition_Click()
{
    defaultpositioncode();
    saveSettings();
}

void frmDetails::CCP_Click()
{
    MsgBox(QStringLiteral("To move one column left or right, click and hold on it's title and then drag and "
                          "drop column."),
           MsgIcon::Information);
}

void frmDetails::colwidthdefault_Click()
{
    DefaultVisibilityCode();
    saveSettings();
}

void frmDetails::Autosize_Click()
{
    LV_AutoSizeColumn(ListView1);
    saveSettings();
}

void frmDetails::ChagecolWidth_Click()
{
    MsgBox(QStringLiteral("To change columns width size, left click and hold on it's title's edge."),
           MsgIcon::Information);
}

void frmDetails::Ascending_Click()
{
    // sortByName sorts on column 1 and turns sorting on.
    m_sort.sortByName(false);
    applySort();
}

void frmDetails::Descending_Click()
{
    m_sort.sortByName(true);
    applySort();
}

void frmDetails::Othersorting_Click()
{
    MsgBox(Cols::otherSortingMessage(Column[0]->text(), Column[2]->text(), Column[3]->text()),
           MsgIcon::Information);
}

void frmDetails::ListView1_ColumnClick(int column)
{
    // column is the 1-based identity, whatever the column's place on screen. A title that does not
    // sort leaves m_sort unchanged.
    m_sort.titleClicked(column);
    // Also puts back the sort mark the header moves on any click.
    applySort();
}
