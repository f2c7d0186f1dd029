#include "PictureButton.h"

#include "ui/WindowHelpers.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionButton>

namespace {
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
}

PictureButton::PictureButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setBackColor(this, kLightBlue);
    QFont f = font();
    f.setPointSizeF(7);
    setFont(f);
    pressOnReturn(this);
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

    FaceLayout layout = faceLayout();
    if (down) {
        layout.picture.translate(1, 1);
        layout.caption.translate(1, 1);
    }
    if (!layout.picture.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(layout.picture, m_picture);
    }
    p.setFont(layout.font);
    p.setPen(isEnabled() ? QColor(0x10, 0x10, 0x30) : QColor(0x70, 0x70, 0x90));
    p.drawText(layout.caption, kCaptionFlags, layout.text);
    if (hasFocus()) {
        // A firm ring: the dotted classic is lost on the small faces.
        p.setPen(QPen(QColor(0x10, 0x10, 0x30), 2));
        p.drawRect(QRectF(r).adjusted(3, 3, -3, -3));
    }
}

PictureButton::FaceLayout PictureButton::faceLayout() const
{
    // Inside the bevel, three pixels of air all round.
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    constexpr int kLargestPicture = 16, kSmallestPicture = 10;
    constexpr double kSmallestType = 5.5;
    FaceLayout layout;
    layout.font = font();
    // A caption breaks between words, not inside "E-Alarm".
    constexpr QChar kNoBreakHyphen(0x2011);
    layout.text = text();
    if (QFontMetrics(font()).inFont(kNoBreakHyphen))
        layout.text.replace(u'-', kNoBreakHyphen);
    // A face too low for the picture over the caption takes it beside a
    // one-line caption, at the full type size, where that fits.
    if (!m_picture.isNull()) {
        const QFontMetrics metrics(font());
        const int side = qMin(kLargestPicture, inner.height());
        const int width = metrics.horizontalAdvance(layout.text);
        const int block = side + 2 + width;
        const bool noRoomAbove = inner.height() - metrics.height() - 1 < kSmallestPicture;
        if (noRoomAbove && side >= kSmallestPicture && metrics.height() <= inner.height()
            && block <= inner.width()) {
            const int left = inner.left() + (inner.width() - block) / 2;
            layout.picture = QRect(left, inner.top() + (inner.height() - side) / 2, side, side);
            layout.caption = QRect(left + side + 2, inner.top(), width, inner.height());
            return layout;
        }
    }
    // The largest type at which the caption fits, with room for the picture
    // above it when asked; a caption that cannot keep the picture at any
    // size drops it and keeps its full type instead.
    QRect text;
    const auto fit = [&](bool withPicture) {
        for (double size = font().pointSizeF(); ; size -= 0.5) {
            layout.font.setPointSizeF(size);
            text = QFontMetrics(layout.font).boundingRect(QRect(inner.topLeft(), QSize(inner.width(), 10000)),
                                                          kCaptionFlags, layout.text);
            const int room = inner.height() - text.height() - 1;
            if (text.width() <= inner.width() && (withPicture ? room >= kSmallestPicture : room >= -1))
                return true;
            if (size - 0.5 < kSmallestType)
                return false;
        }
    };
    if (m_picture.isNull() || !fit(true))
        fit(false);
    int side = m_picture.isNull() ? 0 : qMin(kLargestPicture, inner.height() - text.height() - 1);
    if (side < kSmallestPicture)
        side = 0; // no room left: the caption matters more
    // Picture and caption as one block, in the middle of the face.
    const int block = side + (side ? 1 : 0) + text.height();
    const int top = inner.top() + qMax(0, (inner.height() - block) / 2);
    if (side)
        layout.picture = QRect(inner.left() + (inner.width() - side) / 2, top, side, side);
    layout.caption = QRect(inner.left(), side ? top + side + 1 : top, inner.width(), text.height());
    return layout;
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
