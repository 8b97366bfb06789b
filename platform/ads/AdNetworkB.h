#pragma once
// Stand-in for advertising network B's SDK: one initialisation with a game id and a listener,
// placements loaded and shown by id, and every answer through the listener on the SDK thread
// (AdStandIn.h). What a load or a showing does is set through StandIn::Outcomes(1).
#include <memory>
#include <string>

#include "platform/ads/AdStandIn.h"

namespace platform::ads {

enum class ShowCompletionState { Completed, Skipped, Unknown };

class NetworkBListener {
public:
    virtual ~NetworkBListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(const std::string& /*error*/) {}
    virtual void OnAdLoaded(const std::string& /*placementId*/) {}
    virtual void OnAdFailedToLoad(const std::string& /*placementId*/, const std::string& /*error*/) {}
    virtual void OnShowFailure(const std::string& /*placementId*/, const std::string& /*error*/) {}
    virtual void OnShowStart(const std::string& /*placementId*/) {}
    virtual void OnShowComplete(const std::string& /*placementId*/, ShowCompletionState /*state*/) {}
};

class NetworkB {
public:
    NetworkB() = delete;
    // Starts the SDK; the listener is kept and answers every later call.
    static void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<NetworkBListener> listener,
                           AdConsent consent);
    static bool isInitialized();
    static AdConsent consent();
    static void UpdateConsent(AdConsent consent);
    // Loads a placement: OnAdLoaded or OnAdFailedToLoad follows.
    static void Load(const std::string& placementId);
    // Shows a placement: OnShowStart and OnShowComplete follow, or OnShowFailure when the
    // placement is not loaded or cannot open.
    static void Show(const std::string& placementId);
    static void ResetForTests();
};

}  // namespace platform::ads
