#include "ui/Forms.h"

#include "ui/FormBase.h"

#include "menu/frmMain.h"
#include "ealarm/frmConfig.h"
#include "ealarm/frmMailSender.h"
#include "ealarm/frmSENDEALARM.h"
#include "portfolio/frmNewStock.h"
#include "quotes/frmDetails.h"
#include "quotes/frmQuoteSource.h"
#include "sound/frmPlayer.h"
#include "splash/frmSplash.h"

#include "util/Clock.h"

#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QScreen>

#include <vector>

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
frmQuoteSource *quoteSource() { return get<frmQuoteSource>(); }

frmMain *mainIfLoaded() { return slot<frmMain>(); }
frmDetails *detailsIfLoaded() { return slot<frmDetails>(); }
frmNewStock *newStockIfLoaded() { return slot<frmNewStock>(); }
frmPlayer *playerIfLoaded() { return slot<frmPlayer>(); }
frmConfig *configIfLoaded() { return slot<frmConfig>(); }
frmMailSender *mailSenderIfLoaded() { return slot<frmMailSender>(); }
frmSENDEALARM *sendEAlarmIfLoaded() { return slot<frmSENDEALARM>(); }
frmSplash *splashIfLoaded() { return slot<frmSplash>(); }
frmQuoteSource *quoteSourceIfLoaded() { return slot<frmQuoteSource>(); }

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
