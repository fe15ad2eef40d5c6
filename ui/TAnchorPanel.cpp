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
    for (const TPlacement& Placement : FPlacements)
        Arrange(Placement);
}

void TAnchorPanel::Arrange(const TPlacement& Placement) {
    QRect Bounds = Placement.Bounds;
    if (Placement.AnchorRight) {
        const int RightMargin = FDesignWidth - Placement.Bounds.right() - 1;
        Bounds.setWidth(std::max(0, width() - RightMargin - Bounds.left()));
    }
    Placement.Child->setGeometry(Bounds);
}
