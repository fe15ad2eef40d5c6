#include "TGameOfLife.h"
#include "TMatrixChangeSignal.h"
#include "TMatrixPanel.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using TListener = TMatrixChangeSignal::TListener;

std::shared_ptr<const TListener> Recorder(std::string& Calls, char Name) {
    return std::make_shared<const TListener>([&Calls, Name] { Calls += Name; });
}

TEST(MatrixChangeSignal, CallsEachLiveListenerOnceInOrderOfSubscription) {
    TMatrixChangeSignal signal;
    std::string calls;
    const auto first = Recorder(calls, 'a');
    auto second = Recorder(calls, 'b');
    signal.Subscribe(first);
    signal.Subscribe(second);
    signal.Subscribe(first);
    signal.Raise();
    EXPECT_EQ(calls, "ab");
    second.reset();
    signal.Raise();
    EXPECT_EQ(calls, "aba");
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

// A listener may change the model again (raising the signal inside a raise)
// and may subscribe others; the raise under way calls only those it started
// with.
TEST(MatrixChangeSignal, ToleratesRaisesAndSubscriptionsFromListeners) {
    TMatrixChangeSignal signal;
    std::string calls;
    const auto late = Recorder(calls, 'l');
    int depth = 0;
    const auto reentrant = std::make_shared<const TListener>([&] {
        calls += 'r';
        signal.Subscribe(late);
        if (depth++ == 0)
            signal.Raise();
    });
    signal.Subscribe(reentrant);
    signal.Raise();
    EXPECT_EQ(calls, "rrl");
}

// The panel listens to every model it has shown and draws the one it shows
// now; a panel gone before its models leaves them nothing to call.
TEST(MatrixChangeSignal, AnEarlierModelStillRedrawsThePanelUntilThePanelIsGone) {
    TTesserine earlier;
    TGameOfLife shown;
    int redraws = 0;
    {
        TMatrixPanel panel;
        panel.SetManager(&earlier);
        panel.SetManager(&shown);
        panel.SetManager(&earlier);
        panel.SetManager(&shown);
        panel.SetOnMatrixChanged([&redraws](TMatrixPanel& Sender) {
            ++redraws;
            EXPECT_EQ(Sender.Manager()->ClassName(), std::string("TGameOfLife"));
        });
        earlier.ClearMatrix(false);
        shown.DoMove();
        EXPECT_EQ(redraws, 2);
        EXPECT_EQ(earlier.MatrixChanged().ListenerCount(), 1u);
    }
    earlier.ClearMatrix(false);
    shown.DoMove();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(shown.MatrixChanged().ListenerCount(), 0u);
}

} // namespace
