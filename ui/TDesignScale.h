#pragma once

#include <QRect>
#include <QtGlobal>

// The window's sizes and positions are designed for a screen of 120 pixels
// per inch; this scales them to the screen the window opens on.
class TDesignScale {
public:
    static constexpr double DesignPixelsPerInch = 120.0;

    explicit TDesignScale(double ScreenPixelsPerInch)
        : FFactor(ScreenPixelsPerInch / DesignPixelsPerInch) {}

    int operator()(int Value) const { return qRound(Value * FFactor); }
    QRect operator()(int Left, int Top, int Width, int Height) const {
        return QRect((*this)(Left), (*this)(Top), (*this)(Width), (*this)(Height));
    }

private:
    double FFactor;
};
