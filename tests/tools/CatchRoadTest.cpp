// The catch road in the real ocean scene, as the player has it: the hook from the inventory is
// thrown from the raft, meets a drifting plank on its way back and brings it into the inventory;
// the rod's float lands in the sea and a tap in time lands a fish.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/ocean/ResourceTemplates.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "equipment/MultiButtonHandle.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "ocean/WaterSpawnObject.h"
#include "tests/support/SceneFixture.h"
#include "tools/CatchUpIndicator.h"
#include "tools/FishroadController.h"
#include "tools/FloatController.h"
#include "tools/HoockController.h"

using namespace engine;

namespace {

struct CatchRoad : ::testing::Test {
    testing_support::SceneFixture scene;
    UI_Inventory* inventory = nullptr;

    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepSeconds(1.0);
        inventory = FindObjectOfType<UI_Inventory>();
        ASSERT_NE(inventory, nullptr);
    }
    void Equip(int itemId) {
        if (inventory->CountItem(itemId) == 0) {
            ASSERT_TRUE(inventory->PickupItem(itemId));
        }
        scene.StepFrames(2);
        for (int i = 0; i < inventory->SlotCount(); ++i)
            if (const UI_Item* item = inventory->allSlots(i); item && item->itemID == itemId) {
                inventory->ContextMenuEquip(i);
                break;
            }
        scene.StepFrames(2);
    }
    void PressActionButton() { FindObjectOfType<MultiButtonHandle>()->Handle(); }
    void Press(KeyCode key) {
        InputFeed::KeyDown(key);
        scene.StepFrames(1);
        InputFeed::KeyUp(key);
        scene.StepFrames(1);
    }
};

TEST_F(CatchRoad, TheThrownHookBringsADriftingPlankIntoTheInventory) {
    Equip(FixedItemIds::RespawnItem);
    auto* hook = FindObjectOfType<HoockController>();
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(hook->IsAbleToUse()) << "on the raft, in hand";

    // A plank bunch floating still between the raft and where the hook comes down.
    const Vector3 from = hook->transform()->position();
    GameObject* plank = Instantiate(content::ResourceTemplateName("Floating Planks"), Vector3(from.x, 0.0f, 8.0f),
                                    Quat::identity);
    ASSERT_NE(plank, nullptr);
    Ref<GameObject> plankRef = plank;
    const int planksBefore = inventory->CountItem(FixedItemIds::Plank);

    PressActionButton();
    int frames = 0;
    while (!hook->isWater && frames++ < 60 * 5) scene.StepFrames(1);
    ASSERT_TRUE(hook->isWater) << "the hook came down in the sea";
    EXPECT_TRUE(plankRef) << "the flight passed over it without catching it";
    frames = 0;
    while ((hook->isWater || hook->isBack) && frames++ < 60 * 15) scene.StepFrames(1);
    scene.StepFrames(2);
    EXPECT_FALSE(hook->isBack) << "docked in the hand";
    EXPECT_FALSE(plankRef) << "the bunch was taken";
    EXPECT_GT(inventory->CountItem(FixedItemIds::Plank), planksBefore);
    EXPECT_TRUE(hook->IsAbleToUse()) << "ready to throw again";
}

TEST_F(CatchRoad, TheRodsFloatLandsInTheSeaAndATapInTheCatchStateLandsAFish) {
    Equip(FixedItemIds::FishingRod);
    auto* rod = FindObjectOfType<FishroadController>();
    ASSERT_NE(rod, nullptr);
    ASSERT_TRUE(rod->IsAbleToUse());
    PressActionButton();
    auto* floatController = FindObjectOfType<FloatController>();
    ASSERT_NE(floatController, nullptr);
    int frames = 0;
    while (!floatController->GetCatchCanvas() && frames++ < 60 * 6) scene.StepFrames(1);
    GameObject* indicatorObject = floatController->GetCatchCanvas();
    ASSERT_NE(indicatorObject, nullptr) << "the float landed in the sea and shows the indicator";
    auto* indicator = indicatorObject->GetComponent<CatchUpIndicator>();
    ASSERT_NE(indicator, nullptr);
    // Wait for the catch state (one chance in four every two seconds), then tap.
    frames = 0;
    while (!indicator->_isCatch && frames++ < 60 * 50) scene.StepFrames(1);
    ASSERT_TRUE(indicator->_isCatch);
    const int fishBefore = inventory->CountItem(FixedItemIds::FishCatch);
    indicator->ButtonDown();
    scene.StepSeconds(3.0);
    EXPECT_EQ(inventory->CountItem(FixedItemIds::FishCatch), fishBefore + 1);
    EXPECT_FALSE(rod->GetIsThrow()) << "the float is back on the rod";

    // A look into the inventory, and the action key casts again.
    Press(KeyCode::I);
    Press(KeyCode::I);
    ASSERT_TRUE(rod->IsAbleToUse());
    Press(KeyCode::Z);
    frames = 0;
    while (!floatController->GetCatchCanvas() && frames++ < 60 * 6) scene.StepFrames(1);
    EXPECT_NE(floatController->GetCatchCanvas(), nullptr) << "the second cast lands in the sea too";
}

}  // namespace
