#pragma once
// Small widgets the windows share (picture buttons, clickable labels, hint
// pictures) and the program's artwork, drawn once at start-up.
#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <functional>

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

// A label that answers clicks.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A window background that shows one picture and reports the pointer moving
// over it (the windows clear their hint picture then).
class PictureBackground : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBackground(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
signals:
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};

// Back colours of the buttons.
inline const QColor kLightBlue(0xC0, 0xC0, 0xFF);
inline const QColor kAlarmGreen(0x00, 0xFF, 0x00);

void setBackColor(QAbstractButton *button, const QColor &color);
QColor backColor(const QAbstractButton *button);

// Puts a top-level window in the middle of its screen.
void centerOnScreen(QWidget *window);

// When the pointer enters target, hint shows the picture picture() answers.
void showHintOver(QWidget *target, QLabel *hint, std::function<QPixmap()> picture);

namespace Art {

// The 48x48 hint icons, by the name of their holder ("lblEditStocks", ...).
QPixmap hintIcon(const QString &holder);
// The indicator pictures: good (imgStatusON) and bad (imgStatusOFF).
QPixmap statusPicture(bool good);
// Transition frame 1..16, 480x360; the last one is the main menu's picture.
QPixmap transitionFrame(int number);
// The splash background, 960x720.
QPixmap splashBackground();
// The help icon.
QPixmap helpIcon();
QIcon programIcon();

} // namespace Art
