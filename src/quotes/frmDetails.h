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
    QTreeWidget *ListView1 = nullptr; // the spreadsheet
};
