/*
 * Keeps at most one window of each type: get<T> builds it on first request, stores it in that
 * type's slot, adds it to a shared list and runs its load step. Each window holds a forget
 * callback that clears its slot. unload runs the unloading step, calls that callback, hides the
 * window and defers its deletion, so the next request builds a fresh one. unloadAll deletes every
 * listed window at once.
 */
#include "ui/Forms.h"

#include "ui/FormBase.h"

#include "menu/MainMenuWindow.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "ealarm/SendingWindow.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "quotes/QuoteSourceWindow.h"
#include "sound/SoundWindow.h"
#include "splash/StartWindow.h"

#include "util/Clock.h"

#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QScreen>

#include <vector>

// Reaches FormBase's private forget callback; a window counts as registered only while that
// callback is set.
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

// QPointers read as null once their window is deleted; unloaded windows stay listed until
// unloadAll clears the list.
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
        // Nulling this type's slot is what makes the next request construct a new window after
        // unload.
        FormsAccess::setForget(p, [] { slot<T>() = nullptr; });
        allForms().emplace_back(p);
        p->load();
    }
    return slot<T>();
}

} // namespace

namespace Forms {

MainMenuWindow *mainMenu() { return get<MainMenuWindow>(); }
DetailsWindow *details() { return get<DetailsWindow>(); }
StockEditor *stockEditor() { return get<StockEditor>(); }
SoundWindow *sound() { return get<SoundWindow>(); }
EAlarmSetupWindow *eAlarmSetup() { return get<EAlarmSetupWindow>(); }
EAlarmMessageWindow *eAlarmMessage() { return get<EAlarmMessageWindow>(); }
SendingWindow *sending() { return get<SendingWindow>(); }
StartWindow *start() { return get<StartWindow>(); }
QuoteSourceWindow *quoteSource() { return get<QuoteSourceWindow>(); }

MainMenuWindow *mainMenuIfLoaded() { return slot<MainMenuWindow>(); }
DetailsWindow *detailsIfLoaded() { return slot<DetailsWindow>(); }
StockEditor *stockEditorIfLoaded() { return slot<StockEditor>(); }
SoundWindow *soundIfLoaded() { return slot<SoundWindow>(); }
EAlarmSetupWindow *eAlarmSetupIfLoaded() { return slot<EAlarmSetupWindow>(); }
EAlarmMessageWindow *eAlarmMessageIfLoaded() { return slot<EAlarmMessageWindow>(); }
SendingWindow *sendingIfLoaded() { return slot<SendingWindow>(); }
StartWindow *startIfLoaded() { return slot<StartWindow>(); }
QuoteSourceWindow *quoteSourceIfLoaded() { return slot<QuoteSourceWindow>(); }

// A window that is unloaded but not yet deleted is still listed and non-null, so only its cleared
// callback marks it as gone.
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
    form->unloading();
    FormsAccess::forget(form);
    form->hide();
    form->deleteLater();
}

void unloadAll()
{
    for (const auto &f : allForms()) {
        if (f) {
            FormsAccess::forget(f);
            // Deleted at once rather than later, because the list is cleared straight after.
            delete f.data();
        }
    }
    allForms().clear();
}

} // namespace Forms
