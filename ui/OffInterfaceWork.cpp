#include "OffInterfaceWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct TWorkState {
    std::exception_ptr Error;
    std::atomic<bool> Done = false;
};

// Cancelled work still running. The threads are joined when the program
// ends, since a thread left running then would end the program abnormally.
class TAbandonedWork {
public:
    ~TAbandonedWork() {
        for (std::thread& thread : FThreads)
            thread.join();
    }

    void Keep(std::thread Thread) {
        const std::lock_guard lock(FMutex);
        FThreads.push_back(std::move(Thread));
    }

private:
    std::mutex FMutex;
    std::vector<std::thread> FThreads;
};

TAbandonedWork& AbandonedWork() {
    static TAbandonedWork work;
    return work;
}

// How often the window looks whether the work has ended.
constexpr int PollMs = 10;

} // namespace

bool WaitOffInterface(QWidget& Parent, const QString& Title, int ShowAfterMs,
                      std::function<void()> Work) {
    // Made first, so that it is destroyed after any thread that may use it.
    TAbandonedWork& abandoned = AbandonedWork();
    auto state = std::make_shared<TWorkState>();
    std::thread thread([state, work = std::move(Work)] {
        try {
            work();
        } catch (...) {
            state->Error = std::current_exception();
        }
        state->Done = true;
    });

    QProgressDialog progress(Title, QProgressDialog::tr("Cancel"), 0, 0, &Parent);
    progress.setWindowTitle(Title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(ShowAfterMs);
    progress.setValue(0);
    QTimer poll;
    poll.start(PollMs);
    QElapsedTimer waited;
    waited.start();
    while (!state->Done && !progress.wasCanceled()) {
        if (!progress.isVisible() && waited.elapsed() >= ShowAfterMs)
            progress.show();
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents |
            (progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
    }
    if (!state->Done) {
        abandoned.Keep(std::move(thread));
        return false;
    }
    thread.join();
    if (state->Error)
        std::rethrow_exception(state->Error);
    return true;
}
