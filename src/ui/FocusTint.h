#pragma once
#include <QObject>

class QWidget;

// Turns a text box light greyish blue while it has the focus, white otherwise.
class FocusTint : public QObject
{
    Q_OBJECT
public:
    explicit FocusTint(QObject *parent);
    void watch(QWidget *box);
    static void paint(QWidget *box, bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
