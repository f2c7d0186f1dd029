/*
 * Column defaults, width and position parsing for the spreadsheet, and the sort state that a title
 * click changes. Only columns 1, 3 and 4 sort on a click. SortState's key is zero-based, so it is
 * the column number minus one.
 */
#include "SpreadsheetColumns.h"

#include "state/AppSettings.h"
#include "util/Values.h"

#include <cmath>

namespace SpreadsheetColumns {

QString defaultTitle(int column)
{
    return AppSettingsData::defaultColumnName(column);
}

QString resetWidth(int column)
{
    // Column 14 resets to its own width rather than the stored default.
    return column == 14 ? QStringLiteral("1000.06") : AppSettingsData::defaultColumnWidth(column);
}

bool sortsOnTitleClick(int column)
{
    return column == 1 || column == 3 || column == 4;
}

QString widthText(float width)
{
    // The list holds widths as 32-bit floats, which carry about 7 digits:
    // round there first so 1000.06f is written "1000.06", not its binary tail.
    const double rounded = QString::number(double(width), 'g', 7).toDouble();
    return Values::plainDecimal(rounded);
}

std::optional<float> widthFromText(const QString &text)
{
    bool ok = false;
    const double v = Values::toNumber(text, &ok);
    // Negative widths are refused, and 3.4e38 lies just under float's largest value, so the cast
    // stays finite.
    if (!ok || v < 0 || v > 3.4e38)
        return std::nullopt;
    return float(v);
}

std::optional<int> positionFromText(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Positions run 1..kCount; text that is not an integer, or is out of that range, gives
    // nullopt.
    if (!ok || v < 1 || v > kCount)
        return std::nullopt;
    return v;
}

QString otherSortingMessage(const QString &title1, const QString &title3, const QString &title4)
{
    return QStringLiteral("You can also sort your stocks (ascending / descending) by clicking on the "
                          "column title. Available sorts are: ")
           + title1 + QStringLiteral(", ") + title3 + QStringLiteral(" and ") + title4;
}

} // namespace SpreadsheetColumns

bool SortState::titleClicked(int column)
{
    if (!SpreadsheetColumns::sortsOnTitleClick(column))
        return false;
    sorted = true;
    // Clicking the current key flips the direction; another column starts ascending. For example,
    // column 3 clicked twice gives key 2 ascending, then key 2 descending.
    if (key == column - 1) {
        descending = !descending;
    } else {
        descending = false;
        key = column - 1;
    }
    return true;
}

void SortState::sortByName(bool descendingOrder)
{
    descending = descendingOrder;
    // Key 0 is column 1, the name column.
    key = 0;
    sorted = true;
}
