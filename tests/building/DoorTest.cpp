/*
 * Teleports a character capsule into and out of a door's trigger box, then checks the leaf's yaw
 * and the door's state flags. Each test builds a fresh DoorScene, whose constructor wires the door
 * to its player and leaf, and then alternates Inside or Away with stepped frames or seconds. A
 * teleport only sets a position, so at least one frame must be stepped before the door is read.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "building/parts/DoorController.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// A door block at the origin facing +z, its doorway a trigger box, and a player capsule that
// steps in and out of it by teleporting.
struct DoorScene : SceneFixture {
    GameObject* block = Create("Door");
    GameObject* leaf = Create("Leaf", block->transform());
    GameObject* player = Create("Player");
    GameObject* crate = Create("Crate");
    DoorController* door = nullptr;

    // The trigger spans 0 to 2 in height and half a metre to each side. Both capsules get the same
    // controller, so only door->player tells them apart, and the two frames at the end run with
    // both outside the doorway.
    DoorScene() {
        auto* doorway = block->AddComponent<BoxCollider>();
        doorway->set_isTrigger(true);
        doorway->set_size({1, 2, 1});
        doorway->set_center({0, 1, 0});
        door = block->AddComponent<DoorController>();
        door->player = player;
        door->door = leaf;
        door->openTime = 2.0f;
        player->AddComponent<CharacterController>();
        crate->AddComponent<CharacterController>();
        Away(player);
        Away(crate);
        StepFrames(2);
    }
    static void Away(GameObject* go) { go->transform()->set_position({10, 1, 10}); }
    static void Inside(GameObject* go) { go->transform()->set_position({0, 1, 0}); }
    // The leaf's turn about y, in (-180, 180].
    float LeafYaw() const { return Mathf::DeltaAngle(0, leaf->transform()->eulerAngles().y); }
};

}  // namespace

// The expected sign follows the player's facing along the door's forward axis: 30 degrees still
// points forward and gives 1, 215 points backward and gives -1.
TEST(Door, SwingsAwayFromThePlayerOverEightyFrames) {
    struct Case {
        const char* what;
        float playerYaw;   // the player's facing; the door faces 0
        int direction;
    } cases[] = {
        {"walking in from the front, facing against the door's forward axis", 180, -1},
        {"walking in from the back, facing along the door's forward axis", 0, 1},
        {"walking in at a slant from the back", 30, 1},
        {"walking in at a slant from the front", 215, -1},
    };
    for (const Case& c : cases) {
        DoorScene scene;
        scene.player->transform()->set_eulerAngles({0, c.playerYaw, 0});
        DoorScene::Inside(scene.player);
        scene.StepFrames(1);
        EXPECT_TRUE(scene.door->isOpened) << c.what;
        EXPECT_EQ(scene.door->direction, c.direction) << c.what;
        // With the frame already stepped, about 40 turns of 2 degrees have run; the tolerance
        // allows one turn more or less.
        scene.StepFrames(40);
        EXPECT_NEAR(std::abs(scene.LeafYaw()), 80.0f, 2.01f) << c.what << ": half way";
        scene.StepFrames(60);
        EXPECT_NEAR(scene.LeafYaw(), 160.0f * c.direction, 0.01f) << c.what << ": 80 turns of 2 degrees, then it stops";
    }
}

TEST(Door, ShutsOpenTimeAfterThePlayerLeftAndOpensAgainOnTheNextEntry) {
    DoorScene scene;
    DoorScene::Inside(scene.player);
    scene.StepFrames(90);
    ASSERT_NEAR(scene.LeafYaw(), 160.0f, 0.01f);

    DoorScene::Away(scene.player);
    scene.StepFrames(1);
    EXPECT_TRUE(scene.door->isOnClosing);
    // The two waits straddle openTime: 1.9 s is still short of 2 s, and the further 0.2 s passes
    // it.
    scene.StepSeconds(1.9);
    EXPECT_NEAR(scene.LeafYaw(), 160.0f, 0.01f) << "still open before openTime has passed";
    scene.StepSeconds(0.2);
    EXPECT_LT(scene.LeafYaw(), 160.0f) << "turning back";
    scene.StepFrames(85);
    EXPECT_NEAR(scene.LeafYaw(), 0.0f, 0.01f);
    EXPECT_FALSE(scene.door->isOpened);
    EXPECT_FALSE(scene.door->isOnClosing);

    DoorScene::Inside(scene.player);
    scene.StepFrames(1);
    EXPECT_TRUE(scene.door->isOpened) << "a shut door opens again";
}

// Both re-entries come before the leaf is shut, one in the wait and one in the swing back.
// Standing inside afterwards does not open it either: a new entry is needed, hence the last Away
// and Inside.
TEST(Door, ComingBackWhileItClosesDoesNotInterruptTheClosing) {
    DoorScene scene;
    DoorScene::Inside(scene.player);
    scene.StepFrames(90);
    DoorScene::Away(scene.player);
    scene.StepFrames(2);
    DoorScene::Inside(scene.player);   // during the wait
    scene.StepSeconds(2.1);
    DoorScene::Away(scene.player);     // during the swing back
    scene.StepFrames(2);
    DoorScene::Inside(scene.player);
    scene.StepFrames(90);
    EXPECT_NEAR(scene.LeafYaw(), 0.0f, 0.01f) << "shut, with the player standing in the doorway";
    EXPECT_FALSE(scene.door->isOpened);

    DoorScene::Away(scene.player);
    scene.StepFrames(2);
    DoorScene::Inside(scene.player);
    scene.StepFrames(2);
    EXPECT_TRUE(scene.door->isOpened);
}

TEST(Door, OnlyThePlayerOpensItAndAPreviewDoorNeverOpens) {
    {
        DoorScene scene;
        DoorScene::Inside(scene.crate);
        scene.StepFrames(10);
        EXPECT_FALSE(scene.door->isOpened);
        EXPECT_NEAR(scene.LeafYaw(), 0.0f, 0.01f);
    }
    {
        DoorScene scene;
        // Layer 12 is the only thing that sets this door apart from the ones that open for the
        // player.
        scene.block->set_layer(12);
        DoorScene::Inside(scene.player);
        scene.StepFrames(10);
        EXPECT_FALSE(scene.door->isOpened);
        EXPECT_NEAR(scene.LeafYaw(), 0.0f, 0.01f);
    }
}
