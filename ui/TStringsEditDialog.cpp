#include "TStringsEditDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TStringsEditDialog::TStringsEditDialog(const QString& Title, const QString& Text, QWidget* Parent)
    : QDialog(Parent), FEditor(new QPlainTextEdit(this)) {
    setWindowTitle(Title);
    FEditor->setPlainText(Text);
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(FEditor);
    Layout->addWidget(Buttons);
    resize(480, 320);
}

QString TStringsEditDialog::Text() const {
    return FEditor->toPlainText();
}
