#include "TMatrixPanelWidget.h"

#include "TApplication.h"
#include "TMatrixManager.h"
#include "TMatrixPanel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr std::size_t BytesPerPixel = 3;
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

// On a high-density screen positions come in fractions of a logical pixel;
// each belongs to the picture pixel it falls in.
QPoint PicturePixelOf(const QMouseEvent& Event) {
    return QPoint(int(std::floor(Event.position().x())), int(std::floor(Event.position().y())));
}

} // namespace

TMatrixPanelWidget::TMatrixPanelWidget(TMatrixPanel& Panel, QWidget* Parent)
    : QWidget(Parent), FPanel(Panel) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMatrixPanelWidget::PictureChanged() {
    const QSize pictureSize =
        FPanel.PictureTooLarge() ? TooLargeNoticeSize : QSize(FPanel.Width(), FPanel.Height());
    if (size() != pictureSize)
        setFixedSize(pictureSize);
    update();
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
    const QPoint pixel = PicturePixelOf(*Event);
    if (!FStroke && FPanel.CellType() < TMatrixPanel::MoveTool && FOnStroke) {
        FStroke = true;
        FOnStroke(true);
    }
    TApplication::RunCommand([&] {
        FPanel.MatrixMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(*Event), pixel.x(),
                               pixel.y());
    });
    ReportCellTool();
}

void TMatrixPanelWidget::mouseMoveEvent(QMouseEvent* Event) {
    if (FPanel.PictureTooLarge())
        return;
    const QPoint pixel = PicturePixelOf(*Event);
    TApplication::RunCommand(
        [&] { FPanel.MatrixMouseMove(ShiftStateOf(*Event), pixel.x(), pixel.y()); });
    if (Event->buttons() & Qt::LeftButton)
        ReportCellTool();
}

void TMatrixPanelWidget::mouseReleaseEvent(QMouseEvent* Event) {
    if (FStroke && Event->buttons() == Qt::NoButton) {
        FStroke = false;
        FOnStroke(false);
    }
}

void TMatrixPanelWidget::ReportCellTool() {
    if (FPanel.CellType() != TMatrixPanel::MoveTool && FOnCellsEdited)
        FOnCellsEdited();
}
