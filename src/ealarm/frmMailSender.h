/*
 * Declares frmMailSender, the e-alarm message window, as a FormBase with its own Form_Load step.
 */
#pragma once
// The e-alarm message window.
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

class frmMailSender : public FormBase
{
    Q_OBJECT
public:
    explicit frmMailSender(QWidget *parent = nullptr);
    void Form_Load() override;

};
