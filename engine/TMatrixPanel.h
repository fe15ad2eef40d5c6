#pragma once

#include "TBitmap.h"
#include "TCellPicture.h"
#include "TCellTool.h"
#include "TLiveObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMatrixManager;

// Mouse buttons and held keys, as a mouse event reports them.
enum class TMouseButton { Left, Right, Middle };
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
};

// Draws one model's grid into a picture of its own and edits it with the mouse.
//
// The panel refers to the model it shows (not owned) and listens to the
// change signal of every model it has shown, so a change to a model shown
// earlier still redraws the panel, which always draws the model it shows now.
// Every DrawMatrix repaints the whole picture and then calls OnMatrixChanged,
// on which the window refreshes its counters and records GIF frames. The toolkit widget that shows
// the picture only forwards mouse positions (in picture pixels) and the held buttons.
//
// With painting deferred, a redraw only notes the picture's size and the
// picture is sized and painted when it is next read, so redraws that nobody looks at (a fast run
// shown a few times a second) cost no painting; a reader, such as a GIF
// recording that takes every redraw, still gets the picture of the grid as it
// is then.
class TMatrixPanel {
public:
    TMatrixPanel();
    TMatrixPanel(const TMatrixPanel&) = delete;
    TMatrixPanel& operator=(const TMatrixPanel&) = delete;

    void SetManager(TMatrixManager* Manager);
    TMatrixManager* Manager() const { return FManager; }
    // The tool a press on the grid uses. The Select tool marks cells for the
    // edit commands; the panel leaves it to the window and neither edits nor
    // moves with it.
    void SetCellType(TCellTool Value) { FCellType = Value; }
    TCellTool CellType() const { return FCellType; }
    void SetOnMatrixChanged(std::function<void(TMatrixPanel& Sender)> Value) {
        FOnMatrixChanged = std::move(Value);
    }

    // Paints the whole grid; needs a model. A grid whose picture would exceed
    // EngineLimits::MaxPicturePixels is not drawn: the picture becomes empty
    // and PictureTooLarge tells the window to say so instead. The change
    // event is raised either way, so counters and recordings follow.
    void DrawMatrix();
    bool PictureTooLarge() const { return FPictureTooLarge; }
    // Paints the picture as DrawMatrix does but reports no redraw: for a
    // change of how the grid is shown (its centre lines) that leaves the
    // model, its counters and a recording as they were.
    void RepaintPicture();
    void SetPaintingDeferred(bool Value) { FPaintingDeferred = Value; }
    // With grid lines (the default) each cell is framed by a one-pixel black
    // border; without them every cell is a full square of its colour, so that
    // small cells still show their states. Takes effect at the next paint.
    void SetGridLines(bool Value) { FGridLines = Value; }
    bool GridLines() const { return FGridLines; }
    void MatrixMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MatrixMouseMove(TShiftState Shift, int X, int Y);

    // The control's size, equal to the picture's after DrawMatrix.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Paints the picture first when a redraw left it unpainted; a deferred
    // picture takes its memory only then.
    const TBitmap& Picture() const;
    // The same picture as rows of colour numbers painted from the cells on
    // demand, for readers that need no 24-bit pixels (a GIF recording). It
    // reads the model shown, and holds while the model does not change.
    TCellPicture CellPicture() const;
    TPoint LastCell() const { return FLastCell; }
    // The cell under a picture pixel (outside the grid for a pixel outside
    // the picture).
    TPoint CellAt(int X, int Y) const;
    // The colour of a cell's inside in the picture, centre lines included:
    // for a view that draws the cells at another size than the picture's.
    TRgb CellColor(int Row, int Col) const;

private:
    void PaintGrid();
    void PaintAllBorder();
    void DeclareRowCopies();
    // One inner pixel row of a grid row whose cells are all Empty: black
    // borders and the background of each column.
    std::vector<std::uint8_t> EmptyRowPixels(bool CenterRow) const;
    void DrawGridRow(int Row, const std::vector<std::uint8_t>& EmptyRow);
    void PaintCellInterior(std::uint8_t* InnerRow, int Col, TRgb Color) const;
    // The width of a cell's border: one pixel with grid lines, else none.
    int Border() const { return FGridLines ? 1 : 0; }

    TCellTool FCellType = TCellTool::Move();
    TMatrixManager* FManager = nullptr;
    TPoint FLastCell{-10, -10};
    std::function<void(TMatrixPanel&)> FOnMatrixChanged;
    // Subscribed to each model shown; released with the panel, which ends
    // every subscription at once.
    std::shared_ptr<const std::function<void()>> FRedrawListener;
    TBitmap FPicture;
    // The picture's size, which a deferred picture has before it is sized.
    int FWidth = 0;
    int FHeight = 0;
    bool FPictureTooLarge = false;
    bool FPaintingDeferred = false;
    bool FPictureStale = false;
    // The size of the picture when it was last painted all black, which a
    // picture of cells of one or two pixels stays until it is resized.
    int FAllBorderWidth = 0;
    int FAllBorderHeight = 0;
    // The rows declared copies at the last redraw, and the cell size they
    // were built for.
    std::vector<int> FRowSources;
    int FRowSourcesCellSize = 0;
    bool FRowSourcesGridLines = true;
    bool FGridLines = true;
};
