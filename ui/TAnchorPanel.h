#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

// A panel whose children keep the places they were given: each child stays at
// its left and top position, and a child anchored on the right keeps its
// distance to the panel's right edge, so it widens and narrows with the panel.
// A child that fills down takes the height left below its top, never less
// than it was given. The panel asks for the height that shows every child
// whole, so that a scroll area around it can scroll to what a short window
// cannot show.
class TAnchorPanel : public QWidget {
public:
    // DesignWidth is the panel width for which the bounds of Place are given.
    TAnchorPanel(int DesignWidth, QWidget* Parent);

    void Place(QWidget* Child, const QRect& Bounds, bool AnchorRight, bool FillDown = false);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct TPlacement {
        QWidget* Child;
        QRect Bounds;
        bool AnchorRight;
        bool FillDown;
    };

    void Arrange(const TPlacement& Placement);

    int FDesignWidth;
    std::vector<TPlacement> FPlacements;
};
