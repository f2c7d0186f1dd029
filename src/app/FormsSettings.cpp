#include "ui/Forms.h"

#include "state/AppSettings.h"
#include "state/SettingsFile.h"
#include "quotes/DetailsWindow.h"
#include "sound/SoundWindow.h"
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
    Forms::sound()->applySettings(settings, false);
    int noWarning = 0;
    if (!SettingsFile::storedInt(settings.hideDailyNotice, 0, 2, &noWarning)) {
        settings.hideDailyNotice = AppSettingsData().hideDailyNotice;
        noWarning = settings.hideDailyNotice.toInt();
    }
    SoundWindow::setCheckValue(Forms::details()->hideNoticeBox, noWarning);
}
