#include "FormBase.h"

#include <QEvent>
#include <QScreen>

FormBase::FormBase(QWidget *parent)
    : QMainWindow(parent)
{
}

int FormBase::tw(double twips) const
{
    const QScreen *s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return int(twips * dpi / 1440.0 + 0.5);
}

void FormBase::place(QWidget *w, double left, double top, double width, double height) const
{
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void FormBase::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}
