#pragma once
#include <QMainWindow>

#include <functional>

// Base of every window: a top-level window with the classic hooks.
class FormBase : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);

    // Load steps, run once right after construction by the registry.
    virtual void load() {}
    // Run when the window becomes active coming from another of the
    // program's windows, or for the first time after it was shown; not when
    // the user merely comes back from another program or from one of our
    // message boxes.
    virtual void activated() {}
    // Unload steps, run by Forms::unload before the window is dropped.
    virtual void unloading() {}

    // Design units to pixels of this window's screen, and back. Design units
    // are twips (15 twips = 1 pixel at 96 dpi): the layouts' numbers and the
    // column widths of the settings file are in them. Every conversion
    // between twips and pixels lives in this file alone.
    int tw(double design) const;
    double designOf(double pixels) const;
    static int designToPixels(double design, const QWidget *on);
    // Thickness in pixels of a sunken edge (20 twips) on the widget's screen.
    static int edgeThickness(const QWidget *on);
    // Places and sizes a control of this window in design units.
    void place(QWidget *w, double left, double top, double width, double height) const;

    // F1 anywhere in this window runs openHelp: what its help control runs.
    void setHelpKey(std::function<void()> openHelp);

    // The window's own central widget, also when a scroll area holds it on
    // a screen too small for the window.
    QWidget *content() const;

    // Keeps the window inside the available area of its screen: a window
    // that lays itself out anew at every size is made smaller, one whose
    // controls stand where they were designed scrolls them; then it is moved
    // so that no part is outside. Every showing does this, and the first
    // one centres the window unless it was placed before.
    void fitOnScreen();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Whether the window places its controls anew when its size changes
    // (its own resize rules, or a layout): such a window gets smaller on a
    // small screen instead of scrolling.
    virtual bool followsItsSize() const;

private:
    friend struct FormsAccess;
    std::function<void()> m_forget;
    bool m_newlyShown = false;
    bool m_shownBefore = false;
};
