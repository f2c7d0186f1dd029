#pragma once
// Keeps the user's input away from a window for its lifetime: the mouse,
// the keyboard and the wheel do nothing there while a handler of the window
// waits with events pumped. Other windows, timers and the window's own
// painting go on.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

class InputBlock : public QObject
{
public:
    explicit InputBlock(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }
    InputBlock(const InputBlock &) = delete;
    InputBlock &operator=(const InputBlock &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isInput(event->type()) || !m_window || !watched->isWidgetType())
            return false;
        const QWidget *w = static_cast<QWidget *>(watched);
        return w->window() == m_window;
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
    QPointer<QWidget> m_window;
};
