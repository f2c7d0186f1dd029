/*
 * An event filter repaints each watched box's Base colour as focus comes and goes; watch installs
 * the filter and paints the box white at once.
 */
#include "FocusTint.h"

#include <QEvent>
#include <QWidget>

FocusTint::FocusTint(QObject *parent)
    : QObject(parent)
{
}

void FocusTint::watch(QWidget *box)
{
    box->installEventFilter(this);
    paint(box, false);
}

void FocusTint::paint(QWidget *box, bool focused)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, focused ? QColor(0xB5, 0xBE, 0xD6) : QColor(Qt::white));
    box->setPalette(p);
}

bool FocusTint::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        paint(static_cast<QWidget *>(watched), e->type() == QEvent::FocusIn);
    // The event is never swallowed, so the box still handles its focus.
    return QObject::eventFilter(watched, e);
}
