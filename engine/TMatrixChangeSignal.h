#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Tells every listener that a model's grid or picture-relevant state has
// changed, in the order they subscribed.
//
// A model owns one signal and raises it wherever its operations promise a
// redraw; views, the window and the command line subscribe. The signal holds
// its listeners weakly: a listener lives as long as its owner keeps the
// shared pointer, so neither side has to outlive the other, and a listener
// released by its owner is simply no longer called. Raising may run
// listeners that change the model again and so raise it again; listeners
// that subscribe meanwhile are called from the next raise on.
class TMatrixChangeSignal {
public:
    using TListener = std::function<void()>;

    // Adds the listener unless it listens already.
    void Subscribe(const std::shared_ptr<const TListener>& Listener);
    bool IsSubscribed(const std::shared_ptr<const TListener>& Listener) const;
    // The listeners whose owners still keep them.
    std::size_t ListenerCount() const;

    void Raise();

private:
    void DropReleasedListeners();

    std::vector<std::weak_ptr<const TListener>> FListeners;
    // How many raises are running; released listeners are dropped only when
    // none is, so that a running raise never sees the list shift under it.
    int FRaiseDepth = 0;
};
