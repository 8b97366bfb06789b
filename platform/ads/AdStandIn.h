#pragma once
// What the two advertising network stand-ins share: the outcomes tests set, the thread their
// callbacks arrive on, the consent they were started with, and the presenter that shows an
// advertisement in the window.
//
// As with the real SDKs, every callback of a stand-in arrives on a thread of its own (one SDK
// thread, in order), never on the game thread: whoever listens hands the work to the game thread.
// Without a presenter (headless runs, tests) a shown advertisement ends at once with the
// configured outcome; with one, the presenter decides how it ended (watched to the end, or closed
// early) and says so through its `finished` call, from any thread.
#include <functional>
#include <string>

namespace platform::ads {

// How a showing ends.
enum class ShowOutcome {
    Completed,    // watched to the end: a rewarded advertisement earns its reward
    Skipped,      // closed before the end: no reward
    FailedToShow, // the full-screen content could not open
    Unknown,      // ended without saying how (network B's third state): no reward
};

enum class AdKind { Interstitial, Rewarded, Banner };

// What tests (and a developer) set. Read when a load or a showing happens.
struct StandInOutcomes {
    bool initializeSucceeds = true;
    bool loadSucceeds = true;
    ShowOutcome show = ShowOutcome::Completed;
};

// The consent the stand-ins were started with. Personalised advertising only after a "yes".
struct AdConsent {
    bool personalised = false;   // the data-protection question was answered yes
    bool saleOptOut = false;     // the California opt-out question was answered yes
};

class StandIn {
public:
    StandIn() = delete;
    // The outcomes of network A and B (0 and 1); shared by every advertisement of that network.
    static StandInOutcomes& Outcomes(int network);
    // Puts both networks back to always succeeding and completing, with no presenter.
    static void ResetOutcomes();

    // Shows an advertisement full screen and calls `finished` once when it has ended; returns
    // false, without calling it, when it cannot show one now (no window).
    using Presenter = std::function<bool(AdKind kind, std::function<void(ShowOutcome)> finished)>;
    static void SetPresenter(Presenter presenter);
    // Presents through the installed presenter; without one, or when it declines, the showing ends
    // at once with `fallback`.
    static void Present(AdKind kind, ShowOutcome fallback, std::function<void(ShowOutcome)> finished);

    // Runs `callback` on the SDK thread, after every callback queued before it.
    static void Callback(std::function<void()> callback);
    // Waits until every callback queued so far has run (tests).
    static void WaitIdle();
    // Whether the calling thread is the SDK thread.
    static bool OnCallbackThread();
};

}  // namespace platform::ads
