#pragma once
// The e-alarm setup window: SMTP settings and the e-alarm list.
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

class frmConfig : public FormBase
{
    Q_OBJECT
public:
    explicit frmConfig(QWidget *parent = nullptr);
    void Form_Load() override;

    QPushButton *Command9 = nullptr;   // the e-alarm switch
    QPushButton *Command10 = nullptr;  // mirror of the main menu's alarm switch

};
