#include "TMatrixPanelWidget.h"

#include "TMatrixPanel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr std::size_t BytesPerPixel = 3;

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
    const QSize PictureSize(FPanel.Width(), FPanel.Height());
    if (size() != PictureSize)
        setFixedSize(PictureSize);
    update();
}

// Only the exposed part of the picture is wrapped and converted. Its left
// edge is moved to a multiple of four pixels, so that its rows start on a
// four-byte boundary as the image wrapper expects.
void TMatrixPanelWidget::paintEvent(QPaintEvent* Event) {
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

void TMatrixPanelWidget::mousePressEvent(QMouseEvent* Event) {
    const QPoint Pixel = PicturePixelOf(*Event);
    FPanel.MatrixMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(*Event), Pixel.x(),
                           Pixel.y());
}

void TMatrixPanelWidget::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint Pixel = PicturePixelOf(*Event);
    FPanel.MatrixMouseMove(ShiftStateOf(*Event), Pixel.x(), Pixel.y());
}
