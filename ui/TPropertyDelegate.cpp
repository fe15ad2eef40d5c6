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
        auto* editor = new QSpinBox(Parent);
        editor->setRange(std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
        editor->setFrame(false);
        return editor;
    }
    case TPropertyKind::Boolean: {
        auto* editor = new QComboBox(Parent);
        editor->addItems({QStringLiteral("False"), QStringLiteral("True")});
        editor->setFrame(false);
        return editor;
    }
    case TPropertyKind::String: {
        auto* editor = new QLineEdit(Parent);
        editor->setMaxLength(std::numeric_limits<int>::max());
        editor->setFrame(false);
        return editor;
    }
    case TPropertyKind::Strings:
        break;
    }
    return nullptr;
}

void TPropertyDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    const QVariant value = Index.data(Qt::EditRole);
    if (auto* spinBox = qobject_cast<QSpinBox*>(Editor))
        spinBox->setValue(value.toInt());
    else if (auto* comboBox = qobject_cast<QComboBox*>(Editor))
        comboBox->setCurrentIndex(value.toBool() ? 1 : 0);
    else if (auto* lineEdit = qobject_cast<QLineEdit*>(Editor))
        lineEdit->setText(value.toString());
}

void TPropertyDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                     const QModelIndex& Index) const {
    if (auto* spinBox = qobject_cast<QSpinBox*>(Editor)) {
        spinBox->interpretText();
        Model->setData(Index, spinBox->value(), Qt::EditRole);
    } else if (auto* comboBox = qobject_cast<QComboBox*>(Editor)) {
        Model->setData(Index, comboBox->currentIndex() == 1, Qt::EditRole);
    } else if (auto* lineEdit = qobject_cast<QLineEdit*>(Editor)) {
        Model->setData(Index, lineEdit->text(), Qt::EditRole);
    }
}
