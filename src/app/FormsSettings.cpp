#include "ui/Forms.h"

#include "state/AppSettings.h"
#include "state/SettingsFile.h"
#include "quotes/frmDetails.h"
#include "sound/frmPlayer.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"

#include <QDir>
#include <QFile>

void LoadSettings()
{
    QDir().mkpath(AppFolder::path());
    AppSettingsData &settings = AppSettings();
    const SettingsFile::ReadResult result = SettingsFile::read(settings);
    // A value the sound or details window cannot take fails the read too.
    if (result == SettingsFile::ReadResult::Failed
        || (result == SettingsFile::ReadResult::Read && !SettingsFile::controlValuesUsable(settings))) {
        MsgBox(SettingsFile::kReadFailureText);
        // Unreadable settings are dropped; the next start begins from defaults.
        QFile::remove(SettingsFile::path());
    }

    // Creating the sound window applies the values once; this repeats them.
    // Values the controls cannot take fall back to their defaults.
    Forms::player()->applySettings(settings, false);
    int noWarning = 0;
    if (!SettingsFile::storedInt(settings.lbl7, 0, 2, &noWarning)) {
        settings.lbl7 = AppSettingsData().lbl7;
        noWarning = settings.lbl7.toInt();
    }
    frmPlayer::setCheckValue(Forms::details()->WarningCheck, noWarning);
}
