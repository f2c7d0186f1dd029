/*
 * Places top-level windows by their outer frame and adds small keyboard and pointer behaviours.
 * Frame size comes from estimatedFrameMargins, which borrows another shown window's frame until
 * this one has its own, so centring and clamping before show still allow for the frame. Each
 * behaviour is an event filter parented to the widget it watches, so it is deleted along with that
 * widget.
 */
#include "WindowHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QScreen>
#include <QWindow>

QMargins estimatedFrameMargins(const QWidget *window)
{
    // A frameless window has no frame, so its margins are zero.
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const auto marginsOf = [](const QWidget *w) {
        const QWindow *handle = w->windowHandle();
        // Only a visible window with a native handle reports margins; otherwise the result is
        // null, which makes the caller look elsewhere.
        return handle && w->isVisible() ? handle->frameMargins() : QMargins();
    };
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    // The first other framed top-level window that reports margins wins, in the order
    // topLevelWidgets gives them.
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
    // For example, an 800x600 window with margins 1, 30, 1, 1 gives an 802x631 rectangle at pos().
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
    // Example: the area is 0..1919 wide and the frame is 2000 wide at x 100. Moving its right edge
    // to 1919 puts its left edge at -80, and the left check below then moves it to 0.
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    // The window is moved only when the clamping changed something.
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
        // The QPointer turns the call into a no-op once the hint label is gone. The picture is
        // asked for again on each enter, and returning false lets the target still receive the
        // event.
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

namespace {

template<class Box>
class CtrlTabTypesTab : public QObject
{
public:
    explicit CtrlTabTypesTab(Box *box)
        : QObject(box)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Control, so Ctrl+Shift+Tab is left to the box.
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        auto *box = static_cast<Box *>(watched);
        // A read-only box gets Ctrl+Tab unchanged, so nothing is typed into it.
        if (box->isReadOnly())
            return false;
        box->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

template<class Box>
void tabMovesOnIn(Box *box)
{
    box->setTabChangesFocus(true);
    box->installEventFilter(new CtrlTabTypesTab<Box>(box));
}

} // namespace

void tabMovesOn(QPlainTextEdit *box)
{
    tabMovesOnIn(box);
}

void tabMovesOn(QTextEdit *box)
{
    tabMovesOnIn(box);
}

namespace {

class ReturnPresses : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is masked out so keypad Enter counts as plain; any other modifier
        // leaves the key to the button.
        const bool plain = (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
        if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        // Repeats are swallowed without clicking, so holding Return clicks once.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

} // namespace

void pressOnReturn(QAbstractButton *button)
{
    button->installEventFilter(new ReturnPresses(button));
}
