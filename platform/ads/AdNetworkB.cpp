/*
 * Keeps one listener, one consent and a set of loaded placement ids, and answers each request by a
 * job that calls the listener on the SDK thread. Load puts an id into the set and Show takes it
 * out, so each showing needs a load before it. The mutex guards the listener, consent and set, and
 * is released before the listener is called.
 */
#include "platform/ads/AdNetworkB.h"

#include <atomic>
#include <mutex>
#include <set>

namespace platform::ads {

namespace {
std::mutex gMutex;
std::shared_ptr<NetworkBListener> gListener;
AdConsent gConsent;
std::set<std::string> gLoaded;
std::atomic<bool> gInitialized{false};

// Returns a copy, which keeps the listener alive during the call and lets it call back into
// NetworkB without meeting a held mutex. Jobs look it up when they run, so a job queued before a
// second Initialize answers to the new listener.
std::shared_ptr<NetworkBListener> Listener() {
    std::lock_guard lock(gMutex);
    return gListener;
}
}  // namespace

void NetworkB::Initialize(const std::string&, bool, std::shared_ptr<NetworkBListener> listener, AdConsent consent) {
    {
        std::lock_guard lock(gMutex);
        gListener = std::move(listener);
        gConsent = consent;
    }
    const bool ok = StandIn::Outcomes(1).initializeSucceeds;
    StandIn::Callback([ok] {
        gInitialized = ok;
        if (auto l = Listener()) {
            if (ok) l->OnInitializationComplete();
            else l->OnInitializationFailed("The stand-in was told to fail.");
        }
    });
}

bool NetworkB::isInitialized() { return gInitialized; }

AdConsent NetworkB::consent() {
    std::lock_guard lock(gMutex);
    return gConsent;
}

void NetworkB::UpdateConsent(AdConsent consent) {
    std::lock_guard lock(gMutex);
    gConsent = consent;
}

void NetworkB::Load(const std::string& placementId) {
    const bool ok = StandIn::Outcomes(1).loadSucceeds;
    StandIn::Callback([ok, placementId] {
        // The initialised flag is read when the job runs: a Load issued right after Initialize is
        // queued behind it and can succeed.
        const bool done = ok && gInitialized;
        if (done) {
            // This lock must end before Listener() takes the same non-recursive mutex.
            std::lock_guard lock(gMutex);
            gLoaded.insert(placementId);
        }
        auto l = Listener();
        if (!l) return;
        if (done) l->OnAdLoaded(placementId);
        else l->OnAdFailedToLoad(placementId, "No fill.");
    });
}

void NetworkB::Show(const std::string& placementId) {
    bool loaded = false;
    {
        std::lock_guard lock(gMutex);
        // Testing and removing in one step means that two Show calls after one load give one
        // showing and one failure.
        loaded = gLoaded.erase(placementId) > 0;
    }
    if (!loaded) {
        StandIn::Callback([placementId] {
            if (auto l = Listener()) l->OnShowFailure(placementId, "The placement is not loaded.");
        });
        return;
    }
    // The search leaves out the first letter so that "Interstitial" and "interstitial" both match;
    // an id without this text counts as rewarded.
    const AdKind kind = placementId.find("nterstitial") != std::string::npos ? AdKind::Interstitial : AdKind::Rewarded;
    StandIn::Present(kind, StandIn::Outcomes(1).show, [placementId](ShowOutcome outcome) {
        auto l = Listener();
        if (!l) return;
        if (outcome == ShowOutcome::FailedToShow) return l->OnShowFailure(placementId, "The placement could not open.");
        l->OnShowStart(placementId);
        const ShowCompletionState state = outcome == ShowOutcome::Completed ? ShowCompletionState::Completed
                                          : outcome == ShowOutcome::Skipped ? ShowCompletionState::Skipped
                                                                            : ShowCompletionState::Unknown;
        l->OnShowComplete(placementId, state);
    });
}

void NetworkB::ResetForTests() {
    // Wait before locking: queued jobs take gMutex themselves, so waiting with it held would never
    // end.
    StandIn::WaitIdle();
    std::lock_guard lock(gMutex);
    gListener.reset();
    gConsent = {};
    gLoaded.clear();
    gInitialized = false;
}

}  // namespace platform::ads
