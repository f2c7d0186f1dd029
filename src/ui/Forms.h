#pragma once
// The window registry. Every window is created here on first use, with its
// load steps run right after construction, and destroyed by unload(); the
// next use creates it afresh and runs its load again.

class FormBase;
class MainMenuWindow;
class DetailsWindow;
class StockEditor;
class SoundWindow;
class EAlarmSetupWindow;
class EAlarmMessageWindow;
class SendingWindow;
class StartWindow;
class QuoteSourceWindow;

namespace Forms {

MainMenuWindow *mainMenu();
DetailsWindow *details();
StockEditor *stockEditor();
SoundWindow *sound();
EAlarmSetupWindow *eAlarmSetup();
EAlarmMessageWindow *eAlarmMessage();
SendingWindow *sending();
StartWindow *start();
QuoteSourceWindow *quoteSource();

// Whether the window exists now, without creating it.
bool isLoaded(const FormBase *form);
MainMenuWindow *mainMenuIfLoaded();
DetailsWindow *detailsIfLoaded();
StockEditor *stockEditorIfLoaded();
SoundWindow *soundIfLoaded();
EAlarmSetupWindow *eAlarmSetupIfLoaded();
EAlarmMessageWindow *eAlarmMessageIfLoaded();
SendingWindow *sendingIfLoaded();
StartWindow *startIfLoaded();
QuoteSourceWindow *quoteSourceIfLoaded();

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
