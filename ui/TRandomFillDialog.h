#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QDoubleSpinBox;
class QLineEdit;

// Edit > Random Fill...: asks for the density, in percent, and the seed,
// which it shows (a new one each time it opens) and lets the user change,
// so that a fill can be made again exactly.
class TRandomFillDialog : public QDialog {
public:
    TRandomFillDialog(double DensityPercent, std::uint64_t Seed,
                      const std::function<QString(const QString&)>& Translated, QWidget* Parent);

    double DensityPercent() const;
    // The seed typed; valid once the dialog was accepted.
    std::uint64_t Seed() const;

private:
    void AcceptIfValid();

    QDoubleSpinBox* FDensity;
    QLineEdit* FSeed;
};
