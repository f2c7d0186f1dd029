/*
 * Four child strips, grey on the left and top and white on the right and bottom, make a sunken
 * frame that each resize lays along the edges.
 */
#include "Bevel.h"
#include "FormBase.h"

#include <QResizeEvent>

Bevel::Bevel(QWidget *parent)
    : QWidget(parent)
{
    const QColor grey(80, 80, 80);
    const QColor colours[4] = {grey, grey, Qt::white, Qt::white};
    for (int i = 0; i < 4; ++i) {
        auto *strip = new QWidget(this);
        strip->setAutoFillBackground(true);
        QPalette p = strip->palette();
        p.setColor(QPalette::Window, colours[i]);
        strip->setPalette(p);
        m_strips[size_t(i)] = strip;
    }
    // Clicks go through the frame to the controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::resizeEvent(QResizeEvent *)
{
    const int t = FormBase::edgeThickness(this);
    const int w = width(), h = height();
    m_strips[0]->setGeometry(0, 0, t, h);
    m_strips[1]->setGeometry(0, 0, w, t);
    // Made later, the white strips lie over the grey ones where they meet.
    m_strips[2]->setGeometry(w - t, 0, t, h);
    m_strips[3]->setGeometry(0, h - t, w, t);
}
