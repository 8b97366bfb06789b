// The storage chest as the game builds it: placed in front of the player in the ocean scene, it
// is opened through the action button, its slot row shows beside the inventory, and a stack goes
// in and comes back out.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "equipment/MultiButtonHandle.h"
#include "items/UI_Container.h"
#include "items/UI_ContainerSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_Slot.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

TEST(ChestInTheOcean, OpensFromTheActionButtonAndKeepsAStackUntilItIsTakenBack) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepSeconds(1.5);
    auto* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);

    // The chest's body straight ahead of the eye, two metres off.
    Transform* eye = Camera::main()->transform();
    const Vector3 at = eye->position() + eye->forward() * 2.0f - Vector3(0, 0.3f, 0);
    GameObject* chestObject = Instantiate("Block:StorageChest", at, Quat::identity);
    ASSERT_NE(chestObject, nullptr);
    auto* chest = chestObject->GetComponent<UI_Container>();
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->SlotCount(), 10);
    scene.StepFrames(3);

    auto* button = FindObjectOfType<MultiButtonHandle>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->Top(), nullptr);
    InputFeed::KeyDown(KeyCode::Z);
    scene.StepFrames(1);
    InputFeed::KeyUp(KeyCode::Z);
    scene.StepFrames(1);
    ASSERT_TRUE(chest->IsOpen());
    EXPECT_TRUE(chest->containerUI->activeInHierarchy());
    EXPECT_TRUE(inventory->inventory->activeSelf());
    scene.StepSeconds(1);
    EXPECT_NE(chestObject->transform()->Find("Lid")->localEulerAngles().x, 0.0f);   // the lid is up

    constexpr int kRope = 2;
    inventory->PickupItems(kRope, 6);
    int from = -1;
    for (int i = 0; i < inventory->SlotCount() && from < 0; ++i)
        if (inventory->Slots().ItemIn(i) == kRope) from = i;
    ASSERT_GE(from, 0);
    auto* chestSlot = chest->slotsGO[4]->GetComponent<UI_ContainerSlot>();
    inventory->SlotAt(from)->DragItem();
    chestSlot->SetDropID();
    inventory->SlotAt(from)->DropItem();
    EXPECT_EQ(inventory->CountItem(kRope), 0);
    ASSERT_TRUE(chest->containerSlots[4]);
    EXPECT_EQ(chest->containerSlots[4]->itemID, kRope);
    EXPECT_EQ(chest->stackSlots[4], 6);

    chestSlot->DragItem();
    inventory->SlotAt(from)->SetDropID();
    chestSlot->DropItem();
    EXPECT_EQ(inventory->Slots().ItemIn(from), kRope);
    EXPECT_EQ(inventory->Slots().CountIn(from), 6);
    EXPECT_FALSE(chest->containerSlots[4]);

    // Walking away closes the chest, its row and the inventory.
    chestObject->transform()->set_position(at + Vector3(30, 0, 0));
    scene.StepFrames(3);
    EXPECT_FALSE(chest->IsOpen());
    EXPECT_FALSE(chest->containerUI->activeSelf());
    EXPECT_FALSE(inventory->inventory->activeSelf());
    EXPECT_FALSE(inventory->selectedGO->activeSelf());
}
