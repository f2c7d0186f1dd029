#pragma once
// The main menu window.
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

class frmMain : public FormBase
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    void Form_Load() override;

    QPushButton *Command4 = nullptr; // the alarm switch
    QTimer *AlarmTimer = nullptr;    // the checking timer
    // Shared pictures other windows take: the indicator states.
    QLabel *imgStatusON = nullptr;
    QLabel *imgStatusOFF = nullptr;
};
