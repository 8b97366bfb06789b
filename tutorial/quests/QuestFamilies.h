#pragma once
// The quests that differ only in item ids and in the order of their hints: one class per family,
// and one small class per quest of the chain that names its numbers.
//
// Crafting (CraftQuest): a hand at the crafting button (hint 0), one on the item's recipe (hint 1,
// which selects it) and one at the panel's craft button (hint 2); the crafting queue's report of
// the finished item passes the quest, and the panel is closed.
//
// Building (BuildQuest): the crafting hints first; once the item is crafted, a second later the
// panel closes, the item goes to hotbar position 0 with a hand on its hotbar button (hint 3);
// selecting it in the construction tool moves the hand to the action button (hint 4); building it
// finishes the quest. The selection and the build each report once per begin. A build quest
// without the crafting steps (the fireplace's) starts at the hotbar step, its hints then being 0
// (hotbar) and 1 (action button).
//
// Stations (StationQuest): an arrow over the station on the raft (hint 0) and a hand at the
// action button (hint 1); using the station (reported once for the life of the scene) puts a hand
// on the product's recipe in the station's panel (hint 2) and one at the panel's button (hint 3);
// the product's crafting report and then taking it from the station pass the quest.
#include <any>
#include <string>

#include "tutorial/TutorialQuest.h"

class CraftQuest : public TutorialQuest {
public:
    CraftQuest(int quest, int item) : quest_(quest), item_(item) {}
    engine::Ref<engine::GameObject> handObj0, handObj1, handObj2;

    int Item() const { return item_; }
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;

protected:
    int quest_, item_;
};

class BuildQuest : public TutorialQuest {
public:
    static constexpr float kHotBarDelay = 1.0f;
    BuildQuest(int quest, int item, bool craftSteps = true) : quest_(quest), item_(item), craftSteps_(craftSteps) {}
    engine::Ref<engine::GameObject> handObj, handObj1, handObj2;
    bool isFirstBuild = true;
    bool isFirstConstruct = true;

    int Item() const { return item_; }
    void Awake() override;
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;

    // "TOOLEVENT-ITEMCHANGE" and "TOOLEVENT-CONSTRUCT" from the construction tool.
    void OnItemChange(engine::Component* sender, const std::any& param);
    void OnConstruct(engine::Component* sender, const std::any& param);

private:
    void OnHotBar();
    void RemoveCraftHints();
    int quest_, item_;
    bool craftSteps_;
};

class StationQuest : public TutorialQuest {
public:
    static constexpr float kClickDelay = 0.1f;
    StationQuest(int quest, int station, int product, const char* panel)
        : quest_(quest), station_(station), product_(product), panel_(panel) {}
    engine::Ref<engine::GameObject> arrowObj, handObj, handObj1, handObj2;
    bool isFirstClick = true;   // not re-armed by a begin: the station's use is reported once a scene

    void Awake() override;
    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;
    // "MULTIBUTTON_CLICK": the action button was pressed on something.
    void OnClick(engine::Component* sender, const std::any& param);

private:
    int quest_, station_, product_;
    std::string panel_;
};

// The chain's members of the three families.
class Quest4 : public CraftQuest { public: Quest4() : CraftQuest(4, 40) {} };
class Quest7 : public CraftQuest { public: Quest7() : CraftQuest(7, 46) {} };
class Quest9 : public CraftQuest { public: Quest9() : CraftQuest(9, 12) {} };
class Quest20 : public CraftQuest { public: Quest20() : CraftQuest(20, 42) {} };
class Quest10 : public BuildQuest { public: Quest10() : BuildQuest(10, 12, false) {} };
class Quest14 : public BuildQuest { public: Quest14() : BuildQuest(14, 13) {} };
class Quest16 : public BuildQuest { public: Quest16() : BuildQuest(16, 21) {} };
class Quest17 : public BuildQuest { public: Quest17() : BuildQuest(17, 23) {} };
class Quest18 : public BuildQuest { public: Quest18() : BuildQuest(18, 26) {} };
class Quest19 : public BuildQuest { public: Quest19() : BuildQuest(19, 27) {} };
class Quest22 : public BuildQuest { public: Quest22() : BuildQuest(21, 31) {} };
class Quest23 : public BuildQuest { public: Quest23() : BuildQuest(22, 32) {} };
class Quest24 : public BuildQuest { public: Quest24() : BuildQuest(23, 30) {} };
class Quest25 : public BuildQuest { public: Quest25() : BuildQuest(24, 48) {} };
class Quest11 : public StationQuest { public: Quest11() : StationQuest(11, 12, 11, "Fireplace(Clone)") {} };
class Quest15 : public StationQuest { public: Quest15() : StationQuest(15, 13, 14, "Raincoast(Clone)") {} };
