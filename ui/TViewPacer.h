#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Paces what the window shows of a run: a run at no delay redraws far more
// often than a screen refreshes, so the redraws of the run's own moves are
// shown at most once per ShowInterval, the last of them at the latest when
// the interval is over. Everything else is shown at once: a redraw that a
// command makes, a redraw still unshown when the user clicks or types
// (before the command runs, so a command that redraws nothing still leaves
// exact counters), and whatever is unshown when the run ends.
class TViewPacer : public QObject {
public:
    // A screen refreshes about 60 times a second.
    static constexpr int ShowInterval = 16;

    // Show puts the current model's state on screen.
    explicit TViewPacer(std::function<void()> Show);

    // A redraw made by a move of a run.
    void RunRedrawn();
    // Shows the current state now, whether or not a redraw waits.
    void ShowNow();
    // Shows a redraw that waits, if any.
    void Flush();
    bool Pending() const { return FPending; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<void()> FShow;
    QElapsedTimer FSinceShown;
    QTimer FDeadline;
    bool FPending = false;
};
