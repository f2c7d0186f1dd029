#include "FormBase.h"

#include "quotes/RefreshGuard.h"
#include "ui/ScreenReader.h"

#include "ui/WindowHelpers.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace {

// The window of ours that was active last. Qt reports an activation also
// when the user returns from another program (or from a message box, which
// is no window of ours here): the active window then is the one that was
// active before.
QPointer<FormBase> &lastActive()
{
    static QPointer<FormBase> form;
    return form;
}

} // namespace

FormBase::FormBase(QWidget *parent)
    : QMainWindow(parent)
{
    installScreenReaderSupport();
}

namespace {

double dotsPerInch(const QWidget *on)
{
    const QScreen *s = on->screen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

} // namespace

// 1440 twips to the inch.
int FormBase::designToPixels(double design, const QWidget *on)
{
    return int(design * dotsPerInch(on) / 1440.0 + 0.5);
}

int FormBase::tw(double design) const
{
    return designToPixels(design, this);
}

double FormBase::designOf(double pixels) const
{
    return pixels * 1440.0 / dotsPerInch(this);
}

int FormBase::edgeThickness(const QWidget *on)
{
    return std::max(1, designToPixels(20, on));
}

void FormBase::place(QWidget *w, double left, double top, double width, double height) const
{
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void FormBase::setHelpKey(std::function<void()> openHelp)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), this);
    key->setObjectName(QStringLiteral("helpKey"));
    connect(key, &QShortcut::activated, this, std::move(openHelp));
}

void FormBase::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    const bool newlyShown = std::exchange(m_newlyShown, false);
    const bool fromAnotherWindow = lastActive() != this;
    lastActive() = this;
    // A refresh keeps the windows alive while it downloads, so a window can
    // become active inside it; its activation steps (the editor reloads its
    // list and first stock) would then pull the buffer away under the walk.
    if ((newlyShown || fromAnotherWindow) && !RefreshGuard::running())
        activated();
}

void FormBase::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shown by the program, not given back by the window system after a
    // minimise.
    if (!event->spontaneous()) {
        m_newlyShown = true;
        fitOnScreen();
    }
}

QWidget *FormBase::content() const
{
    if (auto *scroll = qobject_cast<QScrollArea *>(centralWidget());
        scroll && scroll->objectName() == u"contentScroller")
        return scroll->widget();
    return centralWidget();
}

bool FormBase::followsItsSize() const
{
    return centralWidget() && centralWidget()->layout();
}

void FormBase::fitOnScreen()
{
    const QScreen *s = screen();
    if (!s || isMaximized() || isFullScreen())
        return;
    const QMargins frame = estimatedFrameMargins(this);
    const QSize room = s->availableGeometry().size().shrunkBy(frame);
    if (width() > room.width() || height() > room.height()) {
        const bool canShrink = followsItsSize() && minimumWidth() <= room.width() && minimumHeight() <= room.height();
        if (!canShrink && content() == centralWidget()) {
            // The designed controls keep their places; the window shows
            // what fits and scrolls to the rest.
            QWidget *own = takeCentralWidget();
            auto *scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("contentScroller"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls, and it scrolls to them
            scroll->setWidgetResizable(false);
            scroll->setWidget(own);
            setCentralWidget(scroll);
        }
        if (!canShrink) {
            setMinimumSize(QSize(0, 0));
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        resize(size().boundedTo(room));
    }
    if (!std::exchange(m_shownBefore, true) && !testAttribute(Qt::WA_Moved))
        centerOnScreen(this);
    keepInsideScreen(this);
}
