#include "TMatrixChangeSignal.h"

#include <algorithm>

void TMatrixChangeSignal::Subscribe(const std::shared_ptr<const TListener>& Listener) {
    if (!IsSubscribed(Listener))
        FListeners.push_back(Listener);
}

bool TMatrixChangeSignal::IsSubscribed(const std::shared_ptr<const TListener>& Listener) const {
    return std::any_of(FListeners.begin(), FListeners.end(),
                       [&Listener](const std::weak_ptr<const TListener>& Entry) {
                           return Entry.lock() == Listener;
                       });
}

std::size_t TMatrixChangeSignal::ListenerCount() const {
    return std::size_t(std::count_if(
        FListeners.begin(), FListeners.end(),
        [](const std::weak_ptr<const TListener>& Entry) { return !Entry.expired(); }));
}

// Only the listeners present when the raise starts are called; the count is
// taken first because a listener may subscribe others.
void TMatrixChangeSignal::Raise() {
    ++FRaiseDepth;
    struct TDepthGuard {
        TMatrixChangeSignal& Signal;
        ~TDepthGuard() {
            if (--Signal.FRaiseDepth == 0)
                Signal.DropReleasedListeners();
        }
    } guard{*this};
    const std::size_t count = FListeners.size();
    for (std::size_t index = 0; index < count; ++index)
        if (const std::shared_ptr<const TListener> listener = FListeners[index].lock())
            (*listener)();
}

void TMatrixChangeSignal::DropReleasedListeners() {
    std::erase_if(FListeners, [](const std::weak_ptr<const TListener>& Entry) {
        return Entry.expired();
    });
}
