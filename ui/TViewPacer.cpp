#include "TViewPacer.h"

TViewPacer::TViewPacer(std::function<void()> Show) : FShow(std::move(Show)) {
    FDeadline.setSingleShot(true);
    FDeadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FDeadline, &QTimer::timeout, &FDeadline, [this] { Flush(); });
}

void TViewPacer::RunRedrawn() {
    FPending = true;
    const qint64 waited = FSinceShown.isValid() ? FSinceShown.elapsed() : ShowInterval;
    if (waited >= ShowInterval)
        ShowNow();
    else if (!FDeadline.isActive())
        FDeadline.start(int(ShowInterval - waited));
}

void TViewPacer::ShowNow() {
    FDeadline.stop();
    FPending = false;
    FSinceShown.start();
    FShow();
}

void TViewPacer::Flush() {
    if (FPending)
        ShowNow();
}
