#include "TPropertyDelegate.h"

#include "TPropertyTableModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdint>
#include <limits>

namespace {

const TPublishedProperty& PropertyOf(const QModelIndex& Index) {
    return static_cast<const TPropertyTableModel*>(Index.model())->PropertyAt(Index.row());
}

} // namespace

TPropertyDelegate::TPropertyDelegate(QObject* Parent) : QStyledItemDelegate(Parent) {}

QWidget* TPropertyDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                         const QModelIndex& Index) const {
    switch (PropertyOf(Index).Kind) {
    case TPropertyKind::Integer: {
        auto* Editor = new QSpinBox(Parent);
        Editor->setRange(std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
        Editor->setFrame(false);
        return Editor;
    }
    case TPropertyKind::Boolean: {
        auto* Editor = new QComboBox(Parent);
        Editor->addItems({QStringLiteral("False"), QStringLiteral("True")});
        Editor->setFrame(false);
        return Editor;
    }
    case TPropertyKind::String: {
        auto* Editor = new QLineEdit(Parent);
        Editor->setMaxLength(std::numeric_limits<int>::max());
        Editor->setFrame(false);
        return Editor;
    }
    case TPropertyKind::Strings:
        break;
    }
    return nullptr;
}

void TPropertyDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    const QVariant Value = Index.data(Qt::EditRole);
    if (auto* SpinBox = qobject_cast<QSpinBox*>(Editor))
        SpinBox->setValue(Value.toInt());
    else if (auto* ComboBox = qobject_cast<QComboBox*>(Editor))
        ComboBox->setCurrentIndex(Value.toBool() ? 1 : 0);
    else if (auto* LineEdit = qobject_cast<QLineEdit*>(Editor))
        LineEdit->setText(Value.toString());
}

void TPropertyDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                     const QModelIndex& Index) const {
    if (auto* SpinBox = qobject_cast<QSpinBox*>(Editor)) {
        SpinBox->interpretText();
        Model->setData(Index, SpinBox->value(), Qt::EditRole);
    } else if (auto* ComboBox = qobject_cast<QComboBox*>(Editor)) {
        Model->setData(Index, ComboBox->currentIndex() == 1, Qt::EditRole);
    } else if (auto* LineEdit = qobject_cast<QLineEdit*>(Editor)) {
        Model->setData(Index, LineEdit->text(), Qt::EditRole);
    }
}
