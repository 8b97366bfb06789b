#pragma once
// The reward panel: the loot panel's fields and routine, framed by the panel's own "show" (with
// its sound) before the lines and "hide" after them. Quest rewards reach it with an empty list,
// so it shows, plays its fanfare and hides timeToItemHide seconds later while the loot panel
// lists what was given.
#include "engine/animation/Animator.h"
#include "notifications/LootNotification.h"

class RewardNotification : public LootNotification {
public:
    engine::Ref<engine::Animator> animatorController;

    void Awake() override;
    // Fires the panel's "hide".
    void DisableNotification() override;

protected:
    void BeforeLines() override;
    void AfterLines() override { DisableNotification(); }
};
