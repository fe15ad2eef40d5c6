#include "TMatrixPanelWidget.h"

#include "TMatrixPanel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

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

void TMatrixPanelWidget::paintEvent(QPaintEvent*) {
    const TBitmap& Picture = FPanel.Picture();
    if (Picture.Width() == 0 || Picture.Height() == 0)
        return;
    const QImage Image(Picture.ScanLine(0), Picture.Width(), Picture.Height(),
                       qsizetype(Picture.Stride()), QImage::Format_RGB888);
    QPainter Painter(this);
    Painter.drawImage(rect(), Image);
}

void TMatrixPanelWidget::mousePressEvent(QMouseEvent* Event) {
    const QPoint Pixel = PicturePixelOf(*Event);
    FPanel.MatrixMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(*Event), Pixel.x(), Pixel.y());
}

void TMatrixPanelWidget::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint Pixel = PicturePixelOf(*Event);
    FPanel.MatrixMouseMove(ShiftStateOf(*Event), Pixel.x(), Pixel.y());
}
