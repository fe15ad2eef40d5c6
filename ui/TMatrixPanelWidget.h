#pragma once

#include "CellColours.h"

#include <QWidget>

#include <functional>

class QPainter;

class TMatrixPanel;

// Shows the matrix panel's picture at its natural size, one picture pixel per
// logical pixel, so a grid cell is PixelSize logical pixels on every screen;
// on a high-density screen the picture is enlarged without smoothing and
// stays sharp. Mouse presses and moves go to the panel in picture pixels,
// which does all drawing and editing.
//
// The view may be zoomed, independently of the model's PixelSize: at zoom Z
// the widget is Z times the picture's size, and its pixel x shows the cell
// of picture pixel floor(x / Z), the cell that a click there goes to, so a
// click always hits the cell drawn under it. A zoomed view draws the cells
// itself, their grid lines one pixel wide, and none where cells are smaller
// than three pixels on screen; so does the view at the picture's size when
// the picture's cells are too small to show inside their lines.
//
// The picture is read in place: a repaint converts only the exposed part of
// it to the screen, the one copy of the picture that a repaint costs here.
// The panel may paint the picture only then (see TMatrixPanel), so a redraw
// that no repaint follows costs no painting at all.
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
    // Called after each move made with the Move tool (a press, or a drag
    // into the next cell).
    void SetOnMoveToolUsed(std::function<void()> Handler) { FOnMoveToolUsed = std::move(Handler); }
    // Called as the mouse moves over the picture, with the picture pixel under
    // it; (-1, -1) once it leaves.
    void SetOnHover(std::function<void(QPoint PicturePixel)> Handler) {
        FOnHover = std::move(Handler);
    }
    // True while a press or drag is handed to the panel.
    bool Forwarding() const { return FForwarding; }

    double Zoom() const { return FZoom; }
    // The colours the grid is shown in. The picture itself, which the
    // program exports, keeps PictureColors.
    void SetScreenColors(const TCellColors& Colors);
    const TCellColors& ScreenColors() const { return FScreenColors; }
    void SetZoom(double Value);
    QSize PictureSize() const;
    // The picture pixel that the widget's point shows.
    QPoint PicturePixelAt(QPointF Position) const;
    // Called with true before a press with a cell tool is handed on, and
    // with false at the release of the button: the stroke between is one
    // edit.
    void SetOnStroke(std::function<void(bool Begins)> Handler) { FOnStroke = std::move(Handler); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void PaintTooLargeNotice();
    void PaintCells(QPainter& Painter, const QRect& Exposed);
    void ReportCellTool();
    void ReportMoveTool();
    void ForwardToPanel(const std::function<void()>& Action);

    TMatrixPanel& FPanel;
    std::function<void()> FOnCellsEdited;
    std::function<void()> FOnMoveToolUsed;
    std::function<void(QPoint)> FOnHover;
    double FZoom = 1.0;
    TCellColors FScreenColors = PictureColors;
    bool FForwarding = false;
    std::function<void(bool)> FOnStroke;
    bool FStroke = false;
};
