/*
 * Paints one picture at the top left and the Window colour over the rest, redrawing only the
 * exposed rectangle, and signals each pointer move.
 */
#include "PictureBackground.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

PictureBackground::PictureBackground(QWidget *parent)
    : QWidget(parent)
{
    // Moves are reported without a button held.
    setMouseTracking(true);
    // Every exposed pixel is painted, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBackground::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
}

void PictureBackground::paintEvent(QPaintEvent *event)
{
    // Only the exposed part: the scrolling alarm text repaints a thin strip
    // a hundred times a second.
    QPainter p(this);
    const QRect exposed = event->rect();
    const QRect picture = exposed & QRect(QPoint(0, 0), m_picture.deviceIndependentSize().toSize());
    if (picture != exposed)
        p.fillRect(exposed, palette().color(QPalette::Window));
    if (!picture.isEmpty())
        p.drawPixmap(picture, m_picture, QRectF(picture.topLeft() * m_picture.devicePixelRatio(),
                                                picture.size() * m_picture.devicePixelRatio()));
}

void PictureBackground::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    emit pointerMoved();
}
