/*
 * Mirrors its object's active state into the bus: Setup stores the subscription, and the hooks
 * then add or remove it.
 */
#include "framework/events/EventManagerHelper.h"

#include "engine/core/GameObject.h"
#include "framework/events/EventManager.h"

void EventManagerHelper::Setup(std::string name, EventHandler h, EventManager* manager) {
    eventName_ = std::move(name);
    handler = std::move(h);
    eventManager = manager;
    isInitialized = true;
}

void EventManagerHelper::OnEnable() {
    if (!isInitialized) return;
    // Passing true stops the bus from adding another helper on each enable.
    if (auto* bus = eventManager.get()) bus->AddListener(eventName_, handler, gameObject(), true);
}

void EventManagerHelper::OnDisable() {
    if (!isInitialized) return;
    // Here true leaves this helper in place, ready to register again.
    if (auto* bus = eventManager.get()) bus->RemoveListener(eventName_, handler, gameObject(), true);
}

void EventManagerHelper::OnDestroy() {
    if (!isInitialized) return;
    if (auto* bus = eventManager.get()) bus->RemoveListener(eventName_, handler, gameObject(), true);
}
