#pragma once

#include <QSplitter>

#include <vector>

class QLabel;
class QListWidget;

// The column of the model lists, each under its label, one above the other
// with handles between them. The lists share the column's height by their
// number of items (a few rows at least), again whenever a list grows or
// shrinks or the column is resized, until the user drags a handle: from then
// on the sizes are the user's.
class TModelListsColumn : public QSplitter {
public:
    explicit TModelListsColumn(QWidget* Parent);
    // The lists, destroyed after this part of the column, empty themselves.
    ~TModelListsColumn() override;

    void AddList(QLabel* Label, QListWidget* List);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ShareHeight();

    std::vector<QListWidget*> FLists;
    bool FSizedByUser = false;
};
