#include "TAnchorPanel.h"

#include <algorithm>

namespace {
// Room below the lowest child.
constexpr int BottomMargin = 6;
} // namespace

TAnchorPanel::TAnchorPanel(int DesignWidth, QWidget* Parent)
    : QWidget(Parent), FDesignWidth(DesignWidth) {}

void TAnchorPanel::Place(QWidget* Child, const QRect& Bounds, bool AnchorRight, bool FillDown) {
    Child->setParent(this);
    FPlacements.push_back({Child, Bounds, AnchorRight, FillDown});
    Arrange(FPlacements.back());
    updateGeometry();
}

QSize TAnchorPanel::minimumSizeHint() const {
    int bottom = 0;
    for (const TPlacement& placement : FPlacements)
        bottom = std::max(bottom, placement.Bounds.bottom() + 1);
    return {0, bottom + BottomMargin};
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
    if (Placement.FillDown)
        bounds.setHeight(std::max(bounds.height(), height() - BottomMargin - bounds.top()));
    Placement.Child->setGeometry(bounds);
}
