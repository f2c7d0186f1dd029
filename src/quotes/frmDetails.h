#pragma once
// The details window: the spreadsheet of all stocks.
#include "app/Forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

class frmDetails : public FormBase
{
    Q_OBJECT
public:
    explicit frmDetails(QWidget *parent = nullptr);
    void Form_Load() override;

    QPushButton *Command1 = nullptr;  // "Refresh"
    QPushButton *Command10 = nullptr;  // mirror of the main menu's alarm switch
    QTreeWidget *ListView1 = nullptr; // the spreadsheet
    QLabel *rade = nullptr;           // hidden counters kept by the refresh
    QLabel *nerade = nullptr;
    QLabel *imgstatus = nullptr;      // complete-information indicator
    QLabel *imgDataStatus = nullptr;  // connection indicator
    QCheckBox *WarningCheck = nullptr; // "Don't show this message again"
    StatusPanels *sbStatusBar = nullptr;

    // The refresh of every stock's quote: the click of Command1.
    void Command1_Click();
};
