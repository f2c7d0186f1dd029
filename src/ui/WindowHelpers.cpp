#include "WindowHelpers.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>

void centerOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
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
