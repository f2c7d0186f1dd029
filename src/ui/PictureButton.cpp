#include "PictureButton.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionButton>

PictureButton::PictureButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setBackColor(this, kLightBlue);
    QFont f = font();
    f.setPointSizeF(7);
    setFont(f);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    QColor face = palette().color(QPalette::Button);
    if (!isEnabled())
        face = face.lighter(115);
    p.fillRect(r, face);
    // The classic raised edge, sunken while pressed.
    const QColor light = face.lighter(150), dark = face.darker(170);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    QRect inner = r.adjusted(2, 2, -2, -2);
    if (down)
        inner.translate(1, 1);
    if (!m_picture.isNull()) {
        const int side = qMin(16, inner.height() / 2);
        const QRect pic(inner.center().x() - side / 2, inner.top() + 1, side, side);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(pic, m_picture);
        inner.setTop(pic.bottom() + 1);
    }
    p.setPen(isEnabled() ? QColor(0x10, 0x10, 0x30) : QColor(0x70, 0x70, 0x90));
    p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x60), 1, Qt::DotLine));
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void setBackColor(QAbstractButton *button, const QColor &color)
{
    if (backColor(button) == color)
        return;
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, color);
    button->setPalette(pal);
}

QColor backColor(const QAbstractButton *button)
{
    return button->palette().color(QPalette::Button);
}
