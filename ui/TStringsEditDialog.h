#pragma once

#include <QDialog>

class QPlainTextEdit;

// Edits a list of text lines, such as a model's Comments, one line per row.
class TStringsEditDialog : public QDialog {
public:
    TStringsEditDialog(const QString& Title, const QString& Text, QWidget* Parent);

    QString Text() const;

private:
    QPlainTextEdit* FEditor;
};
