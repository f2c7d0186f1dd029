#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>

// A flat-faced button with an optional small picture over a wrapped caption,
// painted in its palette's Button colour (the back colour the alarm blinks).
class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PictureButton(const QString &caption, QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);

    // Where the face puts the picture and the caption, and the caption's
    // font: the caption is shown whole (wrapped between words at most),
    // with air between it and the edges; the picture gives way first, then
    // the type size.
    struct FaceLayout
    {
        QRect picture; // empty without a picture
        QRect caption;
        QFont font;
        QString text; // the caption as drawn
    };
    FaceLayout faceLayout() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// Back colours of the buttons.
inline const QColor kLightBlue(0xC0, 0xC0, 0xFF);
inline const QColor kAlarmGreen(0x00, 0xFF, 0x00);

void setBackColor(QAbstractButton *button, const QColor &color);
QColor backColor(const QAbstractButton *button);
