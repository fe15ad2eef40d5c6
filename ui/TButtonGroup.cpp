#include "TButtonGroup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TButtonGroup::TButtonGroup(QWidget* Parent) : QWidget(Parent), FLayout(new QVBoxLayout(this)) {
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    FLayout->addStretch();
}

QPushButton* TButtonGroup::AddButton(const QString& Caption) {
    auto* button = new QPushButton(Caption, this);
    button->setFixedHeight(ButtonHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->installEventFilter(this);
    FLayout->insertWidget(Count(), button);
    FButtons.push_back(button);
    return button;
}

int TButtonGroup::IndexOf(const QPushButton* Button) const {
    const auto found = std::find(FButtons.begin(), FButtons.end(), Button);
    return found == FButtons.end() ? -1 : int(found - FButtons.begin());
}

void TButtonGroup::MoveButton(int From, int To) {
    QPushButton* button = FButtons.at(From);
    FButtons.erase(FButtons.begin() + From);
    FButtons.insert(FButtons.begin() + To, button);
    FLayout->removeWidget(button);
    FLayout->insertWidget(To, button);
}

bool TButtonGroup::eventFilter(QObject* Watched, QEvent* Event) {
    auto* button = qobject_cast<QPushButton*>(Watched);
    if (button && IndexOf(button) >= 0 && ButtonMouseEvent(button, Event))
        return true;
    return QWidget::eventFilter(Watched, Event);
}

// Follows a press with the left button; once the pointer has moved the
// platform's drag distance the press becomes a drag, and its release drops
// the button instead of clicking it.
bool TButtonGroup::ButtonMouseEvent(QPushButton* Button, QEvent* Event) {
    if (Event->type() != QEvent::MouseButtonPress && Event->type() != QEvent::MouseMove &&
        Event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint position = Button->mapTo(this, mouse->position().toPoint());
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        FPressPosition = position;
        FDragging = false;
        return false;
    case QEvent::MouseMove:
        if ((mouse->buttons() & Qt::LeftButton) && !FDragging &&
            (position - FPressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            FDragging = true;
            Button->setDown(false);
            setCursor(Qt::DragMoveCursor);
        }
        return FDragging;
    default:
        if (!FDragging || mouse->button() != Qt::LeftButton)
            return false;
        DropOn(Button, position);
        return true;
    }
}

QPushButton* TButtonGroup::ButtonAt(QPoint Position) const {
    for (QPushButton* button : FButtons)
        if (button->geometry().contains(Position))
            return button;
    return nullptr;
}

void TButtonGroup::DropOn(QPushButton* Dragged, QPoint Position) {
    FDragging = false;
    unsetCursor();
    QPushButton* target = ButtonAt(Position);
    if (target && target != Dragged)
        MoveButton(IndexOf(Dragged), IndexOf(target));
}
