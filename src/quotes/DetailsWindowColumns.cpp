// The spreadsheet's columns in the details window: widths, positions and
// titles by column identity, the layout kept in the settings, the column
// and sort menus, and sorting by a title click.
#include "DetailsWindow.h"

#include "state/AppSettings.h"
#include "util/Dialogs.h"

#include <QHeaderView>

namespace {

namespace Cols = SpreadsheetColumns;

} // namespace

// When unsorted, the key and order are still kept on the header, with the indicator hidden.
void DetailsWindow::applySort()
{
    QHeaderView *header = spreadsheet->header();
    header->setSortIndicatorShown(m_sort.sorted);
    const Qt::SortOrder order = m_sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_sort.sorted)
        spreadsheet->sortItems(m_sort.key, order); // stable: equal rows keep their order
    else
        header->setSortIndicator(m_sort.key, order);
}

float DetailsWindow::columnWidth(int column) const
{
    // The width last set through setColumnWidth, in design units; it is 0 until set.
    return m_width[column - 1];
}

void DetailsWindow::setColumnWidth(int column, float width)
{
    m_width[column - 1] = width;
    // m_settingWidth is true only while the header resizes the section for this call.
    m_settingWidth = true;
    spreadsheet->header()->resizeSection(column - 1, tw(width));
    m_settingWidth = false;
}

int DetailsWindow::columnPosition(int column) const
{
    // For example, column 3 dragged to the far left answers 1.
    return spreadsheet->header()->visualIndex(column - 1) + 1;
}

void DetailsWindow::setColumnPosition(int column, int displayPosition)
{
    QHeaderView *header = spreadsheet->header();
    // Moving a column shifts the columns between its old and new place by one.
    header->moveSection(header->visualIndex(column - 1), displayPosition - 1);
}

QString DetailsWindow::columnTitle(int column) const
{
    return spreadsheet->headerItem()->text(column - 1);
}

QString DetailsWindow::cutTitle(const QString &title)
{
    // QLineEdit::setText cuts the text to the line edit's maximum length, so the title comes back
    // at most that long.
    titleCutter->setText(title);
    return titleCutter->text();
}

void DetailsWindow::restoreLayout()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n) {
        const QString title = cutTitle(s.columnName[n - 1]);
        spreadsheet->headerItem()->setText(n - 1, title);
        // The menu entries show the cut title too.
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
    // Positions come last, after the widths; text that positionFromText cannot read leaves that
    // column where it is.
    for (int n = 1; n <= Cols::kCount; ++n)
        if (const auto p = Cols::positionFromText(s.clmw[n - 1].position))
            setColumnPosition(n, *p);
}

void DetailsWindow::storeLayout()
{
    AppSettingsData &s = AppSettings();
    // Only widths and positions are written here; titles and hidden marks go to the settings as
    // soon as they change.
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].width = Cols::widthText(columnWidth(n));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].position = QString::number(columnPosition(n));
    saveSettings();
}

void DetailsWindow::applyDefaultTitles()
{
    AppSettingsData &s = AppSettings();
    for (int n = 1; n <= Cols::kCount; ++n)
        spreadsheet->headerItem()->setText(n - 1, Cols::defaultTitle(n));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.columnName[n - 1] = Cols::defaultTitle(n);
    for (int n = 1; n <= Cols::kCount; ++n) {
        VColumn[n - 1]->setText(Cols::defaultTitle(n));
        Column[n - 1]->setText(Cols::defaultTitle(n));
    }
}

void DetailsWindow::applyDefaultVisibility()
{
    AppSettingsData &s = AppSettings();
    for (QAction *v : VColumn)
        v->setChecked(true);
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].hidden = Cols::kShownMark;
    // The reset width text must parse, because the optional is read without a check.
    for (int n = 1; n <= Cols::kCount; ++n)
        setColumnWidth(n, *Cols::widthFromText(Cols::resetWidth(n)));
    for (int n = 1; n <= Cols::kCount; ++n)
        s.clmw[n - 1].width = Cols::widthText(columnWidth(n));
}

void DetailsWindow::applyDefaultPositions()
{
    for (int n = 1; n <= Cols::kCount; ++n) {
        // Going from column 1 upward, columns already placed at 1..n-1 stay put, so the end order
        // is 1..18.
        setColumnPosition(n, n);
        AppSettings().clmw[n - 1].position = QString::number(n);
    }
}

void DetailsWindow::autoSizeColumn(QTreeWidget *list, int column)
{
    // The widest cell text of the column plus the list's cell padding; the
    // title does not count, and hidden columns are sized too.
    const QFontMetrics fm(list->font());
    // The padding is the focus frame margin on both sides plus 12 pixels.
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 12;
    const auto sizeOne = [&](int n) {
        int widest = 0;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(list->topLevelItem(r)->text(n - 1)));
        // Only the spreadsheet goes through setColumnWidth, which keeps m_width in step; other
        // lists are sized in pixels directly.
        if (list == spreadsheet)
            setColumnWidth(n, float(designOf(widest + padding)));
        else
            list->header()->resizeSection(n - 1, widest + padding);
    };
    // 0 means every column of that list, counted by its own columnCount().
    if (column == 0) {
        for (int n = 1; n <= list->columnCount(); ++n)
            sizeOne(n);
    } else {
        sizeOne(column);
    }
    list->viewport()->update();
}

void DetailsWindow::defaultSpreadsheet()
{
    applyDefaultTitles();
    applyDefaultVisibility();
    applyDefaultPositions();
    saveSettings();
}

void DetailsWindow::defaultTitles()
{
    applyDefaultTitles();
    saveSettings();
}

void DetailsWindow::renameColumn(int column)
{
    const QString prompt = column == 1 ? QStringLiteral("Enter value between 1 and 15 characters")
                                       : QStringLiteral("Enter a value between 1 and 15 characters");
    const QString answer = dialogs().inputBox(prompt, kAppTitle);
    // An empty answer, including a cancelled box, leaves the title unchanged.
    if (answer.isEmpty())
        return;
    // The menu entries get the uncut answer, while the header and the settings get the cut title.
    VColumn[column - 1]->setText(answer);
    Column[column - 1]->setText(answer);
    const QString title = cutTitle(answer);
    AppSettings().columnName[column - 1] = title;
    spreadsheet->headerItem()->setText(column - 1, title);
    saveSettings();
}

void DetailsWindow::defaultVisibility()
{
    applyDefaultVisibility();
    saveSettings();
}

void DetailsWindow::toggleColumn(int column)
{
    QAction *entry = VColumn[column - 1];
    if (entry->isChecked()) {
        entry->setChecked(false);
        setColumnWidth(column, 0);
        AppSettings().clmw[column - 1].hidden = Cols::kHiddenMark;
    } else {
        entry->setChecked(true);
        // A column shown again gets kShowAgainWidth, not the width it had before.
        setColumnWidth(column, Cols::kShowAgainWidth);
        AppSettings().clmw[column - 1].hidden = Cols::kShownMark;
    }
    saveSettings();
}

void DetailsWindow::defaultPositions()
{
    applyDefaultPositions();
    saveSettings();
}

void DetailsWindow::changeColumnPosition()
{
    MsgBox(QStringLiteral("To move one column left or right, click and hold on it's title and then drag and "
                          "drop column."),
           MsgIcon::Information);
}

void DetailsWindow::defaultWidths()
{
    // Resetting the widths also shows every hidden column again, since it is the same step as
    // default visibility.
    applyDefaultVisibility();
    saveSettings();
}

void DetailsWindow::autosizeColumns()
{
    autoSizeColumn(spreadsheet);
    saveSettings();
}

void DetailsWindow::changeColumnWidth()
{
    MsgBox(QStringLiteral("To change columns width size, left click and hold on it's title's edge."),
           MsgIcon::Information);
}

void DetailsWindow::sortAscending()
{
    // m_sort holds the sort choice; applySort then sorts the list by it.
    m_sort.sortByName(false);
    applySort();
}

void DetailsWindow::sortDescending()
{
    m_sort.sortByName(true);
    applySort();
}

void DetailsWindow::explainOtherSorting()
{
    // The message names the current titles of columns 1, 3 and 4.
    MsgBox(Cols::otherSortingMessage(Column[0]->text(), Column[2]->text(), Column[3]->text()),
           MsgIcon::Information);
}

void DetailsWindow::sortByColumn(int column)
{
    // m_sort works out the new key and order from the column clicked.
    m_sort.titleClicked(column);
    // Also puts back the sort mark the header moves on any click.
    applySort();
}
