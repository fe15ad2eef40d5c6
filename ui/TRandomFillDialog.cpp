#include "TRandomFillDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TRandomFillDialog::TRandomFillDialog(double DensityPercent, std::uint64_t Seed,
                                     const std::function<QString(const QString&)>& Translated,
                                     QWidget* Parent)
    : QDialog(Parent), FDensity(new QDoubleSpinBox(this)), FSeed(new QLineEdit(this)) {
    setObjectName(QStringLiteral("RandomFillDialog"));
    setWindowTitle(Translated(QStringLiteral("Random Fill")));
    FDensity->setObjectName(QStringLiteral("Density"));
    FDensity->setRange(0, 100);
    FDensity->setDecimals(1);
    FDensity->setSuffix(QStringLiteral(" %"));
    FDensity->setValue(DensityPercent);
    FSeed->setObjectName(QStringLiteral("Seed"));
    FSeed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), FSeed));
    FSeed->setText(QString::number(Seed));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TRandomFillDialog::AcceptIfValid);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(Translated(QStringLiteral("Density:")), FDensity);
    layout->addRow(Translated(QStringLiteral("Seed:")), FSeed);
    layout->addRow(buttons);
}

double TRandomFillDialog::DensityPercent() const {
    return FDensity->value();
}

std::uint64_t TRandomFillDialog::Seed() const {
    return FSeed->text().toULongLong();
}

// Twenty digits may still exceed the largest seed; such a seed is not taken.
void TRandomFillDialog::AcceptIfValid() {
    bool valid = false;
    FSeed->text().toULongLong(&valid);
    if (valid)
        accept();
    else
        FSeed->setFocus();
}
