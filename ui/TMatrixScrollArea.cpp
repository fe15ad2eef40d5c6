#include "TMatrixScrollArea.h"

#include "TMatrixPanelWidget.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Powers of two below 1, and above it the steps a user can still tell apart.
constexpr std::array ZoomLadder{1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2,
                                1.0,      2.0,      3.0,      4.0,     6.0,     8.0,
                                12.0,     16.0,     24.0,     32.0};
constexpr int WheelStep = 120;

} // namespace

TMatrixScrollArea::TMatrixScrollArea(QWidget* Parent) : QScrollArea(Parent) {}

void TMatrixScrollArea::SetPanelWidget(TMatrixPanelWidget* Widget) {
    FPanelWidget = Widget;
    setWidget(Widget);
    Widget->installEventFilter(this);
}

double TMatrixScrollArea::Zoom() const {
    return FPanelWidget->Zoom();
}

void TMatrixScrollArea::ZoomIn() {
    StepZoom(1, viewport()->rect().center());
}

void TMatrixScrollArea::ZoomOut() {
    StepZoom(-1, viewport()->rect().center());
}

// From a zoom between two rungs (after Fit Grid) the first step goes to the
// next rung in its direction.
void TMatrixScrollArea::StepZoom(int Steps, QPoint Anchor) {
    double zoom = Zoom();
    for (; Steps > 0; --Steps) {
        const auto next = std::upper_bound(ZoomLadder.begin(), ZoomLadder.end(), zoom * 1.0001);
        zoom = next == ZoomLadder.end() ? MaxZoom : *next;
    }
    for (; Steps < 0; ++Steps) {
        const auto next = std::lower_bound(ZoomLadder.begin(), ZoomLadder.end(), zoom / 1.0001);
        zoom = next == ZoomLadder.begin() ? MinZoom : *(next - 1);
    }
    ZoomAround(zoom, Anchor);
}

void TMatrixScrollArea::FitGrid() {
    const QSize picture = FPanelWidget->PictureSize();
    if (picture.isEmpty())
        return;
    const QSize room = maximumViewportSize();
    const double zoom =
        std::min(double(room.width()) / picture.width(), double(room.height()) / picture.height());
    ZoomAround(std::clamp(zoom, MinZoom, MaxZoom), QPoint(0, 0));
}

void TMatrixScrollArea::ShowWhole() {
    FPanelWidget->SetZoom(1.0);
    FWholeDue = !isVisible();
    if (FWholeDue)
        return;
    const QSize picture = FPanelWidget->PictureSize();
    const QSize room = maximumViewportSize();
    if (picture.width() > room.width() || picture.height() > room.height())
        FitGrid();
}

// The window lays its panes out before it shows them.
void TMatrixScrollArea::showEvent(QShowEvent* Event) {
    QScrollArea::showEvent(Event);
    if (FWholeDue)
        ShowWhole();
}

void TMatrixScrollArea::ZoomAround(double Zoom, QPoint Anchor) {
    const double oldZoom = this->Zoom();
    const QPointF picturePoint((horizontalScrollBar()->value() + Anchor.x()) / oldZoom,
                               (verticalScrollBar()->value() + Anchor.y()) / oldZoom);
    FPanelWidget->SetZoom(std::clamp(Zoom, MinZoom, MaxZoom));
    const double newZoom = this->Zoom();
    horizontalScrollBar()->setValue(int(std::lround(picturePoint.x() * newZoom - Anchor.x())));
    verticalScrollBar()->setValue(int(std::lround(picturePoint.y() * newZoom - Anchor.y())));
}

void TMatrixScrollArea::SetPanKeyHeld(bool Held) {
    FPanKeyHeld = Held;
    if (Held)
        FPannedWithKey = false;
}

void TMatrixScrollArea::SetHandTool(bool Chosen) {
    FHandTool = Chosen;
    if (!FPanning)
        RestoreCursor();
}

void TMatrixScrollArea::RestoreCursor() {
    if (FHandTool)
        FPanelWidget->setCursor(Qt::OpenHandCursor);
    else
        FPanelWidget->unsetCursor();
}

void TMatrixScrollArea::wheelEvent(QWheelEvent* Event) {
    if (!Event->modifiers().testFlag(Qt::ControlModifier)) {
        QScrollArea::wheelEvent(Event);
        return;
    }
    const int steps = Event->angleDelta().y() / WheelStep;
    if (steps != 0)
        StepZoom(steps, viewport()->mapFromGlobal(Event->globalPosition().toPoint()));
    Event->accept();
}

bool TMatrixScrollArea::StartPan(QPoint GlobalPosition) {
    FPanning = true;
    FPanStart = GlobalPosition;
    FScrollStart = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    FPanelWidget->setCursor(Qt::ClosedHandCursor);
    return true;
}

// The panel widget's presses and drags come here first.
bool TMatrixScrollArea::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FPanelWidget)
        return QScrollArea::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::MiddleButton ||
            (mouse->button() == Qt::LeftButton && (FPanKeyHeld || FHandTool))) {
            FPannedWithKey = FPannedWithKey || FPanKeyHeld;
            return StartPan(mouse->globalPosition().toPoint());
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!FPanning)
            return false;
        const QPoint moved =
            static_cast<QMouseEvent*>(Event)->globalPosition().toPoint() - FPanStart;
        horizontalScrollBar()->setValue(FScrollStart.x() - moved.x());
        verticalScrollBar()->setValue(FScrollStart.y() - moved.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!FPanning)
            return false;
        FPanning = false;
        RestoreCursor();
        return true;
    default:
        return QScrollArea::eventFilter(Watched, Event);
    }
}
