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
    auto* Button = new QPushButton(Caption, this);
    Button->setFixedHeight(ButtonHeight);
    Button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Button->installEventFilter(this);
    FLayout->insertWidget(Count(), Button);
    FButtons.push_back(Button);
    return Button;
}

int TButtonGroup::IndexOf(const QPushButton* Button) const {
    const auto Found = std::find(FButtons.begin(), FButtons.end(), Button);
    return Found == FButtons.end() ? -1 : int(Found - FButtons.begin());
}

void TButtonGroup::MoveButton(int From, int To) {
    QPushButton* Button = FButtons.at(From);
    FButtons.erase(FButtons.begin() + From);
    FButtons.insert(FButtons.begin() + To, Button);
    FLayout->removeWidget(Button);
    FLayout->insertWidget(To, Button);
}

bool TButtonGroup::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Button = qobject_cast<QPushButton*>(Watched);
    if (Button && IndexOf(Button) >= 0 && ButtonMouseEvent(Button, Event))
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
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    const QPoint Position = Button->mapTo(this, Mouse->position().toPoint());
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        FPressPosition = Position;
        FDragging = false;
        return false;
    case QEvent::MouseMove:
        if ((Mouse->buttons() & Qt::LeftButton) && !FDragging &&
            (Position - FPressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            FDragging = true;
            Button->setDown(false);
            setCursor(Qt::DragMoveCursor);
        }
        return FDragging;
    default:
        if (!FDragging || Mouse->button() != Qt::LeftButton)
            return false;
        DropOn(Button, Position);
        return true;
    }
}

QPushButton* TButtonGroup::ButtonAt(QPoint Position) const {
    for (QPushButton* Button : FButtons)
        if (Button->geometry().contains(Position))
            return Button;
    return nullptr;
}

void TButtonGroup::DropOn(QPushButton* Dragged, QPoint Position) {
    FDragging = false;
    unsetCursor();
    QPushButton* Target = ButtonAt(Position);
    if (Target && Target != Dragged)
        MoveButton(IndexOf(Dragged), IndexOf(Target));
}
