#include "UserSettings.h"

// Named apart from the application's display name, which is no file name.
QSettings UserSettings() {
    return QSettings(QStringLiteral("Tesserine"), QStringLiteral("tesserine"));
}

void ForgetUserSettings() {
    UserSettings().clear();
}
