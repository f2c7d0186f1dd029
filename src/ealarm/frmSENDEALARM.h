#pragma once
// The small window shown while e-alarms are sent.
#include "ui/FormBase.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

class frmSENDEALARM : public FormBase
{
    Q_OBJECT
public:
    explicit frmSENDEALARM(QWidget *parent = nullptr);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    QLabel *Label1 = nullptr; // yellow top line
    QLabel *Label3 = nullptr; // green: the recipient
    QLabel *Label2 = nullptr; // red: the status
    QLabel *Image1 = nullptr;
    QPushButton *Command1 = nullptr; // STOP
    QTimer *Timer1 = nullptr;        // display timer, 300 ms

    // The window's picture; the setup window's switch hint shows it too.
    static QPixmap picture();

    void Command1_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
};
