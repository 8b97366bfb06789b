#pragma once
// The HUD's bar controller. Before its first frame it gathers every bar (IBar) on its object and
// its active descendants, in hierarchy order, and subscribes each one to the attribute it names on
// controllerToWatch. A bar naming an attribute that controller does not carry is skipped with a
// warning in the log (the other bars still follow theirs); without a controller to watch, every
// bar is left as it is, with one warning. The subscriptions end when the controller goes away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "player/AttributeController.h"
#include "player/hud/IBar.h"

class MYBarsController : public engine::Component {
public:
    engine::Ref<AttributeController> controllerToWatch;   // the attributes shown (the player's)
    std::vector<engine::Ref<IBar>> bars;                   // filled before the first frame
    // When set, each bar is shown its attribute's current value as it is subscribed; when clear
    // (the default), a bar shows nothing new until the first change of its attribute.
    bool noticeOnSubscribe = false;

    MYBarsController() = default;
    // A copy (Instantiate) keeps the designer fields and subscribes its own bars at its own start.
    MYBarsController(const MYBarsController& other);

    // Gathers the bars and subscribes each to its attribute, as described above.
    void Start() override;
    // Unsubscribes every bar this controller subscribed, while the watched controller lives.
    void OnDestroy() override;

private:
    struct Subscription {
        std::string attribute;
        OnAttributeChange listener;
    };
    engine::Ref<AttributeController> subscribedTo_;
    std::vector<Subscription> subscriptions_;
};
