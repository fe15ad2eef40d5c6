#pragma once

#include <QWidget>

#include <functional>

class TMatrixPanel;

// Shows the matrix panel's picture at its natural size, one picture pixel per
// logical pixel, so a grid cell is PixelSize logical pixels on every screen;
// on a high-density screen the picture is enlarged without smoothing and
// stays sharp. Mouse presses and moves go to the panel in picture pixels,
// which does all drawing and editing.
//
// The picture is read in place: a repaint converts only the exposed part of
// it to the screen, the one copy of the picture that a redraw costs here.
// When the grid's picture is too large to hold, the widget says so in its
// place and takes no mouse input until the picture fits again.
class TMatrixPanelWidget : public QWidget {
public:
    TMatrixPanelWidget(TMatrixPanel& Panel, QWidget* Parent);

    // Called after every redraw of the panel: takes the picture's size and
    // schedules a repaint.
    void PictureChanged();
    // Called after a press or drag with a cell tool, which may have drawn.
    void SetOnCellsEdited(std::function<void()> Handler) { FOnCellsEdited = std::move(Handler); }
    // Called with true before a press with a cell tool is handed on, and
    // with false at the release of the button: the stroke between is one
    // edit.
    void SetOnStroke(std::function<void(bool Begins)> Handler) { FOnStroke = std::move(Handler); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void PaintTooLargeNotice();
    void ReportCellTool();

    TMatrixPanel& FPanel;
    std::function<void()> FOnCellsEdited;
    std::function<void(bool)> FOnStroke;
    bool FStroke = false;
};
