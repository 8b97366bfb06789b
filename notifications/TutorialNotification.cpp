/*
 * Shows one tutorial line at a time through a chain of timed coroutines: Show starts the display
 * wait, its end fires the hide, and FreeAfter then releases the panel. isNotificationShow is the
 * gate between requests, and currentText is the one text they all share.
 */
#include "notifications/TutorialNotification.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

using namespace engine;

void TutorialNotification::Awake() { animatorController = GetComponent<Animator>(); }

void TutorialNotification::GetNotification(const std::string& text) {
    // Stored before the busy check, so retries already waiting pick up this text too.
    currentText = text;
    if (isNotificationShow) {
        StartCoroutine(Retry());
        return;
    }
    Show();
}

void TutorialNotification::Show() {
    isNotificationShow = true;
    if (Text* line = notificationText.get()) line->text = currentText;
    if (Animator* a = animatorController.get()) a->SetTrigger("show");
    StartCoroutine(HideAfter());
}

Routine TutorialNotification::HideAfter() {
    co_await Wait(timeToDisable);
    DisableNotification();
}

Routine TutorialNotification::Retry() {
    co_await Wait(kRetrySeconds);
    // The request carries no text of its own: the latest one requested is what the player needs.
    GetNotification(currentText);
}

void TutorialNotification::DisableNotification() {
    if (Animator* a = animatorController.get()) a->SetTrigger("hide");
    StartCoroutine(FreeAfter());
}

Routine TutorialNotification::FreeAfter() {
    // With the default times a line keeps the panel busy for 5 + 1 = 6 seconds.
    co_await Wait(kHideSeconds);
    isNotificationShow = false;
}

void TutorialNotification::CleanText() {
    if (Text* line = notificationText.get()) line->text.clear();
}
