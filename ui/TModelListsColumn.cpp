#include "TModelListsColumn.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A list never shows fewer rows than this while the column has room.
constexpr int MinimumRows = 3;
} // namespace

TModelListsColumn::TModelListsColumn(QWidget* Parent) : QSplitter(Qt::Vertical, Parent) {
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this] { FSizedByUser = true; });
}

TModelListsColumn::~TModelListsColumn() {
    for (const QListWidget* list : FLists)
        disconnect(list->model(), nullptr, this, nullptr);
}

void TModelListsColumn::AddList(QLabel* Label, QListWidget* List) {
    auto* section = new QWidget(this);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(Label);
    layout->addWidget(List, 1);
    List->setMinimumHeight(0);
    addWidget(section);
    FLists.push_back(List);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(List->model(), signal, this, [this] { ShareHeight(); });
    connect(List->model(), &QAbstractItemModel::modelReset, this, [this] { ShareHeight(); });
}

void TModelListsColumn::resizeEvent(QResizeEvent* Event) {
    QSplitter::resizeEvent(Event);
    ShareHeight();
}

// Each section's label and frame first; the rest of the height goes to the
// lists in proportion to their rows.
void TModelListsColumn::ShareHeight() {
    if (FSizedByUser || FLists.empty())
        return;
    int fixedHeight = handleWidth() * (count() - 1);
    int totalRows = 0;
    std::vector<int> rows;
    for (int index = 0; index < count(); ++index) {
        const QListWidget* list = FLists[std::size_t(index)];
        fixedHeight +=
            widget(index)->sizeHint().height() - list->sizeHint().height() + 2 * list->frameWidth();
        rows.push_back(std::max(list->count(), MinimumRows));
        totalRows += rows.back();
    }
    const int listsHeight = std::max(0, height() - fixedHeight);
    QList<int> sizes;
    int given = 0;
    for (int index = 0; index < count(); ++index) {
        const QListWidget* list = FLists[std::size_t(index)];
        const int share = index + 1 < count() ? listsHeight * rows[std::size_t(index)] / totalRows
                                              : listsHeight - given;
        given += share;
        sizes.append(share + widget(index)->sizeHint().height() - list->sizeHint().height() +
                     2 * list->frameWidth());
    }
    setSizes(sizes);
}
