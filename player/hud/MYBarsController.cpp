#include "player/hud/MYBarsController.h"

#include "engine/log/Log.h"

namespace {

// The listener is bound to the bar's component, so it falls silent once the bar is destroyed and
// a listener made again for the same bar equals it.
OnAttributeChange ListenerFor(IBar* bar) {
    engine::Ref<IBar> handle(bar);
    return OnAttributeChange(dynamic_cast<engine::Object*>(bar), "Handler",
                             [handle](const std::string& attributeName, float currentValue) {
                                 if (IBar* target = handle.get())
                                     target->Handler(attributeName, currentValue);
                             });
}

std::string NameOf(IBar* bar) {
    auto* object = dynamic_cast<engine::Object*>(bar);
    return object ? object->name() : std::string("?");
}

}  // namespace

MYBarsController::MYBarsController(const MYBarsController& other)
    : Component(other),
      controllerToWatch(other.controllerToWatch),
      bars(other.bars),
      noticeOnSubscribe(other.noticeOnSubscribe) {}

void MYBarsController::Start() {
    bars.clear();
    for (IBar* bar : gameObject()->GetComponentsInChildren<IBar>())
        bars.emplace_back(bar);

    AttributeController* watched = controllerToWatch.get();
    if (!watched) {
        engine::Log::Warning("MYBarsController on '" + gameObject()->name() +
                             "' has no attribute controller to watch; its bars stay as they are");
        return;
    }
    subscribedTo_ = watched;
    for (const engine::Ref<IBar>& handle : bars) {
        IBar* bar = handle.get();
        if (!bar)
            continue;
        const std::string& attribute = bar->AttributeWatch();
        // Subscribing to a name the controller lacks would do nothing anyway; saying which bar it
        // was tells the designer what to fix, and the other bars go on working.
        if (!watched->Contains(attribute)) {
            engine::Log::Warning("HUD bar '" + NameOf(bar) + "' watches attribute '" + attribute + "' that '" +
                                 watched->gameObject()->name() + "' does not carry; the bar is skipped");
            continue;
        }
        OnAttributeChange listener = ListenerFor(bar);
        subscriptions_.push_back({attribute, listener});
        watched->Subscribe(attribute, listener, noticeOnSubscribe);
    }
}

void MYBarsController::OnDestroy() {
    AttributeController* watched = subscribedTo_.get();
    if (!watched)
        return;
    for (const Subscription& s : subscriptions_) {
        // The controller's list may have been replaced since; a vanished name has nothing to remove.
        if (watched->Contains(s.attribute))
            watched->Unsubscribe(s.attribute, s.listener);
    }
    subscriptions_.clear();
}
