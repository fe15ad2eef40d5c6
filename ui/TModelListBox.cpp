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
    std::string Text = Model->Caption();
    FModels.Add(Text, std::move(Model));
    AppendItem(Text);
}

void TModelListBox::Reload() {
    clear();
    for (int Index = 0; Index < FModels.Count(); ++Index)
        AppendItem(FModels.Item(Index).Text);
}

TMatrixManager* TModelListBox::SelectedModel() const {
    const int Row = currentRow();
    if (Row < 0 || Row >= FModels.Count() || !item(Row)->isSelected())
        return nullptr;
    return FModels.Item(Row).Model.get();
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

void TModelListBox::keyPressEvent(QKeyEvent* Event) {
    const int Before = currentRow();
    QListWidget::keyPressEvent(Event);
    if (currentRow() != Before)
        emit Clicked();
}

void TModelListBox::AppendItem(const std::string& Text) {
    auto* Item = new QListWidgetItem(ToQString(Text), this);
    Item->setSizeHint(QSize(0, FItemHeight));
}
