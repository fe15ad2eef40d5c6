#pragma once

#include "CellColours.h"

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;

// View > Colors...: the colours the grid is shown in, each on a button that
// opens the colour chooser, with a button back to the look's standard ones.
class TColorsDialog : public QDialog {
public:
    TColorsDialog(const TCellColors& Current, const TCellColors& Standard,
                  const std::function<QString(const QString&)>& Translated, QWidget* Parent);

    TCellColors Colors() const { return FColors; }

private:
    void ShowColors();

    TCellColors FColors;
    std::array<QPushButton*, 5> FButtons{};
};
