#include "FormBase.h"

#include "quotes/RefreshGuard.h"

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
    // A refresh keeps the windows alive while it downloads, so a window can
    // become active inside it; its activation steps (the editor reloads its
    // list and first stock) would then pull the buffer away under the walk.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !RefreshGuard::running())
        Form_Activate();
}
