/*
 * Ends an object whose health runs out by reacting to notices instead of checking every frame.
 * Start registers the listener, and the first notice at or below zero removes it and destroys the
 * object.
 */
#include "player/HealthController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "player/AttributeNames.h"

void HealthController::Start() {
    atributeController = GetComponent<AttributeController>();
    AttributeController* attributes = atributeController.get();
    if (!attributes || !attributes->Contains(AttributeNames::Health)) {
        engine::Log::Warning(ToString() + " finds no \"Health\" attribute on its object");
        return;
    }
    // The false asks for no notice at subscription, so only later changes reach the handler.
    attributes->Subscribe(AttributeNames::Health, OnAttributeChange(this, &HealthController::handler), false);
}

void HealthController::handler(const std::string& attributeName, float currentValue) {
    if (attributeName != AttributeNames::Health || currentValue > 0.0f)
        return;
    engine::Log::Info(ToString() + " die!");
    // The listener built here is a new one; it matches the registered one by target and method.
    if (AttributeController* attributes = atributeController.get())
        attributes->Unsubscribe(AttributeNames::Health, OnAttributeChange(this, &HealthController::handler));
    engine::Destroy(gameObject());
}

std::string HealthController::ToString() const { return gameObject()->name() + " (HealthController)"; }
