/*
 * Builds the default settings from two tables of 18 column titles and widths, and hands out one
 * instance that is created on first use and lives for the run.
 */
#include "AppSettings.h"

namespace {

const char *const kTitles[18] = {
    "Stock Name", "Last Trade", "Last Trade Date", "Last Trade Time", "Change", "% Change",
    "Bid", "Ask", "Open", "Day High", "Day Low", "Volume", "Price Paid", "HIGH",
    "$ Decrease", "$ Increase", "% Decrease", "% Increase"};

const char *const kWidths[18] = {
    "1440.00", "1000.06", "1349.85", "1349.85", "799.93", "899.71", "799.93", "799.93",
    "799.93", "899.71", "899.71", "1000.06", "1000.06", "1340.22", "1099.276", "1099.276",
    "1099.276", "1099.276"};

} // namespace

AppSettingsData::AppSettingsData()
{
    // Column numbers 1..18 map to array slots 0..17; the default helpers index their tables at
    // column - 1, so they need a number in 1..18.
    for (int n = 1; n <= 18; ++n) {
        columnName[n - 1] = defaultColumnName(n);
        clmw[n - 1].width = defaultColumnWidth(n);
        clmw[n - 1].hidden = defaultColumnHidden(n);
    }
}

QString AppSettingsData::defaultColumnName(int column)
{
    return QString::fromLatin1(kTitles[column - 1]);
}

QString AppSettingsData::defaultColumnWidth(int column)
{
    return QString::fromLatin1(kWidths[column - 1]);
}

qint32 AppSettingsData::defaultColumnHidden(int column)
{
    // Column 1 gets one value and every other column another; neither is 255, so by default every
    // column is shown.
    return column == 1 ? 16777215 : -2147483643;
}

AppSettingsData &AppSettings()
{
    static AppSettingsData settings;
    return settings;
}
