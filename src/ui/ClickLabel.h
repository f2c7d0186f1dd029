#pragma once
#include <QLabel>

// A label that answers clicks. Given keyboard focus (setFocusPolicy), it also
// answers Return, Enter and Space, and shows the focus with a ring that is
// seen on light and dark backgrounds alike.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What a user's click runs.
    void click() { emit clicked(); }
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
