#include "TRadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& Caption, const QStringList& Items, QWidget* Parent)
    : QGroupBox(Caption, Parent), FItems(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (const QString& item : Items) {
        auto* button = new QRadioButton(item, this);
        FItems->addButton(button, FItems->buttons().size());
        layout->addWidget(button);
    }
    connect(FItems, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
        if (Checked)
            emit Clicked();
    });
}

int TRadioGroup::Count() const {
    return int(FItems->buttons().size());
}

QString TRadioGroup::ItemText(int Index) const {
    return FItems->button(Index)->text();
}

void TRadioGroup::SetItemText(int Index, const QString& Text) {
    FItems->button(Index)->setText(Text);
}

int TRadioGroup::ItemIndex() const {
    return FItems->checkedId();
}

void TRadioGroup::SetItemIndex(int Index) {
    FItems->button(Index)->setChecked(true);
}
