/*
 * Decides whether the desktop looks dark, restyles the application to match, and loads and stores
 * the colours of the grid on screen. The look travels between the functions as a plain flag, and
 * the settings are opened afresh on each call. Chosen colours are laid over the standard set for
 * the look one key at a time, through a table that reading and writing share.
 */
#include "ScreenLook.h"

#include "DesktopTool.h"
#include "UserSettings.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include <array>
#include <utility>

namespace {

constexpr int DarkLightness = 128;
// How long the window waits for gsettings at start.
constexpr int DesktopQueryMs = 1000;

bool GnomePrefersDark() {
    const std::optional<QByteArray> scheme =
        DesktopToolOutput(QStringLiteral("gsettings"),
                          {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                           QStringLiteral("color-scheme")},
                          DesktopQueryMs);
    // No result counts as light. The value is searched for rather than compared, because gsettings
    // prints it in quotes with a line end.
    return scheme && scheme->contains("prefer-dark");
}

// The settings' keys of the colours, in the order of TCellColors.
using TColorField = TRgb TCellColors::*;
// A colour without a pair here is neither loaded nor kept.
constexpr std::array<std::pair<const char*, TColorField>, 6> ColorKeys{{
    {"ScreenColors/Empty", &TCellColors::Empty},
    {"ScreenColors/Active", &TCellColors::Active},
    {"ScreenColors/Wall", &TCellColors::Wall},
    {"ScreenColors/CenterLine", &TCellColors::CenterLine},
    {"ScreenColors/CenterCrossing", &TCellColors::CenterCrossing},
    {"ScreenColors/GridLine", &TCellColors::GridLine},
}};

} // namespace

QColor QColorOf(TRgb Rgb) {
    return QColor(Rgb.Red, Rgb.Green, Rgb.Blue);
}

TRgb RgbOfQColor(const QColor& Color) {
    return TRgb{std::uint8_t(Color.red()), std::uint8_t(Color.green()), std::uint8_t(Color.blue())};
}

// A kept "light" or "dark" overrides the desktop; any other value falls through to detection. The
// query that runs another program comes last, since it may delay the start.
bool DesktopIsDark() {
    const QString look = UserSettings().value(QStringLiteral("Look")).toString();
    if (look == QLatin1String("light") || look == QLatin1String("dark"))
        return look == QLatin1String("dark");
    if (QApplication::palette().color(QPalette::Window).lightness() < DarkLightness)
        return true;
    if (qEnvironmentVariable("GTK_THEME").endsWith(QStringLiteral(":dark"), Qt::CaseInsensitive))
        return true;
    return GnomePrefersDark();
}

void ApplyDarkLook() {
    // The window colour set below has lightness 53, under 128, so a second call ends here. A
    // desktop palette that is already dark keeps its own style too.
    if (QApplication::palette().color(QPalette::Window).lightness() < DarkLightness)
        return;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(25, 25, 25);
    const QColor text(230, 230, 230);
    const QColor disabled(127, 127, 127);
    const QColor highlight(42, 130, 218);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, highlight);
    dark.setColor(QPalette::Highlight, highlight);
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, disabled);
    // This must follow the calls above: setColor without a group writes the disabled group as well
    // and would undo the grey.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        dark.setColor(QPalette::Disabled, role, disabled);
    QApplication::setPalette(dark);
}

TCellColors StandardScreenColors(bool Dark) {
    if (!Dark)
        return PictureColors;
    // Cells stand out from a dark field as they do from a white one; the
    // lines are faint so that a large grid does not turn grey.
    return TCellColors{RgbOf(0x202020), RgbOf(0x3CC83C), RgbOf(0x8C8C8C),
                       RgbOf(0x284A28), RgbOf(0x30305A), RgbOf(0x4A4A4A)};
}

TCellColors ChosenScreenColors(bool Dark) {
    TCellColors colors = StandardScreenColors(Dark);
    const QSettings settings = UserSettings();
    // A missing or malformed value makes an invalid QColor, which leaves that one colour standard.
    for (const auto& [key, field] : ColorKeys)
        if (const QColor chosen(settings.value(QLatin1String(key)).toString()); chosen.isValid())
            colors.*field = RgbOfQColor(chosen);
    return colors;
}

void KeepScreenColors(const std::optional<TCellColors>& Colors) {
    QSettings settings = UserSettings();
    for (const auto& [key, field] : ColorKeys) {
        // name() gives #rrggbb, so red 60, green 200, blue 60 is kept as #3cc83c and reads back
        // unchanged.
        if (Colors)
            settings.setValue(QLatin1String(key), QColorOf((*Colors).*field).name());
        else
            settings.remove(QLatin1String(key));
    }
}
