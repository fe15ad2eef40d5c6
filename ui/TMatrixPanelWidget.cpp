#include "TMatrixPanelWidget.h"

#include "TApplication.h"
#include "TMatrixManager.h"
#include "TMatrixPanel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t BytesPerPixel = 3;
// The smallest cell on screen, in pixels, that is drawn with its frame.
constexpr double MinFramedCell = 3;
// Room for the notice that stands in for a picture too large to hold.
const QSize TooLargeNoticeSize(480, 80);

TMouseButton MouseButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return TMouseButton::Left;
    }
}

TShiftState ShiftStateOf(const QMouseEvent& Event) {
    TShiftState shift;
    shift.Shift = Event.modifiers().testFlag(Qt::ShiftModifier);
    shift.Ctrl = Event.modifiers().testFlag(Qt::ControlModifier);
    shift.Alt = Event.modifiers().testFlag(Qt::AltModifier);
    shift.Left = Event.buttons().testFlag(Qt::LeftButton);
    shift.Right = Event.buttons().testFlag(Qt::RightButton);
    shift.Middle = Event.buttons().testFlag(Qt::MiddleButton);
    return shift;
}

} // namespace

TMatrixPanelWidget::TMatrixPanelWidget(TMatrixPanel& Panel, QWidget* Parent)
    : QWidget(Parent), FPanel(Panel) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QSize TMatrixPanelWidget::PictureSize() const {
    return QSize(FPanel.Width(), FPanel.Height());
}

// The widget covers the zoomed picture, rounded up to whole pixels.
void TMatrixPanelWidget::PictureChanged() {
    const QSize pictureSize = FPanel.PictureTooLarge()
                                  ? TooLargeNoticeSize
                                  : QSize(int(std::ceil(FPanel.Width() * FZoom)),
                                          int(std::ceil(FPanel.Height() * FZoom)));
    if (size() != pictureSize)
        setFixedSize(pictureSize);
    update();
}

void TMatrixPanelWidget::SetZoom(double Value) {
    FZoom = Value;
    PictureChanged();
}

// On a high-density screen positions come in fractions of a logical pixel;
// each belongs to the picture pixel it falls in. A point on the zoomed
// picture's last partial pixel belongs to the picture's last pixel.
QPoint TMatrixPanelWidget::PicturePixelAt(QPointF Position) const {
    if (FZoom == 1.0)
        return QPoint(int(std::floor(Position.x())), int(std::floor(Position.y())));
    const auto pixelOf = [this](double Coordinate, int Size) {
        const int pixel = int(std::floor(Coordinate / FZoom));
        return Coordinate >= 0 && Size > 0 ? std::min(pixel, Size - 1) : pixel;
    };
    return QPoint(pixelOf(Position.x(), FPanel.Width()), pixelOf(Position.y(), FPanel.Height()));
}

// Only the exposed part of the picture is wrapped and converted. Its left
// edge is moved to a multiple of four pixels, so that its rows start on a
// four-byte boundary as the image wrapper expects.
void TMatrixPanelWidget::paintEvent(QPaintEvent* Event) {
    if (FPanel.PictureTooLarge()) {
        PaintTooLargeNotice();
        return;
    }
    const TBitmap& picture = FPanel.Picture();
    // Framed cells of one or two pixels leave a black picture.
    const bool pictureShowsCells =
        !FPanel.GridLines() || FPanel.Manager()->PixelSize() >= MinFramedCell;
    if (FZoom != 1.0 || !pictureShowsCells || FScreenColors != PictureColors) {
        QPainter painter(this);
        PaintCells(painter, Event->rect() & rect());
        return;
    }
    QRect exposed = Event->rect() & QRect(0, 0, picture.Width(), picture.Height());
    if (exposed.isEmpty())
        return;
    exposed.setLeft(exposed.left() & ~3);
    const QImage part(picture.ScanLine(exposed.top()) + std::size_t(exposed.left()) * BytesPerPixel,
                      exposed.width(), exposed.height(), qsizetype(picture.Stride()),
                      QImage::Format_RGB888);
    QPainter painter(this);
    painter.drawImage(exposed, part);
}

// Each exposed widget pixel shows the cell under it, so the cost follows the
// part of the widget exposed, however large the grid is. With grid lines, a
// cell at least MinFramedCell pixels wide on screen has its first and last
// pixel column and row as its frame, as at the picture's own size, so the
// lines stay one pixel wide at every zoom; a smaller cell shows its colour
// alone, as its frame would leave nothing else to see.
void TMatrixPanelWidget::PaintCells(QPainter& Painter, const QRect& Exposed) {
    const TMatrixManager* model = FPanel.Manager();
    if (Exposed.isEmpty() || !model || model->Rows() == 0 || model->Columns() == 0)
        return;
    const double cellOnScreen = model->PixelSize() * FZoom;
    const bool framed = FPanel.GridLines() && cellOnScreen >= MinFramedCell;
    struct TCellPixel {
        int Cell;
        bool Frame;
    };
    const auto cellsAlong = [cellOnScreen, framed](int First, int Count, int Cells) {
        std::vector<TCellPixel> pixels(std::size_t(std::max(Count, 0)));
        for (int index = 0; index < Count; ++index) {
            const int position = First + index;
            const int cell = std::min(int(std::floor(position / cellOnScreen)), Cells - 1);
            const double offset = position - cell * cellOnScreen;
            pixels[std::size_t(index)] = {cell,
                                          framed && (offset < 1 || offset >= cellOnScreen - 1)};
        }
        return pixels;
    };
    const std::vector<TCellPixel> columns =
        cellsAlong(Exposed.left(), Exposed.width(), model->Columns());
    const std::vector<TCellPixel> rows = cellsAlong(Exposed.top(), Exposed.height(), model->Rows());
    QImage part(Exposed.size(), QImage::Format_RGB888);
    for (int y = 0; y < Exposed.height(); ++y) {
        std::uint8_t* target = part.scanLine(y);
        const TCellPixel row = rows[std::size_t(y)];
        if (row.Frame) {
            for (int x = 0; x < Exposed.width(); ++x, target += BytesPerPixel) {
                target[0] = FScreenColors.GridLine.Red;
                target[1] = FScreenColors.GridLine.Green;
                target[2] = FScreenColors.GridLine.Blue;
            }
            continue;
        }
        int colouredCell = -1;
        TRgb colour{};
        for (const TCellPixel column : columns) {
            if (column.Frame) {
                target[0] = FScreenColors.GridLine.Red;
                target[1] = FScreenColors.GridLine.Green;
                target[2] = FScreenColors.GridLine.Blue;
            } else {
                if (column.Cell != colouredCell) {
                    colour = FScreenColors.Translated(FPanel.CellColor(row.Cell, column.Cell),
                                                      PictureColors);
                    colouredCell = column.Cell;
                }
                target[0] = colour.Red;
                target[1] = colour.Green;
                target[2] = colour.Blue;
            }
            target += BytesPerPixel;
        }
    }
    Painter.drawImage(Exposed.topLeft(), part);
}

void TMatrixPanelWidget::SetScreenColors(const TCellColors& Colors) {
    FScreenColors = Colors;
    update();
}

void TMatrixPanelWidget::PaintTooLargeNotice() {
    const TMatrixManager& model = *FPanel.Manager();
    const qint64 width = qint64(model.Columns()) * model.PixelSize();
    const qint64 height = qint64(model.Rows()) * model.PixelSize();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("The picture of %1 x %2 pixels is too large to show. Make "
                                    "PixelSize, Rows or Columns smaller.")
                         .arg(width)
                         .arg(height));
}

void TMatrixPanelWidget::mousePressEvent(QMouseEvent* Event) {
    if (FPanel.PictureTooLarge())
        return;
    const QPoint pixel = PicturePixelAt(Event->position());
    if (!FStroke && FPanel.CellType().Draws() && FOnStroke) {
        FStroke = true;
        FOnStroke(true);
    }
    ForwardToPanel([&] {
        FPanel.MatrixMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(*Event), pixel.x(),
                               pixel.y());
    });
    ReportCellTool();
    ReportMoveTool();
}

void TMatrixPanelWidget::mouseMoveEvent(QMouseEvent* Event) {
    if (FPanel.PictureTooLarge())
        return;
    const QPoint pixel = PicturePixelAt(Event->position());
    if (FOnHover)
        FOnHover(pixel);
    const TPoint lastCell = FPanel.LastCell();
    ForwardToPanel([&] { FPanel.MatrixMouseMove(ShiftStateOf(*Event), pixel.x(), pixel.y()); });
    if (Event->buttons() & Qt::LeftButton)
        ReportCellTool();
    const TPoint cell = FPanel.LastCell();
    if (cell.X != lastCell.X || cell.Y != lastCell.Y)
        ReportMoveTool();
}

void TMatrixPanelWidget::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (FOnHover)
        FOnHover(QPoint(-1, -1));
}

void TMatrixPanelWidget::ForwardToPanel(const std::function<void()>& Action) {
    FForwarding = true;
    TApplication::RunCommand(Action);
    FForwarding = false;
}

void TMatrixPanelWidget::mouseReleaseEvent(QMouseEvent* Event) {
    if (FStroke && Event->buttons() == Qt::NoButton) {
        FStroke = false;
        FOnStroke(false);
    }
}

void TMatrixPanelWidget::ReportCellTool() {
    if (FPanel.CellType() != TCellTool::Move() && FOnCellsEdited)
        FOnCellsEdited();
}

void TMatrixPanelWidget::ReportMoveTool() {
    if (FPanel.CellType() == TCellTool::Move() && FOnMoveToolUsed)
        FOnMoveToolUsed();
}
