#pragma once
// The death of anything that is not the player (sharks, island creatures, destructible things):
// before its first frame it listens to "Health" of its own AttributeController; at a value at or
// below zero it writes "<object> (HealthController) die!" to the log, stops listening and
// destroys its object.
// Stopping to listen during the notice ends that notice's walk (see MYAttribute::Notice), so
// content subscribes this component last on "Health": every other listener hears the death first.
#include <string>

#include "engine/core/Component.h"
#include "player/AttributeController.h"

class HealthController : public engine::Component {
public:
    engine::Ref<AttributeController> atributeController;

    // Takes its object's AttributeController and subscribes to "Health"; without one (or without
    // "Health") it logs a warning and does nothing more.
    void Start() override;
    // Listener on "Health".
    void handler(const std::string& attributeName, float currentValue);
    // "<object name> (HealthController)".
    std::string ToString() const;
};
