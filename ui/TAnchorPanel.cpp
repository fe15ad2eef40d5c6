#include "TAnchorPanel.h"

#include <algorithm>

TAnchorPanel::TAnchorPanel(int DesignWidth, QWidget* Parent)
    : QWidget(Parent), FDesignWidth(DesignWidth) {}

void TAnchorPanel::Place(QWidget* Child, const QRect& Bounds, bool AnchorRight) {
    Child->setParent(this);
    FPlacements.push_back({Child, Bounds, AnchorRight});
    Arrange(FPlacements.back());
}

void TAnchorPanel::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    for (const TPlacement& placement : FPlacements)
        Arrange(placement);
}

void TAnchorPanel::Arrange(const TPlacement& Placement) {
    QRect bounds = Placement.Bounds;
    if (Placement.AnchorRight) {
        const int rightMargin = FDesignWidth - Placement.Bounds.right() - 1;
        bounds.setWidth(std::max(0, width() - rightMargin - bounds.left()));
    }
    Placement.Child->setGeometry(bounds);
}
