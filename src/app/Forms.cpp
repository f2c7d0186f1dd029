#include "Forms.h"

#include "app/frmMain.h"
#include "ealarm/frmConfig.h"
#include "ealarm/frmMailSender.h"
#include "ealarm/frmSENDEALARM.h"
#include "portfolio/frmNewStock.h"
#include "quotes/frmDetails.h"
#include "sound/frmPlayer.h"
#include "splash/frmSplash.h"

#include "quotes/RefreshGuard.h"
#include "util/Clock.h"

#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QScreen>

#include <vector>

FormBase::FormBase(QWidget *parent)
    : QMainWindow(parent)
{
}

int FormBase::tw(double twips) const
{
    const QScreen *s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return int(twips * dpi / 1440.0 + 0.5);
}

void FormBase::place(QWidget *w, double left, double top, double width, double height) const
{
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void FormBase::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A refresh keeps the windows alive while it downloads, so a window can
    // become active inside it; its activation steps (the editor reloads its
    // list and first stock) would then pull the buffer away under the walk.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !RefreshGuard::running())
        Form_Activate();
}

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &StatusPanels::tick);
}

int StatusPanels::addPanel(Kind kind, const QString &text, int stretch)
{
    auto *label = new QLabel(text, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setObjectName(QStringLiteral("panel%1").arg(m_panels.size() + 1));
    addPermanentWidget(label, stretch);
    m_panels.append({kind, label});
    if (kind != Text) {
        tick();
        m_clock.start();
    }
    return int(m_panels.size());
}

QLabel *StatusPanels::panel(int number) const
{
    return number >= 1 && number <= m_panels.size() ? m_panels[number - 1].second : nullptr;
}

QString StatusPanels::panelText(int number) const
{
    const QLabel *l = panel(number);
    return l ? l->text() : QString();
}

void StatusPanels::setPanelText(int number, const QString &text)
{
    if (QLabel *l = panel(number))
        l->setText(text);
}

void StatusPanels::tick()
{
    const QDateTime now = appClock().now();
    const QLocale locale;
    for (const auto &[kind, label] : m_panels) {
        if (kind == Date)
            label->setText(locale.toString(now.date(), QLocale::ShortFormat));
        else if (kind == Time)
            label->setText(locale.toString(now.time(), QLocale::ShortFormat));
    }
}

struct FormsAccess
{
    static void setForget(FormBase *f, std::function<void()> fn) { f->m_forget = std::move(fn); }
    static bool registered(const FormBase *f) { return bool(f->m_forget); }
    static void forget(FormBase *f)
    {
        if (f->m_forget)
            f->m_forget();
        f->m_forget = nullptr;
    }
};

namespace {

std::vector<QPointer<FormBase>> &allForms()
{
    static std::vector<QPointer<FormBase>> forms;
    return forms;
}

template<class T>
T *&slot()
{
    static T *p = nullptr;
    return p;
}

template<class T>
T *get()
{
    T *&p = slot<T>();
    if (!p) {
        p = new T;
        FormsAccess::setForget(p, [] { slot<T>() = nullptr; });
        allForms().emplace_back(p);
        p->Form_Load();
    }
    return slot<T>();
}

} // namespace

namespace Forms {

frmMain *main() { return get<frmMain>(); }
frmDetails *details() { return get<frmDetails>(); }
frmNewStock *newStock() { return get<frmNewStock>(); }
frmPlayer *player() { return get<frmPlayer>(); }
frmConfig *config() { return get<frmConfig>(); }
frmMailSender *mailSender() { return get<frmMailSender>(); }
frmSENDEALARM *sendEAlarm() { return get<frmSENDEALARM>(); }
frmSplash *splash() { return get<frmSplash>(); }

frmMain *mainIfLoaded() { return slot<frmMain>(); }
frmDetails *detailsIfLoaded() { return slot<frmDetails>(); }
frmNewStock *newStockIfLoaded() { return slot<frmNewStock>(); }
frmPlayer *playerIfLoaded() { return slot<frmPlayer>(); }
frmConfig *configIfLoaded() { return slot<frmConfig>(); }
frmMailSender *mailSenderIfLoaded() { return slot<frmMailSender>(); }
frmSENDEALARM *sendEAlarmIfLoaded() { return slot<frmSENDEALARM>(); }
frmSplash *splashIfLoaded() { return slot<frmSplash>(); }

bool isLoaded(const FormBase *form)
{
    if (!form)
        return false;
    for (const auto &f : allForms())
        if (f == form && FormsAccess::registered(f))
            return true;
    return false;
}

void unload(FormBase *form)
{
    if (!form || !isLoaded(form))
        return;
    form->Form_Unload();
    FormsAccess::forget(form);
    form->hide();
    form->deleteLater();
}

void unloadAll()
{
    for (const auto &f : allForms()) {
        if (f) {
            FormsAccess::forget(f);
            delete f.data();
        }
    }
    allForms().clear();
}

} // namespace Forms
