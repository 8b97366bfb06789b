#pragma once
// Placed on a receiver object, one per subscription. While the receiver is active the helper
// keeps its handler registered: enabling re-registers it at the end of its list, disabling
// (deactivation or destruction) removes it.
#include <string>

#include "engine/core/Component.h"
#include "framework/events/EventHandler.h"

class EventManager;

class EventManagerHelper : public engine::Component {
public:
    EventHandler handler;
    engine::Ref<EventManager> eventManager;
    bool isInitialized = false;

    // Stores the subscription; from now on the enable and disable hooks act on it.
    void Setup(std::string name, EventHandler handler, EventManager* eventManager);
    const std::string& EventName() const { return eventName_; }
    // The explicit unsubscribe already removed this helper's registration; its hooks must not
    // remove a second, equal registration of another helper.
    void Release() { isInitialized = false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string eventName_;
};
