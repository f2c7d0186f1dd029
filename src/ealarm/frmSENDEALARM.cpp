#include "frmSENDEALARM.h"

#include "state/EAlarmMarks.h"
#include "ui/Forms.h"

#include <QCloseEvent>
#include <QPainter>


QPixmap frmSENDEALARM::picture()
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QPen(QColor(0x30, 0x30, 0x80), 2));
    p.drawRect(4, 12, 40, 26);
    p.drawLine(4, 12, 24, 28);
    p.drawLine(44, 12, 24, 28);
    return pm;
}

frmSENDEALARM::frmSENDEALARM(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    connect(Timer1, &QTimer::timeout, this, &frmSENDEALARM::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &frmSENDEALARM::Command1_Click);
}

void frmSENDEALARM::Form_Load()
{
    Timer1->start();
}

void frmSENDEALARM::Form_Activate()
{
    // Topmost whenever it is activated; the flag is already set, so only
    // raise it above the others again.
    raise();
}

void frmSENDEALARM::Command1_Click()
{
    close();
}

void frmSENDEALARM::closeEvent(QCloseEvent *event)
{
    event->accept();
    Forms::unload(this);
}

void frmSENDEALARM::Form_Unload()
{
    Timer1->stop();
    emit closed();
}

void frmSENDEALARM::setProgressSource(std::function<std::optional<Progress>()> source)
{
    m_progress = std::move(source);
}

void frmSENDEALARM::Timer1_Timer()
{
    if (const std::optional<Progress> now = m_progress ? m_progress() : std::nullopt) {
        Label2->setText(now->status);
        Label3->setText(now->recipient);
    }
    // After a broken connection the error stands in their place.
    if (const EAlarmMarks &marks = EAlarmMarks::instance(); marks.sendError()) {
        Label3->setText(kErrorSendingCaption);
        Label2->setText(marks.status());
    }
}
