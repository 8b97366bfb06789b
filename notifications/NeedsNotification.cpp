#include "notifications/NeedsNotification.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

using namespace engine;

void NeedsNotification::Awake() { animatorController = GetComponent<Animator>(); }

void NeedsNotification::GetNotification(const std::string& text) {
    if (std::find(notificationQueue.begin(), notificationQueue.end(), text) != notificationQueue.end()) return;
    notificationQueue.push_back(text);
    StartCoroutine(Send());
}

Routine NeedsNotification::Send() {
    // The routine already showing reaches the queued text in its turn.
    if (isSending) co_return;
    isSending = true;
    if (Animator* a = animatorController.get()) a->SetTrigger("show");
    // The head stays queued while on screen, so that the same text sent now is not shown twice.
    if (Text* line = notificationText.get()) line->text = notificationQueue.front();
    co_await Wait(timeToHide);
    notificationQueue.pop_front();
    isSending = false;
    DisableNotification();
    co_await Wait(kGapSeconds);
    if (!notificationQueue.empty()) StartCoroutine(Send());
}

void NeedsNotification::DisableNotification() {
    if (Animator* a = animatorController.get()) a->SetTrigger("hide");
}

void NeedsNotification::CleanText() {
    if (Text* line = notificationText.get()) line->text.clear();
}
