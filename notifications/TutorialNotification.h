#pragma once
// The tutorial panel: shows the current quest line for timeToDisable seconds. While a line is
// on screen, or hiding (a second after the hide trigger), a new request waits: it tries again
// every half second, and when the panel frees it shows the latest text requested. Every request
// that waited shows once in its turn, always with that latest text.
#include <string>

#include "engine/core/Component.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "notifications/INotification.h"

class TutorialNotification : public engine::Component, public INotification {
public:
    static constexpr float kRetrySeconds = 0.5f;
    static constexpr float kHideSeconds = 1.0f;

    engine::Ref<engine::Text> notificationText;   // designer-set
    engine::Ref<engine::Animator> animatorController;
    float timeToDisable = 5.0f;
    bool isNotificationShow = false;
    std::string currentText;

    void Awake() override;

    void GetNotification(const std::string& text) override;
    void GetNotification(const std::vector<LootParam>&) override {}
    // Fires the panel's "hide"; the panel counts as busy for another second.
    void DisableNotification() override;
    // Shows the latest text again (for a button on the HUD).
    void GetNotificationAgain() { GetNotification(currentText); }
    // Empties the text on screen.
    void CleanText();

private:
    void Show();
    engine::Routine Retry();
    engine::Routine HideAfter();
    engine::Routine FreeAfter();
};
