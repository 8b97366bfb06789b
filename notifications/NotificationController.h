#pragma once
// Routes each notification request by its type to the panel that shows it. One per game scene;
// its panels are designer-set, and the map from type to panel is filled before the first frame.
//
// A request for a type whose panel is not known yet (before Start, or a panel left unset or
// destroyed) is skipped with a log line: the tutorial and the loot may speak in the very first
// frame of a scene, and a missing panel must cost them a message, never the game.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "notifications/LootParam.h"
#include "notifications/NotificationType.h"

class INotification;

class NotificationController : public engine::Component {
public:
    engine::Ref<engine::GameObject> lootNotificationPanel;
    engine::Ref<engine::GameObject> needsNotificationPanel;
    engine::Ref<engine::GameObject> rewardNotificationPanel;
    engine::Ref<engine::GameObject> tutorialNotificationPanel;
    std::map<NotificationType, engine::Ref<engine::GameObject>> notificationDictionary;

    // The scene's controller, found on first use and kept; nullptr when the scene has none.
    static NotificationController* Instance();

    void Start() override;

    // Activates the panel of `type` and hands it the text (or the list). Skipped, with a log
    // line, when that panel is not known or carries no INotification.
    void SetNotification(const std::string& text, NotificationType type);
    void SetNotification(const std::vector<LootParam>& list, NotificationType type);

private:
    INotification* PanelFor(NotificationType type);
};
