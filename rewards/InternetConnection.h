#pragma once
// The connectivity probe: whether the device reaches the web, fetched from "ProbeUrl" in the
// background and cached for 11 seconds of the network clock's time of day.
//
// TestConnection() answers Connected or NotConnected from the cache while a probe runs or one
// started 0 to 10 seconds ago; otherwise it starts a probe and answers Connecting. A probe that
// ends in a transport error or an error status leaves the answer NotConnected until a later probe
// succeeds. The probe runs on the single instance, made on demand, which survives scene changes;
// when it goes away mid-probe the probe counts as ended, so the next call starts a new one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

enum class InternetStatus { Connected, NotConnected, Connecting };

class InternetConnection : public engine::Component {
public:
    static inline engine::Ref<InternetConnection> instance;

    static InternetStatus TestConnection();
    // The last probe's answer (false until one succeeded).
    static bool isConnected() { return isConnected_; }
    static bool probeRunning() { return probeRunning_; }
    // Forgets the cache and the answer (tests).
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

private:
    static InternetConnection* Instance();
    engine::Routine Probe();

    static inline bool isConnected_ = false;
    static inline bool probeRunning_ = false;
    static inline int lastTime_ = -1;
    std::shared_ptr<engine::WebRequest> request_;
};
