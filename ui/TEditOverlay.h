#pragma once

#include "TBitGrid.h"
#include "TCellRect.h"
#include "TLiveObject.h"

#include <QWidget>

#include <functional>
#include <optional>

class TMatrixPanel;
class TMatrixPanelWidget;

// Lies over the matrix panel's widget and shows what the edit commands work
// on: the selection, as a dashed frame, and a pattern waiting to be pasted,
// as a preview that follows the mouse. It takes the mouse only with the
// Select tool (a drag spans the selection) or while a paste waits (a click
// places it); otherwise clicks go through to the panel. With the keyboard
// focus, the arrow keys move the selection or the preview, Shift with the
// arrows moves the selection's far corner, Enter places the paste and
// Escape cancels it. Positions map to cells as the panel widget maps them,
// at its zoom.
class TEditOverlay : public QWidget {
public:
    TEditOverlay(TMatrixPanel& Panel, TMatrixPanelWidget* PanelWidget);

    void SetSelecting(bool Value);
    // Shown as the selection; none hides the frame.
    void SetSelection(const std::optional<TCellRect>& Selection);
    const std::optional<TCellRect>& Selection() const { return FSelection; }
    // Starts the preview of Cells, placed at the cell under the mouse, or at
    // Start while the mouse is elsewhere.
    void BeginPaste(TBitGrid Cells, TPoint Start);
    void CancelPaste();
    bool Pasting() const { return FPasteCells.has_value(); }
    TPoint PastePlace() const { return FPastePlace; }

    // A selection spanned or moved by the user.
    void SetOnSelectionChanged(std::function<void(const std::optional<TCellRect>&)> Handler) {
        FOnSelectionChanged = std::move(Handler);
    }
    // The previewed cells placed with their top left corner at a cell.
    void SetOnPastePlaced(std::function<void(TPoint Cell, const TBitGrid& Cells)> Handler) {
        FOnPastePlaced = std::move(Handler);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    TPoint CellOf(const QPointF& Position) const;
    QRectF PixelsOf(const TCellRect& Cells) const;
    double CellSize() const;
    void UpdateMouseMode();
    void PaintPreview(QPainter& Painter, const QRect& Exposed) const;
    void MoveSelection(int Rows, int Columns, bool Corner);
    void PlacePaste();
    bool HandlesKey(int Key) const;

    TMatrixPanel& FPanel;
    TMatrixPanelWidget& FPanelWidget;
    bool FSelecting = false;
    std::optional<TCellRect> FSelection;
    // The corner where the selection's drag began.
    std::optional<TPoint> FAnchor;
    std::optional<TBitGrid> FPasteCells;
    TPoint FPastePlace{0, 0};
    std::function<void(const std::optional<TCellRect>&)> FOnSelectionChanged;
    std::function<void(TPoint, const TBitGrid&)> FOnPastePlaced;
};
