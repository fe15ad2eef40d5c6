#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;
class TMatrixScrollArea;

// Shares the window's plain keys between its commands and the fields that
// edit text. Space, Backspace, Home, Enter, Escape and Ctrl+Delete belong to
// the simulation commands, except while a text field, a spin box, the
// comment memo or the property inspector has the focus: there they keep
// their usual meaning. Space makes a move when it is released, unless it was
// held for a drag that panned the view; held down, it makes no further moves.
//
// Installed on the application, it looks only at keys for widgets of its
// window.
class TSimulationKeys : public QObject {
public:
    TSimulationKeys(QWidget& Window, TMatrixScrollArea& View, std::function<void()> Move);

    // Widgets (with what they hold) that keep every key they are given.
    void AddKeyOwner(QWidget* Widget) { FKeyOwners.push_back(Widget); }
    // Whether the widget keeps the simulation keys for itself.
    bool KeepsKeys(const QWidget* Widget) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& FWindow;
    TMatrixScrollArea& FView;
    std::function<void()> FMove;
    std::vector<QWidget*> FKeyOwners;
};
