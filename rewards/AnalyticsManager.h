#pragma once
// Analytics, kept on this machine: a named event with an optional parameter goes to the engine log
// ("Analytics: <name> <parameter>") and, as one JSON line, to "analytics.jsonl" in the data
// folder. The game reports "GameStart" when it starts and "ShowAds" / "Reward - Boost" when the
// crafting preview asks for a boost. A failed file write is logged once and the events go on to
// the log. One instance lives across scene changes.
//
// WebAnalytics sends a "start" event and then a "processed" event every 5 seconds to
// "AnalyticsUrl" (a GET with the event in its query); with no address set, the default, it sends
// nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

class AnalyticsManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsManager> instance;
    static constexpr const char* kFileName = "analytics.jsonl";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reports an event through the instance; without one, only to the log.
    static void Report(std::string_view name, std::string_view parameter = {});
    void ReportEvent(std::string_view name, std::string_view parameter = {});

private:
    bool writeFailed_ = false;
};

class WebAnalytics : public engine::Component {
public:
    static inline engine::Ref<WebAnalytics> instance;
    float interval = 5.0f;
    int sent = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The address of one event, or empty when the reporter is off.
    static std::string EventAddress(std::string_view event, int count);

private:
    engine::Routine Report();
    void Send(std::string_view event);
    std::shared_ptr<engine::WebRequest> request_;
};
