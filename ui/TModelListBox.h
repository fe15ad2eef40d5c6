#pragma once

#include <QListWidget>

#include <memory>
#include <string>

class TMatrixManager;
class TModelList;

// A list box that shows one model list: one item per model, in the list's
// order, with the text the list holds for it. The list owns the models; the
// items only show them, so an item's text can be replaced (translated)
// without touching its model.
//
// Clicked is emitted when the user clicks an item or moves the selection with
// the keyboard, never when the program selects an item.
class TModelListBox : public QListWidget {
    Q_OBJECT
public:
    TModelListBox(TModelList& Models, int ItemHeight, QWidget* Parent);

    TModelList& Models() { return FModels; }
    // Appends the model with its caption as text, to the list and the box.
    void AddModel(std::unique_ptr<TMatrixManager> Model);
    // Shows the list again after it was filled or emptied directly.
    void Reload();
    // The model of the selected item, or nullptr when none is selected.
    TMatrixManager* SelectedModel() const;
    // Selects the item of Model, or no item when Model is not in the list.
    void SelectModel(const TMatrixManager* Model);
    // Shows Text for Model's item, if Model is in the list.
    void SetModelText(const TMatrixManager* Model, const std::string& Text);

signals:
    void Clicked();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void AppendItem(const std::string& Text);

    TModelList& FModels;
    int FItemHeight;
};
