#include "TPropertyInspector.h"

#include "TPropertyDelegate.h"
#include "TPropertyTableModel.h"
#include "TStringsEditDialog.h"

#include <QHeaderView>
#include <QScrollBar>

TPropertyInspector::TPropertyInspector(QWidget* Parent)
    : QTableView(Parent), FRows(new TPropertyTableModel(this)) {
    setModel(FRows);
    setItemDelegate(new TPropertyDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void TPropertyInspector::scrollTo(const QModelIndex& Index, ScrollHint Hint) {
    QTableView::scrollTo(Index, Hint);
    horizontalScrollBar()->setValue(0);
}

void TPropertyInspector::SetInspected(TMatrixManager* Model) {
    FRows->SetInspected(Model);
}

void TPropertyInspector::SetWriteRunner(
    std::function<void(const std::function<void()>& Write)> Runner) {
    FRows->SetWriteRunner(std::move(Runner));
}

void TPropertyInspector::SetOnValueWritten(std::function<void(const TPublishedProperty&)> Handler) {
    FRows->SetOnValueWritten(std::move(Handler));
}

TMatrixManager* TPropertyInspector::Inspected() const {
    return FRows->Inspected();
}

int TPropertyInspector::VisibleRowCount() const {
    return FRows->rowCount();
}

QString TPropertyInspector::VisibleRowName(int Index) const {
    return FRows->DisplayName(Index);
}

void TPropertyInspector::SetVisibleRowName(int Index, const QString& Name) {
    FRows->SetDisplayName(Index, Name);
}

void TPropertyInspector::HideVisibleRow(int Index) {
    FRows->HideRow(Index);
}

void TPropertyInspector::SetValueTranslator(std::function<QString(const QString&)> Translator) {
    FRows->SetValueTranslator(std::move(Translator));
}

void TPropertyInspector::RefreshValues() {
    FRows->RefreshValues();
}

// The names take the left half, whatever the width the panel gives.
void TPropertyInspector::resizeEvent(QResizeEvent* Event) {
    QTableView::resizeEvent(Event);
    setColumnWidth(0, viewport()->width() / 2);
}

bool TPropertyInspector::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) {
    if (Index.isValid() && Index.column() == 1 &&
        FRows->PropertyAt(Index.row()).Kind == TPropertyKind::Strings)
        return EditLines(Index, Trigger);
    return QTableView::edit(Index, Trigger, Event);
}

bool TPropertyInspector::EditLines(const QModelIndex& Index, EditTrigger Trigger) {
    if (!EditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed).testFlag(Trigger))
        return false;
    TStringsEditDialog dialog(FRows->DisplayName(Index.row()), Index.data(Qt::EditRole).toString(),
                              this);
    if (dialog.exec() == QDialog::Accepted)
        FRows->setData(Index, dialog.Text(), Qt::EditRole);
    return false;
}
