#pragma once

#include "TPublishedProperty.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class TMatrixManager;

// Whether the inspector shows the property as a check box.
bool IsCheckBoxProperty(const TPublishedProperty& Property);

// The rows of the property inspector: one per published property of the
// inspected model, each with a display name (the property's name until it is
// renamed) and a hidden flag. Column 0 shows the display name, column 1 the
// value, read from the model whenever it is shown.
//
// Torus is shown as a check box, which a click or Space toggles; every other
// value as text.
//
// An edited value is written through the property's setter in an event of
// its own, after the editor has closed: a value the setter refuses then
// raises its error into the application's error report instead of into the
// middle of the editor's commit.
class TPropertyTableModel : public QAbstractTableModel {
public:
    explicit TPropertyTableModel(QObject* Parent);

    // Drops all rows and builds them anew for Model (none for nullptr).
    void SetInspected(TMatrixManager* Model);
    TMatrixManager* Inspected() const { return FInspected; }

    // Rows by their index among the visible rows.
    const TPublishedProperty& PropertyAt(int VisibleRow) const;
    QString DisplayName(int VisibleRow) const;
    void SetDisplayName(int VisibleRow, const QString& Name);
    void HideRow(int VisibleRow);
    // The values may have changed: show them again.
    void RefreshValues();

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    // The words shown for values (True, False, (TStrings)) and the caption are
    // shown through Translator, in the interface's language.
    void SetValueTranslator(std::function<QString(const QString&)> Translator);
    QString ValueText(const QString& Text) const {
        return FValueTranslator ? FValueTranslator(Text) : Text;
    }

    // Writes Value into the property of the row now; raises what the setter raises.
    void WriteValue(const TPublishedProperty& Property, const QVariant& Value);
    // Called after every value written, with its property.
    // Runs each write of a value, so that whoever keeps the edits (the undo
    // history) sees the model before and after it.
    void SetWriteRunner(std::function<void(const std::function<void()>& Write)> Runner) {
        FWriteRunner = std::move(Runner);
    }
    void SetOnValueWritten(std::function<void(const TPublishedProperty&)> Handler) {
        FOnValueWritten = std::move(Handler);
    }

private:
    struct TRow {
        const TPublishedProperty* Property;
        QString DisplayName;
        bool Hidden = false;
    };

    TRow& VisibleRowAt(int VisibleRow);
    const TRow& VisibleRowAt(int VisibleRow) const;
    QVariant DisplayValue(const TPublishedProperty& Property) const;
    QVariant EditValue(const TPublishedProperty& Property) const;
    // Writes Value in an event of its own, if the same model is still inspected.
    void WriteLater(const TPublishedProperty* Property, const QVariant& Value);

    TMatrixManager* FInspected = nullptr;
    std::vector<TRow> FRows;
    std::function<void(const TPublishedProperty&)> FOnValueWritten;
    std::function<void(const std::function<void()>&)> FWriteRunner;
    std::function<QString(const QString&)> FValueTranslator;
};
