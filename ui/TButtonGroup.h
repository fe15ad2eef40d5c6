#pragma once

#include <QPoint>
#include <QWidget>

#include <vector>

class QPushButton;
class QVBoxLayout;

// A column of full-width buttons of a fixed height that the user can reorder
// by dragging one button onto another: the dragged button takes the place of
// the one it is dropped on. Each button keeps its own connections wherever it
// stands; a drag never counts as a click.
class TButtonGroup : public QWidget {
public:
    // Button height in screen pixels, whatever the scaling of the window.
    static constexpr int ButtonHeight = 24;

    explicit TButtonGroup(QWidget* Parent);

    QPushButton* AddButton(const QString& Caption);
    int Count() const { return int(FButtons.size()); }
    // The height that shows every button whole.
    int ButtonsHeight() const { return Count() * ButtonHeight; }
    // The button at Index in the current order, from the top.
    QPushButton* Button(int Index) const { return FButtons.at(Index); }
    int IndexOf(const QPushButton* Button) const;
    void MoveButton(int From, int To);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool ButtonMouseEvent(QPushButton* Button, QEvent* Event);
    QPushButton* ButtonAt(QPoint Position) const;
    void DropOn(QPushButton* Dragged, QPoint Position);

    QVBoxLayout* FLayout;
    std::vector<QPushButton*> FButtons;
    QPoint FPressPosition;
    bool FDragging = false;
};
