/*
 * Turns mouse and key input into either a cell selection or the place of a waiting paste, and
 * draws whichever is current over the panel's picture. Handlers convert positions to cells, change
 * FSelection or FPastePlace, ask for a repaint and report through the callbacks; painting goes the
 * other way, from cells to pixels. A waiting paste, held in FPasteCells, comes before the
 * selection in the mouse, key and paint code. Code that changes FSelecting or FPasteCells must
 * call UpdateMouseMode, as mouse transparency and cursor derive from both.
 */
#include "TEditOverlay.h"

#include "TMatrixManager.h"
#include "TMatrixPanel.h"
#include "TMatrixPanelWidget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor SelectionColor(0, 90, 255);
const QColor PreviewActive(0, 128, 0, 150);
const QColor PreviewWall(128, 128, 128, 150);
const QColor PreviewBackground(255, 255, 255, 90);

} // namespace

// PanelWidget is dereferenced here, so it must not be null. As the parent it also owns the
// overlay.
TEditOverlay::TEditOverlay(TMatrixPanel& Panel, TMatrixPanelWidget* PanelWidget)
    : QWidget(PanelWidget), FPanel(Panel), FPanelWidget(*PanelWidget) {
    setObjectName(QStringLiteral("FEditOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setGeometry(PanelWidget->rect());
    PanelWidget->installEventFilter(this);
    UpdateMouseMode();
}

// The overlay keeps the panel widget's size, whatever the grid.
bool TEditOverlay::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == parent() && Event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(Watched, Event);
}

void TEditOverlay::SetSelecting(bool Value) {
    FSelecting = Value;
    UpdateMouseMode();
}

// The handler isn't called from here, so it hears only of changes the user makes.
void TEditOverlay::SetSelection(const std::optional<TCellRect>& Selection) {
    FSelection = Selection;
    update();
}

void TEditOverlay::BeginPaste(TBitGrid Cells, TPoint Start) {
    FPasteCells = std::move(Cells);
    // No mouse event may come until the mouse moves, so the cursor is asked for its position.
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    FPastePlace = rect().contains(mouse) ? CellOf(mouse) : Start;
    UpdateMouseMode();
    setFocus();
    update();
}

void TEditOverlay::CancelPaste() {
    FPasteCells.reset();
    UpdateMouseMode();
    update();
}

void TEditOverlay::UpdateMouseMode() {
    setAttribute(Qt::WA_TransparentForMouseEvents, !FSelecting && !Pasting());
    setCursor(Pasting() ? Qt::DragCopyCursor : FSelecting ? Qt::CrossCursor : Qt::ArrowCursor);
}

TPoint TEditOverlay::CellOf(const QPointF& Position) const {
    const QPoint pixel = FPanelWidget.PicturePixelAt(Position);
    return FPanel.CellAt(pixel.x(), pixel.y());
}

// A cell's size on the screen: its PixelSize at the view's zoom.
double TEditOverlay::CellSize() const {
    return FPanel.Manager()->PixelSize() * FPanelWidget.Zoom();
}

// With a PixelSize of 10 at zoom 1.5 a cell measures 15 pixels, so a rectangle at row 2, column 3
// starts at x 45, y 30.
QRectF TEditOverlay::PixelsOf(const TCellRect& Cells) const {
    const double size = CellSize();
    return QRectF(Cells.Col * size, Cells.Row * size, Cells.Columns * size, Cells.Rows * size);
}

void TEditOverlay::paintEvent(QPaintEvent* Event) {
    // CellSize dereferences the manager, so this test must come before any cell geometry.
    if (FPanel.Manager() == nullptr || FPanel.PictureTooLarge())
        return;
    QPainter painter(this);
    if (FSelection && !Pasting()) {
        painter.setPen(QPen(SelectionColor, 2, Qt::DashLine));
        painter.setBrush(QColor(0, 90, 255, 40));
        // The two pixel pen straddles the outline; the inset of one pixel keeps the frame within
        // the selected cells.
        painter.drawRect(PixelsOf(*FSelection).toAlignedRect().adjusted(1, 1, -1, -1));
    }
    if (Pasting())
        PaintPreview(painter, Event->rect());
}

void TEditOverlay::PaintPreview(QPainter& Painter, const QRect& Exposed) const {
    const TBitGrid& cells = *FPasteCells;
    const double size = CellSize();
    const QRectF frameArea = PixelsOf(TCellRect{FPastePlace.Y, FPastePlace.X, cells.Rows(),
                                                cells.Columns()});
    const QRect frame = frameArea.toAlignedRect();
    Painter.fillRect(frame & Exposed, PreviewBackground);
    // Only exposed rows and columns are visited, so the cost follows the repainted area. With 10
    // pixel cells and a frame top of 20, an exposed top of 45 gives floor(2.5), row 2. An exposed
    // area wholly above or left of the frame gives a negative last index, and nothing is filled.
    const int firstRow = std::max(0, int(std::floor((Exposed.top() - frameArea.top()) / size)));
    const int lastRow =
        std::min(cells.Rows() - 1, int(std::floor((Exposed.bottom() - frameArea.top()) / size)));
    const int firstCol = std::max(0, int(std::floor((Exposed.left() - frameArea.left()) / size)));
    const int lastCol =
        std::min(cells.Columns() - 1, int(std::floor((Exposed.right() - frameArea.left()) / size)));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            if (const TCellCode code = cells.Code(row, col); code != ccEmpty)
                Painter.fillRect(QRectF(frameArea.left() + col * size, frameArea.top() + row * size,
                                        size, size),
                                 code == ccWall ? PreviewWall : PreviewActive);
    Painter.setPen(QPen(SelectionColor, 1, Qt::DashLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void TEditOverlay::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || (!FSelecting && !Pasting())) {
        Event->ignore();
        return;
    }
    setFocus();
    const TPoint cell = CellOf(Event->position());
    if (Pasting()) {
        FPastePlace = cell;
        PlacePaste();
        return;
    }
    const TMatrixManager& model = *FPanel.Manager();
    if (cell.X < 0 || cell.Y < 0 || cell.X >= model.Columns() || cell.Y >= model.Rows()) {
        // Without an anchor, dragging on from outside the grid selects nothing until the next
        // press.
        FAnchor.reset();
        FSelection.reset();
    } else {
        FAnchor = cell;
        FSelection = TCellRect{cell.Y, cell.X, 1, 1};
    }
    update();
    if (FOnSelectionChanged)
        FOnSelectionChanged(FSelection);
}

void TEditOverlay::mouseMoveEvent(QMouseEvent* Event) {
    const TPoint cell = CellOf(Event->position());
    if (Pasting()) {
        if (!(cell == FPastePlace)) {
            FPastePlace = cell;
            update();
        }
        return;
    }
    if (!FAnchor || !(Event->buttons() & Qt::LeftButton))
        return;
    const TMatrixManager& model = *FPanel.Manager();
    // The rectangle is rebuilt from the fixed anchor at each move, not grown from the last one.
    const TCellRect spanned =
        TCellRect::Spanning(FAnchor->Y, FAnchor->X, cell.Y, cell.X).ClippedTo(model.Rows(),
                                                                             model.Columns());
    if (FSelection && spanned == *FSelection)
        return;
    FSelection = spanned;
    update();
    if (FOnSelectionChanged)
        FOnSelectionChanged(FSelection);
}

void TEditOverlay::mouseReleaseEvent(QMouseEvent*) {
    FAnchor.reset();
}

// The keys the overlay answers take precedence over the window's shortcuts
// while it has something to move or place.
bool TEditOverlay::HandlesKey(int Key) const {
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return Pasting() || FSelecting;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Pasting();
    default:
        return false;
    }
}

bool TEditOverlay::event(QEvent* Event) {
    // Qt sends ShortcutOverride before it looks for a matching shortcut; accepting it makes the
    // key arrive as an ordinary key press, in keyPressEvent.
    if (Event->type() == QEvent::ShortcutOverride &&
        HandlesKey(static_cast<QKeyEvent*>(Event)->key())) {
        Event->accept();
        return true;
    }
    return QWidget::event(Event);
}

void TEditOverlay::keyPressEvent(QKeyEvent* Event) {
    if (!HandlesKey(Event->key())) {
        QWidget::keyPressEvent(Event);
        return;
    }
    const bool corner = Event->modifiers().testFlag(Qt::ShiftModifier);
    switch (Event->key()) {
    case Qt::Key_Left:
        MoveSelection(0, -1, corner);
        break;
    case Qt::Key_Right:
        MoveSelection(0, 1, corner);
        break;
    case Qt::Key_Up:
        MoveSelection(-1, 0, corner);
        break;
    case Qt::Key_Down:
        MoveSelection(1, 0, corner);
        break;
    case Qt::Key_Escape:
        CancelPaste();
        break;
    // HandlesKey lets only Return and Enter come this far, and only while a paste waits, as
    // PlacePaste requires.
    default:
        PlacePaste();
        break;
    }
}

// Without a selection the first arrow key selects the top left cell.
void TEditOverlay::MoveSelection(int Rows, int Columns, bool Corner) {
    if (Pasting()) {
        // The preview isn't bound to the grid, and Corner has no effect on it.
        FPastePlace = TPoint{FPastePlace.X + Columns, FPastePlace.Y + Rows};
        update();
        return;
    }
    const TMatrixManager& model = *FPanel.Manager();
    if (model.Rows() == 0 || model.Columns() == 0)
        return;
    TCellRect selection = FSelection.value_or(TCellRect{0, 0, 1, 1});
    if (FSelection && Corner) {
        // The top left corner stays. In a grid of 10 rows, 3 rows selected from row 7 remain 3 on
        // Shift and Down, as 10 - 7 leaves no more. These clamps need a selection within the grid,
        // since std::clamp requires a low bound not above the high one.
        selection.Rows = std::clamp(selection.Rows + Rows, 1, model.Rows() - selection.Row);
        selection.Columns =
            std::clamp(selection.Columns + Columns, 1, model.Columns() - selection.Col);
    } else if (FSelection) {
        // Here the size stays: the same selection moved down stops at row 7, which is 10 - 3.
        selection.Row = std::clamp(selection.Row + Rows, 0, model.Rows() - selection.Rows);
        selection.Col = std::clamp(selection.Col + Columns, 0, model.Columns() - selection.Columns);
    }
    FSelection = selection;
    update();
    if (FOnSelectionChanged)
        FOnSelectionChanged(FSelection);
}

void TEditOverlay::PlacePaste() {
    // The cells are moved out before CancelPaste clears them, and the paste has ended before the
    // handler runs, so Pasting() is false there and the handler may begin another paste.
    // CancelPaste leaves FPastePlace alone, so it still names the chosen cell.
    const TBitGrid cells = std::move(*FPasteCells);
    CancelPaste();
    if (FOnPastePlaced)
        FOnPastePlaced(FPastePlace, cells);
}
