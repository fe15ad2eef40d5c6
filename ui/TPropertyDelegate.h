#pragma once

#include <QStyledItemDelegate>

// The inspector's in-place editors, chosen by the kind of the row's property:
// a spin box for an integer, a False/True choice for a Boolean and a line
// editor without length limit for a string (a large grid's PixelsMatrix is
// far longer than a line editor takes by default). A rule gets a list of the
// named rules that also takes any rule typed in. Multi-line values get no
// in-place editor; the inspector edits them in a dialog.
class TPropertyDelegate : public QStyledItemDelegate {
public:
    explicit TPropertyDelegate(QObject* Parent);

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override;
};
