/*
 * Routes a notification to the panel registered for its type. Callers reach the scene's controller
 * through Instance; SetNotification then asks PanelFor for the panel, which is switched on and
 * handed the text or the list. The panels enter the dictionary in Start, so a notification sent
 * earlier is logged and dropped, not kept for later.
 */
#include "notifications/NotificationController.h"

#include "engine/core/Find.h"
#include "engine/log/Log.h"
#include "notifications/INotification.h"

using namespace engine;

namespace {
Ref<NotificationController>& Cached() {
    static Ref<NotificationController> instance;
    return instance;
}

const char* TypeName(NotificationType type) {
    switch (type) {
        case NotificationType::Loot: return "Loot";
        case NotificationType::Needs: return "Needs";
        case NotificationType::Reward: return "Reward";
        case NotificationType::Tutorial: return "Tutorial";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}
}  // namespace

NotificationController* NotificationController::Instance() {
    // A handle, not a pointer: the controller of the last scene reads as empty once it is gone,
    // and the next scene's is found afresh.
    if (NotificationController* c = Cached().get(); c && !c->isBeingDestroyed()) return c;
    // When the scene has no controller the handle stays empty, so the next call searches again.
    Cached() = FindObjectOfType<NotificationController>();
    return Cached().get();
}

void NotificationController::Start() {
    notificationDictionary[NotificationType::Loot] = lootNotificationPanel;
    notificationDictionary[NotificationType::Needs] = needsNotificationPanel;
    notificationDictionary[NotificationType::Reward] = rewardNotificationPanel;
    notificationDictionary[NotificationType::Tutorial] = tutorialNotificationPanel;
}

INotification* NotificationController::PanelFor(NotificationType type) {
    auto it = notificationDictionary.find(type);
    // A type that was never registered and a panel that is gone both end as null and share one
    // warning.
    GameObject* panel = it != notificationDictionary.end() ? it->second.get() : nullptr;
    if (!panel) {
        Log::Warning(std::string("NotificationController: skipped a ") + TypeName(type) +
                     " notification: its panel is not there yet");
        return nullptr;
    }
    // The panel is on before its component gets the notification, and nothing here switches it off
    // again.
    panel->SetActive(true);
    // Looked up by interface, so the controller need not know which panel class it talks to.
    INotification* target = panel->GetComponent<INotification>();
    if (!target)
        Log::Warning(std::string("NotificationController: skipped a ") + TypeName(type) +
                     " notification: its panel has nothing to show it with");
    return target;
}

void NotificationController::SetNotification(const std::string& text, NotificationType type) {
    if (INotification* panel = PanelFor(type)) panel->GetNotification(text);
}

void NotificationController::SetNotification(const std::vector<LootParam>& list, NotificationType type) {
    if (INotification* panel = PanelFor(type)) panel->GetNotification(list);
}
