#pragma once
// The user's preferences, held in memory as text for the whole run and stored
// in alarmsettings.inf.
#include <QString>

#include <array>

struct ColumnWidthHolder
{
    QString width;     // design units as stored, decimal text
    qint32 hidden = 0; // 255 = hidden, anything else = shown
    QString position;  // display position from 1; empty = none recorded
};

struct AppSettingsData
{
    QString loopSound = QStringLiteral("0");        // Play Non-Stop (loop)
    QString volume = QStringLiteral("0");           // volume slider 0..20, 0 = loudest
    QString checkingPeriod = QStringLiteral("5");   // checking frequency in minutes 1..240
    QString soundFile;                              // alarm sound file
    QString onTop = QStringLiteral("1");            // sound window on top
    QString showHighControls = QStringLiteral("0"); // show HIGH controls
    QString hideDailyNotice = QStringLiteral("0");  // details: don't show this message again
    QString showAlarmDetail = QStringLiteral("1");  // sound window shows the alarm detail text
    QString flashingLight = QStringLiteral("ON");   // "ON" flashing light, "OFF" red colour

    // Index 0..17 stands for column 1..18.
    std::array<QString, 18> columnName;
    std::array<ColumnWidthHolder, 18> clmw;

    AppSettingsData();

    static QString defaultColumnName(int column);  // column 1..18
    static QString defaultColumnWidth(int column); // column 1..18
    static qint32 defaultColumnHidden(int column); // column 1..18
};

// The one instance of the run.
AppSettingsData &AppSettings();
