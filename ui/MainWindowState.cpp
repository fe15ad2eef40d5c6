#include "Main.h"

#include "UserSettings.h"

#include <QSplitter>

namespace {
const QString GeometryKey = QStringLiteral("Window/Geometry");
const QString DocksKey = QStringLiteral("Window/Docks");
const QString ColumnsKey = QStringLiteral("Window/Columns");
const QString LanguageKey = QStringLiteral("Window/Language");
} // namespace

// The window's place and size, the side columns' widths, the chart and the
// language, as the last run left them.
void TForm2::SaveWindowState() {
    QSettings settings = UserSettings();
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(DocksKey, saveState());
    settings.setValue(ColumnsKey, FPanelSplitter->saveState());
    settings.setValue(LanguageKey, FLanguageFile);
}

// A language kept from the last run stands in for the one the desktop's
// locale would choose.
void TForm2::RestoreWindowState() {
    const QSettings settings = UserSettings();
    if (settings.contains(GeometryKey))
        restoreGeometry(settings.value(GeometryKey).toByteArray());
    if (settings.contains(DocksKey))
        restoreState(settings.value(DocksKey).toByteArray());
    if (settings.contains(ColumnsKey))
        FPanelSplitter->restoreState(settings.value(ColumnsKey).toByteArray());
    const QString language = settings.value(LanguageKey).toString();
    if (!language.isEmpty()) {
        FAutoLanguageDone = true;
        ApplyLanguage(language);
    }
}
