#include "TColorsDialog.h"

#include "ScreenLook.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TColorRow {
    const char* Caption;
    const char* Name;
    TRgb TCellColors::*Field;
};

// The crossing of the centre lines takes the centre lines' colour when that
// is chosen here, so one row serves both.
constexpr std::array<TColorRow, 5> Rows{{
    {"Empty", "btnEmptyColor", &TCellColors::Empty},
    {"Active", "btnActiveColor", &TCellColors::Active},
    {"Wall", "btnWallColor", &TCellColors::Wall},
    {"Center Lines", "btnCenterLineColor", &TCellColors::CenterLine},
    {"Grid Lines", "btnGridLineColor", &TCellColors::GridLine},
}};

constexpr int SwatchWidth = 48;
constexpr int SwatchHeight = 16;

} // namespace

TColorsDialog::TColorsDialog(const TCellColors& Current, const TCellColors& Standard,
                             const std::function<QString(const QString&)>& Translated,
                             QWidget* Parent)
    : QDialog(Parent), FColors(Current) {
    setWindowTitle(Translated(QStringLiteral("Colors")));
    auto* form = new QFormLayout;
    for (std::size_t index = 0; index < Rows.size(); ++index) {
        const TColorRow& row = Rows[index];
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(row.Name));
        button->setIconSize(QSize(SwatchWidth, SwatchHeight));
        form->addRow(Translated(QLatin1String(row.Caption)), button);
        FButtons[index] = button;
        connect(button, &QPushButton::clicked, this, [this, row, Translated] {
            const QColor chosen = QColorDialog::getColor(QColorOf(FColors.*row.Field), this,
                                                         Translated(QLatin1String(row.Caption)));
            if (!chosen.isValid())
                return;
            const TRgb rgb = RgbOfQColor(chosen);
            FColors.*row.Field = rgb;
            if (row.Field == &TCellColors::CenterLine)
                FColors.CenterCrossing = rgb;
            ShowColors();
        });
    }
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    QPushButton* standard = buttons->button(QDialogButtonBox::RestoreDefaults);
    standard->setText(Translated(QStringLiteral("Standard Colors")));
    connect(standard, &QPushButton::clicked, this, [this, Standard] {
        FColors = Standard;
        ShowColors();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ShowColors();
}

void TColorsDialog::ShowColors() {
    for (std::size_t index = 0; index < Rows.size(); ++index) {
        QPixmap swatch(SwatchWidth, SwatchHeight);
        swatch.fill(QColorOf(FColors.*Rows[index].Field));
        FButtons[index]->setIcon(QIcon(swatch));
    }
}
