/*
 * Joins a run's frequent redraws into fewer calls of FShow. RunRedrawn marks one as pending, then
 * shows it or leaves it to a one-shot timer; an application-wide event filter can show it earlier.
 */
#include "TViewPacer.h"

#include <QCoreApplication>
#include <QEvent>

TViewPacer::TViewPacer(std::function<void()> Show) : FShow(std::move(Show)) {
    FDeadline.setSingleShot(true);
    FDeadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FDeadline, &QTimer::timeout, &FDeadline, [this] { Flush(); });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

// Every command of the window comes from a click, a key or a drop.
bool TViewPacer::eventFilter(QObject*, QEvent* Event) {
    if (!FPending)
        return false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Drop:
        ShowNow();
        break;
    default:
        break;
    }
    return false;
}

void TViewPacer::RunRedrawn() {
    FPending = true;
    // Before the first show the clock is invalid and the redraw counts as due. A redraw 5 ms after
    // a show sets the timer to 11 ms.
    const qint64 waited = FSinceShown.isValid() ? FSinceShown.elapsed() : ShowInterval;
    if (waited >= ShowInterval)
        ShowNow();
    else if (!FDeadline.isActive())
        FDeadline.start(int(ShowInterval - waited));
}

void TViewPacer::ShowNow() {
    // Cleared before FShow runs, so a redraw it requests itself stays pending.
    FDeadline.stop();
    FPending = false;
    FSinceShown.start();
    FShow();
}

void TViewPacer::Flush() {
    if (FPending)
        ShowNow();
}
