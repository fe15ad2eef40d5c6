/*
 * Wraps one plain text editor in a dialog. The text comes back from Text() whichever button closed
 * it, so only the dialog's result tells OK from Cancel.
 */
#include "TStringsEditDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TStringsEditDialog::TStringsEditDialog(const QString& Title, const QString& Text, QWidget* Parent)
    : QDialog(Parent), FEditor(new QPlainTextEdit(this)) {
    setWindowTitle(Title);
    FEditor->setPlainText(Text);
    // Without wrapping, each row on screen is exactly one line.
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FEditor);
    layout->addWidget(buttons);
    resize(480, 320);
}

QString TStringsEditDialog::Text() const {
    return FEditor->toPlainText();
}
