#pragma once
// The window registry. Every window is created here on first use, with its
// load steps run right after construction, and destroyed by unload(); the
// next use creates it afresh and runs its load again.

class FormBase;
class frmMain;
class frmDetails;
class frmNewStock;
class frmPlayer;
class frmConfig;
class frmMailSender;
class frmSENDEALARM;
class frmSplash;
class frmQuoteSource;

namespace Forms {

frmMain *main();
frmDetails *details();
frmNewStock *newStock();
frmPlayer *player();
frmConfig *config();
frmMailSender *mailSender();
frmSENDEALARM *sendEAlarm();
frmSplash *splash();
frmQuoteSource *quoteSource();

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
frmQuoteSource *quoteSourceIfLoaded();

// Runs the window's unload steps, forgets it and destroys it once control
// returns to the event loop (it may be unloading itself from a handler).
void unload(FormBase *form);
// Destroys every window at once (tests, between cases).
void unloadAll();

} // namespace Forms

// The settings part of the main menu's load: alarmsettings.inf into
// AppSettings, then into the sound window and the details window (both loaded
// hidden on the way).
void LoadSettings();
