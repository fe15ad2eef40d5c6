#pragma once

#include "CellColours.h"

#include <QColor>

#include <optional>

// The window's look: light or dark as the desktop is, and the colours the
// grid is shown in, which the user may choose (View > Colors...). The
// pictures the program exports keep their own colours whatever the look.

// Whether the window takes a dark look: as the setting Look says ("light"
// or "dark"), or else as the desktop asks: the toolkit's palette is dark (a
// platform theme that follows the desktop), GTK_THEME names a dark variant,
// or GNOME's colour scheme prefers dark.
bool DesktopIsDark();
// A dark palette on the Fusion style, where the toolkit's own is light.
void ApplyDarkLook();

// The grid's colours of the light or the dark look.
TCellColors StandardScreenColors(bool Dark);
// The colours the user chose, or the look's standard ones.
TCellColors ChosenScreenColors(bool Dark);
// A grid colour as the toolkit's colour, and back.
QColor QColorOf(TRgb Rgb);
TRgb RgbOfQColor(const QColor& Color);

// Keeps the user's choice for the next runs; nothing returns to the look's
// standard colours.
void KeepScreenColors(const std::optional<TCellColors>& Colors);
