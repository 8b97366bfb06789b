#pragma once
// Equip the hook and hook the box. The hook goes to hotbar position 0; the box (hint 3) is made
// at "SpawnQuestResourcesPoint" and left in the water beside the quest; a hand points at the
// hook's hotbar button (hint 0) and an arrow floats over the box (hint 1). Equipping the hook
// moves the hand to the action button (hint 2); taking the box's bundle passes the quest.
#include "tutorial/TutorialQuest.h"

class Quest2 : public TutorialQuest {
public:
    static constexpr int kHook = 38;
    static constexpr const char* kSpawnPoint = "SpawnQuestResourcesPoint";
    engine::Ref<engine::GameObject> handObj, arrowObj, boxObj;

    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;

protected:
    // Shows the line after the hook is in hand; the bottle's quest has one line for both steps.
    virtual void ShowThrowLine() { QuestNotification(1); }
};
