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
    const SettingsFile::ControlValues controls{s.lbl1, s.lbl2, s.lbl3, s.lbl4, s.lbl5, s.lbl6, s.lbl7};
    if (!SettingsFile::write(controls, s))
        std::abort();
    AppSettingsData again;
    if (SettingsFile::read(again) != SettingsFile::ReadResult::Read)
        std::abort();
    if (SettingsFile::compose(controls, again) != SettingsFile::compose(controls, s))
        std::abort();
    return 0;
}
