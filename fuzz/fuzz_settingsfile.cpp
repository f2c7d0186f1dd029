// alarmsettings.inf read into the settings; a file read whole must save and
// read back to the same settings.
#include "FuzzFolder.h"

#include "state/SettingsFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::writeInput(QStringLiteral("alarmsettings.inf"), data, size);
    AppSettingsData s;
    if (SettingsFile::read(s) != SettingsFile::ReadResult::Read)
        return 0;
    SettingsFile::controlValuesUsable(s);
    const SettingsFile::ControlValues controls{s.loopSound, s.volume, s.checkingPeriod, s.soundFile, s.onTop, s.showHighControls, s.hideDailyNotice};
    if (!SettingsFile::write(controls, s))
        std::abort();
    AppSettingsData again;
    if (SettingsFile::read(again) != SettingsFile::ReadResult::Read)
        std::abort();
    if (SettingsFile::compose(controls, again) != SettingsFile::compose(controls, s))
        std::abort();
    return 0;
}
