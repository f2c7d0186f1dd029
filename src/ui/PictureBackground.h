#pragma once
#include <QPixmap>
#include <QWidget>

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
