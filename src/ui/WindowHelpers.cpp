#include "WindowHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

QMargins estimatedFrameMargins(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const auto marginsOf = [](const QWidget *w) {
        const QWindow *handle = w->windowHandle();
        return handle && w->isVisible() ? handle->frameMargins() : QMargins();
    };
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && !(other->windowFlags() & Qt::FramelessWindowHint))
            if (const QMargins m = marginsOf(other); !m.isNull())
                return m;
    }
    return {};
}

namespace {

// The window's outer rectangle as it is, or will be once framed: pos() and
// move() place a window by its frame, framed already or not.
QRect outerRect(const QWidget *window)
{
    return QRect(window->pos(), window->size().grownBy(estimatedFrameMargins(window)));
}

} // namespace

void centerOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        QRect frame = outerRect(window);
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void keepInsideScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = outerRect(window);
    // Right and bottom first, so that a window larger than the area keeps
    // its top left (caption and menus) on the screen.
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame != outerRect(window))
        window->move(frame.topLeft());
}

namespace {

class HintFilter : public QObject
{
public:
    HintFilter(QLabel *hint, std::function<QPixmap()> picture, QObject *parent)
        : QObject(parent), m_hint(hint), m_picture(std::move(picture))
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Enter && m_hint)
            m_hint->setPixmap(m_picture());
        return false;
    }

private:
    QPointer<QLabel> m_hint;
    std::function<QPixmap()> m_picture;
};

} // namespace

void showHintOver(QWidget *target, QLabel *hint, std::function<QPixmap()> picture)
{
    target->installEventFilter(new HintFilter(hint, std::move(picture), target));
}
