#pragma once
// The needs panel: short warnings, one at a time. A text already waiting or on screen is not
// queued again. Each text shows for timeToHide seconds, the panel hides, and a second later the
// next queued text shows.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "notifications/INotification.h"

class NeedsNotification : public engine::Component, public INotification {
public:
    static constexpr float kGapSeconds = 1.0f;

    engine::Ref<engine::Text> notificationText;   // designer-set
    engine::Ref<engine::Animator> animatorController;
    std::deque<std::string> notificationQueue;
    bool isSending = false;
    float timeToHide = 5.0f;

    void Awake() override;

    void GetNotification(const std::string& text) override;
    void GetNotification(const std::vector<LootParam>&) override {}
    // Fires the panel's "hide".
    void DisableNotification() override;
    // Empties the text on screen.
    void CleanText();

private:
    engine::Routine Send();
};
