#pragma once
// The 18 columns of the details spreadsheet: their fixed identities, default
// titles and widths, the stored marks, and the sort state of the list.
// Columns are addressed by identity 1..18, never by where they stand.
#include <QString>

#include <optional>

namespace SpreadsheetColumns {

inline constexpr int kCount = 18;
// Titles are cut to this many characters (the window's titleCutter holds them).
inline constexpr int kTitleMax = 15;
// clmwN.hidden: 255 marks a column hidden; a shown column is written 16777215.
inline constexpr qint32 kHiddenMark = 255;
inline constexpr qint32 kShownMark = 16777215;
// A column shown again from the menu always gets this width (design units as stored).
inline constexpr float kShowAgainWidth = 1100.0f;

QString defaultTitle(int column);
// The width "Default" gives a column; differs from the first-run width for
// column 14 only.
QString resetWidth(int column);
// Only Stock Name, Last Trade Date and Last Trade Time sort by a title click.
bool sortsOnTitleClick(int column);

// A column width as stored: at most 7 significant digits, no trailing zeros,
// no decimal point for a whole number ("1440", "1000.06", "0").
QString widthText(float width);
// A stored width as the list takes it; nothing for text that is not a number
// or a negative width.
std::optional<float> widthFromText(const QString &text);
// A stored display position 1..18; nothing for an empty or unusable value.
std::optional<int> positionFromText(const QString &text);

// The "Other Sorting" notice, naming the titles of the sortable columns.
QString otherSortingMessage(const QString &title1, const QString &title3, const QString &title4);

} // namespace SpreadsheetColumns

// How the list is sorted: a key (0-based column identity), an order and
// whether sorting is on at all. Lives as long as the window; never stored.
struct SortState
{
    int key = 0;
    bool descending = false;
    bool sorted = false;

    // A click on the title of column 1..18. Answers whether the sort changed:
    // a sortable column sorts, a second click on the key column flips the order.
    bool titleClicked(int column);
    // The "Ascending" / "Descending" entries: always by column 1.
    void sortByName(bool descendingOrder);
};
