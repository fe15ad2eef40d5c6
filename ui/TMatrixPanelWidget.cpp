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
    TShiftState Shift;
    Shift.Shift = Event.modifiers().testFlag(Qt::ShiftModifier);
    Shift.Ctrl = Event.modifiers().testFlag(Qt::ControlModifier);
    Shift.Alt = Event.modifiers().testFlag(Qt::AltModifier);
    Shift.Left = Event.buttons().testFlag(Qt::LeftButton);
    Shift.Right = Event.buttons().testFlag(Qt::RightButton);
    Shift.Middle = Event.buttons().testFlag(Qt::MiddleButton);
    return Shift;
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
    const QSize PictureSize = FPanel.PictureTooLarge() ? TooLargeNoticeSize
                                                       : QSize(FPanel.Width(), FPanel.Height());
    if (size() != PictureSize)
        setFixedSize(PictureSize);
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
    const TBitmap& Picture = FPanel.Picture();
    QRect Exposed = Event->rect() & QRect(0, 0, Picture.Width(), Picture.Height());
    if (Exposed.isEmpty())
        return;
    Exposed.setLeft(Exposed.left() & ~3);
    const QImage Part(Picture.ScanLine(Exposed.top()) + std::size_t(Exposed.left()) * BytesPerPixel,
                      Exposed.width(), Exposed.height(), qsizetype(Picture.Stride()),
                      QImage::Format_RGB888);
    QPainter Painter(this);
    Painter.drawImage(Exposed, Part);
}

void TMatrixPanelWidget::PaintTooLargeNotice() {
    const TMatrixManager& Model = *FPanel.Manager();
    const qint64 Width = qint64(Model.Columns()) * Model.PixelSize();
    const qint64 Height = qint64(Model.Rows()) * Model.PixelSize();
    QPainter Painter(this);
    Painter.fillRect(rect(), palette().window());
    Painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("The picture of %1 x %2 pixels is too large to show. Make "
                                    "PixelSize, Rows or Columns smaller.")
                         .arg(Width)
                         .arg(Height));
}

void TMatrixPanelWidget::mousePressEvent(QMouseEvent* Event) {
    if (FPanel.PictureTooLarge())
        return;
    const QPoint Pixel = PicturePixelOf(*Event);
    TApplication::RunCommand([&] {
        FPanel.MatrixMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(*Event), Pixel.x(),
                               Pixel.y());
    });
}

void TMatrixPanelWidget::mouseMoveEvent(QMouseEvent* Event) {
    if (FPanel.PictureTooLarge())
        return;
    const QPoint Pixel = PicturePixelOf(*Event);
    TApplication::RunCommand(
        [&] { FPanel.MatrixMouseMove(ShiftStateOf(*Event), Pixel.x(), Pixel.y()); });
}
