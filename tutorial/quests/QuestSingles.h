#pragma once
// The quests of the chain that follow no family.
//  - Quest3: drink and eat. Hands at the inventory (0), on the water's slot (1, selected) and at
//    the preview's use button (2); drinking moves them half a second later to the food's slot (3)
//    and the use button (4); eating passes.
//  - Quest5: the spear to the hotbar. Hands at the inventory (0) and on the spear's slot (1);
//    opening the inventory adds an arrow at the hotbar (2); dropping the spear there passes.
//  - Quest6: equip the spear (hint 0 on its hotbar button) and scare the shark (hint 1 at the
//    action button); the sharks keep to their tutorial pace meanwhile.
//  - Quest8: equip the rod (hint 0 on its hotbar button) and catch a fish (hint 1 at the action
//    button).
//  - Quest12: the hook quest again with the bottle; it pays 100 coins and points at the diary.
//  - Quest13: hands at the inventory (0) and its expand button (1); buying slots passes.
//  - Quest26 (the chain's last, number 25): an arrow over the island marker; starting a trip passes.
#include <any>

#include "tutorial/TutorialQuest.h"
#include "tutorial/quests/Quest2.h"

class Quest3 : public TutorialQuest {
public:
    static constexpr float kFoodDelay = 0.5f;
    engine::Ref<engine::GameObject> handObj0, handObj1, handObj2, handObj3, handObj4;
    void Awake() override;
    // Remembers what was eaten or drunk: a second cup of water is no meal.
    void OnConsume(engine::Component* sender, const std::any& param);
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;

private:
    int lastConsumed_ = -1;   // the item id of the last use, -1 before any
};

class Quest5 : public TutorialQuest {
public:
    engine::Ref<engine::GameObject> handObj0, handObj1, canvasArrowobj;
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;
};

// Quest 6 and 8: a tool to equip from the hotbar, then the use that finishes the quest.
class ToolQuest : public TutorialQuest {
public:
    ToolQuest(int quest, int item) : quest_(quest), item_(item) {}
    engine::Ref<engine::GameObject> handObj;
    void Awake() override;
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;
    void OnItemChange(engine::Component* sender, const std::any& param);

protected:
    int quest_, item_;
};

class Quest6 : public ToolQuest {
public:
    Quest6() : ToolQuest(6, 40) {}
    void Awake() override;
    void BeginQuest() override;
    void PassQuest() override;
    void OnScared(engine::Component* sender, const std::any& param);
};

class Quest8 : public ToolQuest {
public:
    Quest8() : ToolQuest(8, 46) {}
    // Shows the second line; the catch indicator may call it.
    void OnCatchIndicator() { QuestNotification(1); }
};

class Quest12 : public Quest2 {
public:
    static constexpr float kCoins = 100.0f;
    void PassQuest() override;
    void DestroyResource() override;

protected:
    // Its second line, the note, shows once the bottle is in.
    void ShowThrowLine() override {}
};

class Quest13 : public TutorialQuest {
public:
    engine::Ref<engine::GameObject> handObj0, handObj1;
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;
};

class Quest26 : public TutorialQuest {
public:
    // Where the arrow goes when the hint names no parent: the ocean's island marker.
    static constexpr const char* kIslandMarker = "IslandMarker";
    engine::Ref<engine::GameObject> arrowObj;
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;
};
