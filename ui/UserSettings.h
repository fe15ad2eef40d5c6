#pragma once

#include <QSettings>

// The user's settings of the program (recent files, the window's layout and
// language), kept between runs in the program's own settings file.
QSettings UserSettings();
// Forgets them all, for a start as on a fresh machine.
void ForgetUserSettings();
