// The first quests as they run: quest 0's own timers and its hints, quest 1 passed by the diary's
// closing, and quest 2's hook, box and hands, each reported through the game's own report sites.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "items/UI_ItemsBunch.h"
#include "player/Unit.h"
#include "player/controls/HandRotate.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tools/HoockController.h"
#include "tools/DamageDealer.h"
#include "tools/SpearController.h"
#include "tutorial/TutorialHooks.h"
#include "tutorial/quests/Quest0.h"
#include "tutorial/quests/Quest2.h"

using namespace engine;
using items_test::InventoryFixture;
using tutorial_test::TutorialFixture;

namespace {

// Runs quests 0 and 2 as their real classes, from begin to their later tasks, and checks hints,
// panel lines and task counts after each step. The hint prefabs are registered under test names
// and handed to the quest before Start, because the begin creates hints from them. Quest 0 moves
// on by its own timers and then by a report through Unit; quest 2 moves on through the equipment's
// first-equip hook and the inventory's pick-up. A report takes effect a moment later, so each is
// followed by a short step of time.
void RegisterTestHints() {
    Prefabs::Register("Test:Hand", [] {
        GameObject* go = GameObject::Create("Hand");
        // The hand starts with its rotation disabled, so finding it enabled later shows that the
        // quest switched it on.
        go->AddComponent<HandRotate>()->set_enabled(false);
        return go;
    });
    Prefabs::Register("Test:Arrow", [] { return GameObject::Create("Arrow"); });
    Prefabs::Register("Test:Box", [] {
        GameObject* go = GameObject::Create("Box");
        auto* bunch = go->AddComponent<UI_ItemsBunch>();
        bunch->id = 99;
        bunch->bunches = {ItemBunch(InventoryFixture::kWood, 2, 2)};
        return go;
    });
}

// Without a parent the hint's parent stays null, and the quest finds the place itself, as quest 2
// does when it hangs its first hand on a hotbar button.
QuestResourceStructure Hint(const char* resource, GameObject* parent = nullptr) {
    QuestResourceStructure r;
    r.resource = resource;
    if (parent) r.parent = parent->transform();
    return r;
}

}  // namespace

TEST(QuestChain, QuestZeroPassesItsFirstTwoTasksOnItsOwnFiveSecondsApartThenWaitsForTheHook) {
    TutorialFixture f(0, {0});
    RegisterTestHints();
    GameObject* hook = f.Create("LooseHook");
    hook->transform()->set_position({1, 0, 2});
    GameObject* landing = f.Create("Landing");
    landing->transform()->set_position({0, 0, 4});
    f.storage.tutorialStrorage[0].description = {"move", "look", "find the hook", "enter the raft"};
    // The cast holds because the fixture was asked to build quest 0 as its own class.
    auto* quest = static_cast<Quest0*>(f.Quest(0));
    quest->questResource = {Hint("Test:Hand", f.Create("Move")), Hint("Test:Hand", f.Create("Look")),
                            Hint("Test:Arrow", hook), Hint("Test:Arrow", landing)};
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_NE(quest->handObj.get(), nullptr);
    EXPECT_TRUE(quest->handObj->GetComponent<HandRotate>()->enabled());
    EXPECT_EQ(f.lines.size(), 1u);

    // The clock now stands at about 8.3 seconds: three until the begin, five for the first task,
    // and a little for the pass to take effect.
    f.StepSeconds(5.2);
    EXPECT_EQ(quest->TasksPassed(), 1);
    EXPECT_EQ(quest->handObj.get(), nullptr);
    EXPECT_NE(quest->handObj1.get(), nullptr);
    EXPECT_EQ(f.lines.back(), "look");

    f.StepSeconds(5.3);
    EXPECT_EQ(quest->TasksPassed(), 2);
    ASSERT_NE(quest->arrowObj.get(), nullptr);
    EXPECT_EQ(quest->handObj1.get(), nullptr);
    // The loose hook lies at height 0, so the arrow floats 2.3 above it.
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->position().y, 2.3f);
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->localScale().x, 0.02f);
    EXPECT_EQ(f.lines.back(), "find the hook");

    // Nothing more comes by itself: the hook's pick-up (the player's own report) goes on.
    f.StepSeconds(6);
    EXPECT_EQ(quest->TasksPassed(), 2);
    // The report function is checked before the call, since it has to be connected by the running
    // tutorial.
    ASSERT_TRUE(Unit::passTaskCheck);
    Unit::passTaskCheck(0);
    f.StepSeconds(0.25);
    EXPECT_EQ(quest->TasksPassed(), 3);
    EXPECT_EQ(quest->arrowObj.get(), nullptr);
    ASSERT_NE(quest->plotButton.get(), nullptr);
    // The landing is also at height 0, so this hint stands 6.3 above it, and at scale 4 it is far
    // larger than the hook's arrow at 0.02.
    EXPECT_FLOAT_EQ(quest->plotButton->transform()->position().y, 6.3f);
    EXPECT_FLOAT_EQ(quest->plotButton->transform()->localScale().x, 4.0f);
    EXPECT_EQ(f.lines.back(), "enter the raft");
}

TEST(QuestChain, QuestTwoHandsTheHookToTheHotbarAndPassesWhenTheBoxIsPulledIn) {
    TutorialFixture f(2, {2});
    RegisterTestHints();
    f.Put(3, InventoryFixture::kHook, 1);
    // The quest looks this object up by name, so it must exist before the begin; the box then
    // appears at its z of 6.
    GameObject* spawn = f.Create(Quest2::kSpawnPoint);
    spawn->transform()->set_position({0, 0, 6});
    auto* quest = static_cast<Quest2*>(f.Quest(2));
    quest->questResource = {Hint("Test:Hand"), Hint("Test:Arrow"), Hint("Test:Hand", f.Create("ActionButton")),
                            Hint("Test:Box")};
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_NE(f.Slot(3)->hotSlot.get(), nullptr);
    // The begin itself links the hook's slot 3 to the first hotbar button; nothing in the test
    // drags it there.
    EXPECT_EQ(f.Slot(3)->hotSlot.get(), f.Button(0));
    ASSERT_NE(quest->boxObj.get(), nullptr);
    EXPECT_EQ(quest->boxObj->transform()->parent(), quest->transform()->parent());
    EXPECT_FLOAT_EQ(quest->boxObj->transform()->position().z, 6.0f);
    ASSERT_NE(quest->handObj.get(), nullptr);
    EXPECT_EQ(quest->handObj->transform()->parent(), f.Button(0)->transform());
    ASSERT_NE(quest->arrowObj.get(), nullptr);
    // The spawn point is at height 0, which puts the arrow 1.3 above it.
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->position().y, 1.3f);

    // Taking the hook in hand: the equipment's first-equip hook reports quest 2.
    GameObject* tool = f.Create("Hook");
    tool->SetActive(false);
    auto* hook = tool->AddComponent<HoockController>();
    ASSERT_TRUE(EquipmentController::onFirstEquip);
    // The hook is called directly and returns true when it has taken the equip as a report.
    EXPECT_TRUE(EquipmentController::onFirstEquip(hook));
    f.StepSeconds(0.25);
    EXPECT_EQ(quest->TasksPassed(), 1);
    ASSERT_NE(quest->handObj.get(), nullptr);
    EXPECT_EQ(quest->handObj->transform()->parent()->name(), "ActionButton");
    // The panel moves on to the throw.
    ASSERT_FALSE(f.lines.empty());
    EXPECT_EQ(f.lines.back(), "line 1 of 2");

    // The box's bundle reaches the inventory.
    f.inventory->PickupBunch(quest->boxObj.get());
    f.StepSeconds(0.25);
    EXPECT_TRUE(quest->IsQuestPass());
    EXPECT_EQ(quest->handObj.get(), nullptr);
    EXPECT_EQ(quest->arrowObj.get(), nullptr);
    EXPECT_EQ(f.catcher->rewards.size(), 1u);
    // The stored quest number is read only after a further half second, when the chain has moved
    // from 2 to 3.
    f.StepSeconds(0.5);
    EXPECT_EQ(TutorialFixture::Stored(), 3);
}

TEST(QuestChain, EquippingAToolReportsOnlyTheQuestItBelongsTo) {
    TutorialFixture f(2);
    GameObject* tools = f.Create("Tools");
    // The parent is inactive, so the tools below it are not active in the scene and serve only as
    // arguments.
    tools->SetActive(false);
    auto* hook = f.Create("Hook", tools->transform())->AddComponent<HoockController>();
    auto* spear = f.Create("Spear", tools->transform())->AddComponent<SpearController>();
    struct Case {
        IEquipmentItem* tool;
        int quest, reports;
    };
    // Each case gives the tool, the running quest and the expected report. The hook answers for
    // quests 2 and 12 and the spear for 6; a tool that does not belong to the running quest, or no
    // tool, gives -1.
    const Case cases[] = {{hook, 2, 2}, {hook, 12, 12}, {hook, 6, -1}, {spear, 6, 6}, {spear, 2, -1}, {nullptr, 2, -1}};
    for (const Case& c : cases) EXPECT_EQ(EquipReportFor(c.tool, c.quest), c.reports) << c.quest;
}
