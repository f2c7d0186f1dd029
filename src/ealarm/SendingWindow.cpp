/*
 * Runs the small sending window. Once it is loaded, its display timer polls a progress source
 * supplied by the setup window, then the shared e-alarm marks, and writes the recipient and status
 * labels. STOP closes the window, closeEvent hands it to Forms::unload, and unloading() stops the
 * timer and emits closed.
 */
#include "SendingWindow.h"

#include "state/EAlarmMarks.h"
#include "ui/Forms.h"

#include <QCloseEvent>
#include <QPainter>


// A 48-pixel envelope: a 40 by 26 rectangle with two lines meeting at 24,28 as the flap.
QPixmap SendingWindow::picture()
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

SendingWindow::SendingWindow(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    connect(displayTimer, &QTimer::timeout, this, &SendingWindow::showProgress);
    connect(stopButton, &QPushButton::clicked, this, &SendingWindow::stopSending);
}

void SendingWindow::load()
{
    displayTimer->start();
}

void SendingWindow::activated()
{
    // Topmost whenever it is activated; the flag is already set, so only
    // raise it above the others again.
    raise();
}

void SendingWindow::stopSending()
{
    close();
}

void SendingWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Forms::unload(this);
}

void SendingWindow::unloading()
{
    displayTimer->stop();
    emit closed();
}

void SendingWindow::setProgressSource(std::function<std::optional<Progress>()> source)
{
    m_progress = std::move(source);
}

void SendingWindow::showProgress()
{
    // No source, or a nullopt from it, leaves both labels as they were.
    if (const std::optional<Progress> now = m_progress ? m_progress() : std::nullopt) {
        statusLabel->setText(now->status);
        recipientLabel->setText(now->recipient);
    }
    // After a broken connection the error stands in their place.
    if (const EAlarmMarks &marks = EAlarmMarks::instance(); marks.sendError()) {
        recipientLabel->setText(kErrorSendingCaption);
        statusLabel->setText(marks.status());
    }
}
