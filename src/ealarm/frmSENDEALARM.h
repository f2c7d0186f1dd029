#pragma once
// The small window shown while e-alarms are sent.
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

class frmSENDEALARM : public FormBase
{
    Q_OBJECT
public:
    explicit frmSENDEALARM(QWidget *parent = nullptr);
    void Form_Load() override;

};
