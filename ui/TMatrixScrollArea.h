#pragma once

#include <QPoint>
#include <QScrollArea>

class TMatrixPanelWidget;

// The scrolled view of the matrix panel, with zoom and pan. Ctrl+wheel zooms
// around the point under the mouse, ZoomIn and ZoomOut step through a ladder
// of zoom factors around the view's centre, FitGrid shows the whole picture.
// A drag with the middle button, or with the left button while the pan key
// (Space) is held or the Hand tool is chosen, moves the picture; the scroll
// bars follow. Those drags never reach the panel, so they draw nothing.
class TMatrixScrollArea : public QScrollArea {
public:
    explicit TMatrixScrollArea(QWidget* Parent);

    // Takes the panel widget as the scrolled widget.
    void SetPanelWidget(TMatrixPanelWidget* Widget);

    void ZoomIn();
    void ZoomOut();
    void FitGrid();
    // Sets the zoom, keeping the picture point under Anchor (a viewport point)
    // where it is.
    void ZoomAround(double Zoom, QPoint Anchor);
    // The picture at its own size, or fitted to the view where it is larger;
    // a view not shown yet fits once it is shown at its size.
    void ShowWhole();
    double Zoom() const;

    // The window tells while Space is held down (and not given to a text
    // field), and learns afterwards whether it served a pan.
    void SetPanKeyHeld(bool Held);
    bool PannedWithKey() const { return FPannedWithKey; }
    // While the Hand tool is chosen, every drag with the left button pans.
    void SetHandTool(bool Chosen);

    static constexpr double MinZoom = 1.0 / 64;
    static constexpr double MaxZoom = 32;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    bool StartPan(QPoint GlobalPosition);
    void RestoreCursor();
    void StepZoom(int Steps, QPoint Anchor);

    TMatrixPanelWidget* FPanelWidget = nullptr;
    bool FPanKeyHeld = false;
    bool FHandTool = false;
    bool FPannedWithKey = false;
    bool FPanning = false;
    QPoint FPanStart;
    QPoint FScrollStart;
    bool FWholeDue = false;
};
