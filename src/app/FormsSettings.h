#pragma once
// The settings part of the main window's load: alarmsettings.inf into
// AppSettings, then into the sound window and the details window (both loaded
// hidden on the way).
void LoadSettings();
