#pragma once

#include <QTableView>

#include <functional>

class TMatrixManager;
class TPropertyTableModel;
struct TPublishedProperty;

// The classic two-column property grid: names on the left, values on the
// right, one row per published property of the inspected model. Values are
// edited in place; Comments, a list of lines, in a dialog. Rows can be hidden
// and renamed by their index among the visible rows; setting the inspected
// model again rebuilds all rows with their own names.
class TPropertyInspector : public QTableView {
public:
    explicit TPropertyInspector(QWidget* Parent);

    using QTableView::edit;

    void SetInspected(TMatrixManager* Model);
    TMatrixManager* Inspected() const;

    int VisibleRowCount() const;
    QString VisibleRowName(int Index) const;
    void SetVisibleRowName(int Index, const QString& Name);
    void HideVisibleRow(int Index);
    // The inspected model has changed: show its values again.
    void RefreshValues();
    void SetValueTranslator(std::function<QString(const QString&)> Translator);
    // Runs each write of the user's edit into the model.
    void SetWriteRunner(std::function<void(const std::function<void()>& Write)> Runner);
    // Called after the user's edit has been written into the model.
    void SetOnValueWritten(std::function<void(const TPublishedProperty&)> Handler);

    // Scrolls to the row only: the two columns always fill the width, and a
    // sideways scroll (as the view makes for an editor after an error box)
    // would cut the first letters off the names.
    void scrollTo(const QModelIndex& Index, ScrollHint Hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;

private:
    bool EditLines(const QModelIndex& Index, EditTrigger Trigger);

    TPropertyTableModel* FRows;
};
