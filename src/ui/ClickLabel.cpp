#include "ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if ((event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))) // Ctrl+Return and the like belong to others
            break;
        event->accept();
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Around the words, or the whole picture; black dashes on a white band
    // show on the dark main menu and on the light windows alike.
    QRect ring = rect();
    if (!text().isEmpty())
        ring = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), isEnabled(), text())
                   .adjusted(-4, -2, 4, 2)
               & rect();
    ring.adjust(1, 1, -2, -2);
    QPainter p(this);
    p.setPen(QPen(Qt::white, 3));
    p.drawRect(ring);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(ring);
}
