// The hook: its arc, the sea stopping it, the catch on the way back (and none in flight), the
// delivery into the inventory and what is flung off when it is full, the reel and the dock by
// horizontal distance, the return started by the height rule, and the location rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "items/ItemCatalogue.h"
#include "persistence/FileManager.h"
#include "persistence/PlayerLocation.h"
#include "tests/tools/HookRodWorld.h"
#include "tools/CatchUpResourses.h"
#include "tools/HoockController.h"

using engine::Vector3;
using hookrod_test::HookRodWorld;

namespace {

constexpr int kHook = FixedItemIds::RespawnItem;
constexpr int kPlank = 0, kPlastic = 1, kLeaf = 2;

class HookScene : public ::testing::Test {
protected:
    HookRodWorld world;
    HoockController* hook = nullptr;

    void TakeHook() {
        hook = dynamic_cast<HoockController*>(world.Equip(kHook));
        ASSERT_NE(hook, nullptr);
        world.Step(1);
    }
    bool InHand() const { return hook->transform()->parent() == world.hand->transform(); }
    // Steps until the hook is back in the hand (at most `seconds`); false when it never came.
    bool StepUntilDocked(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Step(1);
            if (InHand() && !hook->isBack) return true;
        }
        return false;
    }
};

TEST(HookArc, FortyFiveDegreesOverTenMetresLeavesAtSevenAndSevenAndLandsAfterOnePointFourThree) {
    const HoockArc arc = HoockArc::For(10.0f, 45.0f, 9.8f);
    EXPECT_NEAR(arc.Vx, 7.0f, 0.01f);
    EXPECT_NEAR(arc.Vy, 7.0f, 0.01f);
    EXPECT_NEAR(arc.T, 1.43f, 0.005f);
    EXPECT_EQ(HoockArc::For(0.0f, 45.0f, 9.8f).T, 0.0f);
}

TEST_F(HookScene, AThrowFromTenMetresOutComesDownAtTheTargetPointAfterItsFlightTime) {
    // The hand ten metres short of (x, 0, 15), at the sea's height: the arc ends at that point.
    world.hand->transform()->set_position({0.3f, 0, 5});
    TakeHook();
    hook->Interact();
    EXPECT_TRUE(hook->isThrow);
    EXPECT_FALSE(hook->isAbleToUnequip());
    world.StepSeconds(0.7);
    EXPECT_GT(hook->transform()->position().y, 2.0f);   // up in the arc
    world.StepSeconds(1.43 - 0.7);
    const Vector3 p = hook->transform()->position();
    EXPECT_NEAR(p.z, 15.0f, 0.3f);
    EXPECT_NEAR(p.y, 0.0f, 0.3f);
    EXPECT_NEAR(p.x, 0.3f, 0.3f);
}

TEST_F(HookScene, TheSeaStopsTheFlightAndTheHookComesBackToTheHand) {
    world.Sea();
    TakeHook();
    world.equipment->UseEquiped();
    world.StepSeconds(2.5);
    EXPECT_TRUE(hook->isBack);
    EXPECT_FALSE(hook->isThrow);
    EXPECT_FALSE(hook->isAbleToUnequip());
    EXPECT_NEAR(hook->transform()->position().y, 0.0f, 0.2f);   // hangs at the sea's height
    ASSERT_TRUE(StepUntilDocked(6));
    EXPECT_FALSE(hook->isWater);
    EXPECT_FALSE(hook->isThrow);
    EXPECT_TRUE(hook->isAbleToUnequip());
    world.Step(1);
    EXPECT_TRUE(hook->IsAbleToUse());
}

TEST(HookReturn, ThePullBackReelsBelowOnePointNineAndDocksBelowOnePointSevenWhateverTheHeight) {
    for (float playerHeight : {1.0f, 6.0f}) {
        SCOPED_TRACE(playerHeight);
        HookRodWorld world;
        world.Sea();
        auto* hook = dynamic_cast<HoockController*>(world.Equip(kHook));
        ASSERT_NE(hook, nullptr);
        world.player->transform()->set_position({0, playerHeight, 0});
        world.hand->transform()->set_position(HookRodWorld::kHand);
        world.Step(1);
        hook->Interact();
        auto* reel = hook->GetComponent<engine::AudioSource>();
        ASSERT_NE(reel, nullptr);
        // The hook closes in by 0.1 m a frame: the reel starts in the first frame below 1.9, and
        // the last distance seen before the dock is the last one not below 1.7.
        float reelAt = -1, lastBeforeDock = -1, last = 0;
        for (int i = 0; i < 60 * 15; ++i) {
            world.Step(1);
            if (!hook->isBack && !hook->isThrow && hook->transform()->parent() == world.hand->transform()) {
                lastBeforeDock = last;
                break;
            }
            if (hook->isBack) last = world.Horizontal(hook->transform()->position());
            if (reelAt < 0 && reel->isPlaying()) reelAt = last;
        }
        EXPECT_LT(reelAt, 1.9f);
        EXPECT_GT(reelAt, 1.75f);
        EXPECT_GE(lastBeforeDock, 1.7f);
        EXPECT_LT(lastBeforeDock, 1.85f);
    }
}

TEST_F(HookScene, OnlyAResourceTouchedOnTheWayBackIsCaughtAndItLandsInTheInventory) {
    world.Sea();
    TakeHook();
    hook->Interact();
    world.StepSeconds(0.8);   // high in the arc
    ASSERT_TRUE(hook->isThrow);
    engine::GameObject* passed = world.Bunch(hook->transform()->position(), kPlank, 3);
    engine::Ref<engine::GameObject> onTheWayBack(world.Bunch({0.2f, 0, 8}, kPlastic, 2));
    world.StepSeconds(0.2);
    EXPECT_FALSE(passed->GetComponent<CatchUpResourses>()->isAutoMove);
    ASSERT_TRUE(StepUntilDocked(8));
    EXPECT_EQ(world.inventory->CountItem(kPlastic), 2);
    EXPECT_EQ(world.inventory->CountItem(kPlank), 0);
    world.Step(1);
    EXPECT_FALSE(onTheWayBack);   // taken whole, removed
    EXPECT_TRUE(hook->ListLoot.empty());
    EXPECT_EQ(passed->transform()->parent(), nullptr);
}

TEST_F(HookScene, WithRoomForOnlyTheFirstBunchTheSecondIsFlungOffAndRemovedAfterFiveSeconds) {
    world.Sea();
    TakeHook();
    // Every slot full but one.
    while (world.inventory->PickupItem(kLeaf)) {
    }
    world.inventory->DecreaseItem(kLeaf, 64);
    ASSERT_FALSE(world.inventory->IsInventoryFull());
    hook->Interact();
    engine::Ref<engine::GameObject> first(world.Bunch({0.2f, 0, 9}, kPlank, 1));
    engine::GameObject* second = world.Bunch({0.1f, 0, 6}, kPlastic, 1);
    engine::Ref<engine::GameObject> secondRef(second);
    ASSERT_TRUE(StepUntilDocked(8));
    world.Step(1);
    EXPECT_EQ(world.inventory->CountItem(kPlank), 1);
    EXPECT_EQ(world.inventory->CountItem(kPlastic), 0);
    EXPECT_FALSE(first);
    ASSERT_TRUE(secondRef);
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_FALSE(second->GetComponent<CatchUpResourses>()->isAutoMove);
    auto* body = second->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_GT(body->velocity().y, 2.0f);   // flung up and away
    world.StepSeconds(4.8);
    EXPECT_TRUE(secondRef);
    world.StepSeconds(0.3);
    EXPECT_FALSE(secondRef);
}

TEST_F(HookScene, AReturnStartedByTheHeightRuleEndsTheFlightSoTheHookCanBeThrownAndPutAwayAgain) {
    // No sea: the hook falls past its landing point until it is below -1 and is pulled back.
    TakeHook();
    hook->Interact();
    ASSERT_TRUE(StepUntilDocked(14));
    EXPECT_FALSE(hook->isThrow);
    EXPECT_TRUE(hook->isAbleToUnequip());
    const Vector3 docked = hook->transform()->localPosition();
    world.StepSeconds(3);   // a flight left running would carry the hook off again
    EXPECT_TRUE(engine::Vec3::Equal(hook->transform()->localPosition(), docked));
    EXPECT_TRUE(hook->IsAbleToUse());
    EXPECT_TRUE(world.equipment->request.isAbleToUse);

    // The rod may take its place in the hand.
    IEquipmentItem* rod = world.Equip(FixedItemIds::FishingRod);
    EXPECT_NE(rod, nullptr);
    EXPECT_NE(rod, static_cast<IEquipmentItem*>(hook));
}

TEST_F(HookScene, DuringAnIslandVisitTheButtonStaysGreyAndTheLocationIsReadOnce) {
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.location = 3;
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    PlayerLocation::Forget();
    TakeHook();
    world.Step(30);
    EXPECT_FALSE(hook->IsAbleToUse());
    EXPECT_FALSE(world.equipment->request.isAbleToUse);
    EXPECT_EQ(PlayerLocation::RecordReads(), 1);

    // Back on the raft: the hook follows the change without reading the record again.
    PlayerLocation::Set(PlayerLocation::Raft);
    world.Step(1);
    EXPECT_TRUE(hook->IsAbleToUse());
    EXPECT_TRUE(world.equipment->request.isAbleToUse);
    PlayerLocation::Set(5);
    world.Step(1);
    EXPECT_FALSE(hook->IsAbleToUse());
    EXPECT_EQ(PlayerLocation::RecordReads(), 1);
}

}  // namespace
