#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

// Work that may take seconds, such as reading a long pasted text, runs on a
// thread of its own while the window goes on painting; after ShowAfterMs a
// window-modal progress dialog titled Title offers Cancel. Until it shows,
// the window takes no input, so no command can start while the work is under
// way. Work must touch nothing of the window.
//
// Returns true once Work has ended, raising what Work raised; false after
// Cancel. Cancelled work cannot be stopped halfway: it ends unseen, and the
// program waits for it only when it quits.
bool WaitOffInterface(QWidget& Parent, const QString& Title, int ShowAfterMs,
                      std::function<void()> Work);

// Work's result, or nothing after Cancel (see WaitOffInterface).
template <typename TResult, typename TWork>
std::optional<TResult> RunOffInterface(QWidget& Parent, const QString& Title, int ShowAfterMs,
                                       TWork Work) {
    // Cancelled work still writes its result, after this call has returned.
    auto result = std::make_shared<std::optional<TResult>>();
    if (!WaitOffInterface(Parent, Title, ShowAfterMs,
                          [result, work = std::move(Work)]() mutable { result->emplace(work()); }))
        return std::nullopt;
    return std::move(*result);
}
