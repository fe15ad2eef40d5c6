#include "TModelListBox.h"

#include "TModelList.h"
#include "TextConversion.h"

#include <QKeyEvent>

TModelListBox::TModelListBox(TModelList& Models, int ItemHeight, QWidget* Parent)
    : QListWidget(Parent), FModels(Models), FItemHeight(ItemHeight) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, &TModelListBox::Clicked);
}

void TModelListBox::AddModel(std::unique_ptr<TMatrixManager> Model) {
    std::string text = Model->Caption();
    FModels.Add(text, std::move(Model));
    AppendItem(text);
}

void TModelListBox::Reload() {
    clear();
    for (int index = 0; index < FModels.Count(); ++index)
        AppendItem(FModels.Item(index).Text);
}

TMatrixManager* TModelListBox::SelectedModel() const {
    const int row = currentRow();
    if (row < 0 || row >= FModels.Count() || !item(row)->isSelected())
        return nullptr;
    return FModels.Item(row).Model.get();
}

void TModelListBox::SelectModel(const TMatrixManager* Model) {
    for (int row = 0; row < FModels.Count() && row < count(); ++row)
        if (FModels.Item(row).Model.get() == Model) {
            setCurrentRow(row);
            return;
        }
    clearSelection();
    setCurrentRow(-1);
}

void TModelListBox::SetModelText(const TMatrixManager* Model, const std::string& Text) {
    for (int row = 0; row < FModels.Count() && row < count(); ++row)
        if (FModels.Item(row).Model.get() == Model) {
            FModels.Item(row).Text = Text;
            item(row)->setText(ToQString(Text));
        }
}

void TModelListBox::keyPressEvent(QKeyEvent* Event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(Event);
    if (currentRow() != before)
        emit Clicked();
}

void TModelListBox::AppendItem(const std::string& Text) {
    auto* item = new QListWidgetItem(ToQString(Text), this);
    item->setSizeHint(QSize(0, FItemHeight));
}
