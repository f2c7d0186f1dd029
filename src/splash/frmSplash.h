#pragma once
// The start-up window: terms acceptance and update check.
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

class frmSplash : public FormBase
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    void Form_Load() override;

};
