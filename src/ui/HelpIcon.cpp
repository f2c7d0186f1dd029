#include "HelpIcon.h"

#include "ui/Art.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A picture to the eye, a button to a screen reader: it can be pressed.
class HelpIconAccessible : public QAccessibleWidget
{
public:
    explicit HelpIconAccessible(HelpIcon *icon)
        : QAccessibleWidget(icon, QAccessible::Button)
    {
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<HelpIcon *>(widget())->click();
    }
};

QAccessibleInterface *helpIconAccessible(const QString &className, QObject *object)
{
    if (className == u"HelpIcon" && object && object->isWidgetType())
        return new HelpIconAccessible(static_cast<HelpIcon *>(object));
    return nullptr;
}

} // namespace

HelpIcon::HelpIcon(QWidget *parent)
    : ClickLabel(parent)
{
    static const bool installed = (QAccessible::installFactory(helpIconAccessible), true);
    Q_UNUSED(installed);
    setPixmap(Art::helpIcon());
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, opened with Return or Space; a click with the mouse
    // leaves the focus where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Help"));
}
