#pragma once
// The window registry. Every window is created here on first use, with its
// load steps run right after construction, and destroyed by unload(); the
// next use creates it afresh and runs its load again.
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <QAbstractButton>

#include <functional>

class frmMain;
class frmDetails;
class frmNewStock;
class frmPlayer;
class frmConfig;
class frmMailSender;
class frmSENDEALARM;
class frmSplash;

// Base of every window: a top-level window with the classic hooks.
class FormBase : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);

    // Load steps, run once right after construction by the registry.
    virtual void Form_Load() {}
    // Run each time the window becomes the active window.
    virtual void Form_Activate() {}
    // Unload steps, run by Forms::unload before the window is dropped.
    virtual void Form_Unload() {}

    // Twips to pixels of this window's screen (15 twips = 1 pixel at 96 dpi).
    int tw(double twips) const;
    // Places and sizes a control of this window in twips.
    void place(QWidget *w, double left, double top, double width, double height) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    friend struct FormsAccess;
    std::function<void()> m_forget;
};

// A status bar of fixed panels: text panels, and date or time panels that
// keep themselves current. Panels are counted from 1.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    enum Kind { Text, Date, Time };
    explicit StatusPanels(QWidget *parent = nullptr);
    // Adds a panel and answers its number.
    int addPanel(Kind kind, const QString &text = QString(), int stretch = 0);
    QLabel *panel(int number) const;
    QString panelText(int number) const;
    void setPanelText(int number, const QString &text);
    int panelCount() const { return int(m_panels.size()); }

private:
    void tick();
    QList<QPair<Kind, QLabel *>> m_panels;
    QTimer m_clock;
};

// Presses a button in code: exactly what a user's click runs. A button of a
// disabled window still runs its handler, as a press in code always did.
inline void Press(QAbstractButton *button)
{
    if (button->isEnabled())
        button->click();
    else
        emit button->clicked(button->isChecked());
}

namespace Forms {

frmMain *main();
frmDetails *details();
frmNewStock *newStock();
frmPlayer *player();
frmConfig *config();
frmMailSender *mailSender();
frmSENDEALARM *sendEAlarm();
frmSplash *splash();

// Whether the window exists now, without creating it.
bool isLoaded(const FormBase *form);
frmMain *mainIfLoaded();
frmDetails *detailsIfLoaded();
frmNewStock *newStockIfLoaded();
frmPlayer *playerIfLoaded();
frmConfig *configIfLoaded();
frmMailSender *mailSenderIfLoaded();
frmSENDEALARM *sendEAlarmIfLoaded();
frmSplash *splashIfLoaded();

// Runs the window's unload steps, forgets it and destroys it once control
// returns to the event loop (it may be unloading itself from a handler).
void unload(FormBase *form);
// Destroys every window at once (tests, between cases).
void unloadAll();

} // namespace Forms
