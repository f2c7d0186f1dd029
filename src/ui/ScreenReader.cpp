/*
 * A Qt accessibility factory gives marked widgets their own interfaces: a button carrying the
 * switch property speaks as a checkable switch, a widget marked as decoration is hidden, and a
 * plain QComboBox is named by its label, with its choice as value. installScreenReaderSupport
 * installs the factory once per process. speakAsSwitch and hideFromScreenReader set the marks,
 * which must be present before Qt first asks for the widget's interface. setSwitchSpoken keeps the
 * switch state and tells assistive tools of changes.
 */
#include "ScreenReader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Dynamic properties that mark a widget for its interface below.
constexpr char kSwitchOn[] = "screenReaderSwitchOn"; // bool: a switch, and whether it is on
// bool: the widget is a picture with nothing to say.
constexpr char kDecoration[] = "screenReaderDecoration";

class SwitchAccessible : public QAccessibleWidget
{
public:
    explicit SwitchAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    // Checked comes from the property, not the button's own checked state, so a plain push button
    // can act as a switch.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->property(kSwitchOn).toBool();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        // The caption says the state ("Alarm is ON"): a description, not a name.
        if (t == QAccessible::Description)
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &action) override
    {
        // Both actions click the button, just as a user would.
        if (action == pressAction() || action == toggleAction())
            button()->click();
    }
};

class DecorationAccessible : public QAccessibleWidget
{
public:
    explicit DecorationAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Graphic)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Invisible and unfocusable, so readers skip it while moving through the window.
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// Qt names a combo box on this platform by its current text; a user asks
// what the box chooses ("Source"), and hears the choice as its value.
class NamedComboAccessible : public QAccessibleWidget
{
public:
    explicit NamedComboAccessible(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    // The popup's list view is child 0, and the line edit of an editable box is child 1;
    // indexOfChild keeps the same order.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        // The current choice is heard as the value, while the name stays the label given to the
        // box.
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
    }
};

// Decoration wins over switch, and switch over combo box; a null answer lets Qt use its own
// interface.
QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (w->property(kDecoration).toBool())
        return new DecorationAccessible(w);
    // isValid, not toBool: a switch that is off still carries the property.
    if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->property(kSwitchOn).isValid())
        return new SwitchAccessible(button);
    if (className == u"QComboBox")
        return new NamedComboAccessible(static_cast<QComboBox *>(w));
    return nullptr;
}

} // namespace

void installScreenReaderSupport()
{
    // The static initialiser installs the factory only on the first call, however many windows
    // call it.
    static const bool installed = (QAccessible::installFactory(programInterface), true);
    Q_UNUSED(installed);
}

void speakAsSwitch(QAbstractButton *button, const QString &name)
{
    // The mark first: naming the button may already make its interface.
    button->setProperty(kSwitchOn, false);
    button->setAccessibleName(name);
}

void setSwitchSpoken(QAbstractButton *button, bool on)
{
    const bool was = button->property(kSwitchOn).toBool();
    button->setProperty(kSwitchOn, on);
    // With no screen reader active, no event is sent; the property still keeps the state for later
    // queries.
    if (!QAccessible::isActive())
        return;
    if (was != on) {
        QAccessible::State changed;
        // The event names only the flags that changed, here checked.
        changed.checked = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
    // The description, the button's caption, is announced anew on each call, whether the state
    // changed or not.
    QAccessibleEvent description(button, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void hideFromScreenReader(QWidget *widget)
{
    // The mark must be set before Qt first asks for the widget's interface, or the interface Qt
    // already holds stays in use.
    widget->setProperty(kDecoration, true);
}
