// Swimming, the climb-out prompt on the action button, leaving the water every other way,
// ladders, and the footsteps that follow the ground underfoot.
#include <algorithm>
#include <set>

#include "tests/player/ControlsWorld.h"

using namespace controls_test;

namespace {

// The deck stands 1.3 above the sea floor. Feet rest kSkin above a top, so a swimmer starts at
// -1.02 and ends at 0.28 once on the raft.
constexpr float kFloor = -1.1f;   // the sea floor's top, as in the ocean scene
constexpr float kDeck = 0.2f;     // the raft's deck

// Asks the action button for something of its own every frame, at a given priority.
class OtherRequester : public Component {
public:
    EPriority priority = EPriority::Primary;
    UpdateImageRequest request;
    // The event carries a pointer to the member, not to a local, so the request stays valid after
    // Update returns for as long as this component lives.
    void Update() override {
        request = UpdateImageRequest("other", priority, nullptr);
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &request);
    }
};

// The sea floor, and a raft block whose near side stands at x = 0.5, the swimmer in front of it
// facing it.
struct SeaWorld : ControlsWorld {
    // Yaw 90 turns the player from +z to +x, towards the raft's near side. The default swimmer's
    // centre is 0.5 short of it; a negative swimmerX moves the player further away.
    SeaWorld(float swimmerX = 0.0f) {
        SeaFloor(kFloor);
        raft = RaftBlock("Raft block", {0.5f, -0.1f, -3}, {3.5f, kDeck, 3});
        Player({swimmerX, kFloor + kSkin, 0}, 90);
    }
    GameObject* raft = nullptr;
};

// A set of addresses drops order and duplicates: a controller holding the swim clip twice gives
// one element. The pointers own nothing and compare by identity, so two equal-sounding clips would
// still differ.
std::set<const AudioClip*> Clips(const FirstPersonController* c) {
    std::set<const AudioClip*> out;
    for (const auto& clip : c->m_FootstepSounds) out.insert(clip.get());
    return out;
}

}  // namespace

TEST(ControlsSwimming, TouchingTheSeaFloorSwimsAndPostsItOnce) {
    SeaWorld world(-3.0f);
    world.scene.StepFrames(kSecond);
    EXPECT_TRUE(world.controls->IsSwim());
    EXPECT_EQ(world.controls->groundt, GroundType::Water);
    EXPECT_EQ(Clips(world.controls), (std::set<const AudioClip*>{world.controls->swim.get()}));
    // Sixty frames in the water leave a single entry, so the event marks the change of state and
    // is not repeated each frame.
    EXPECT_EQ(world.listener->heard, std::vector<bool>{true});
}

TEST(ControlsSwimming, FacingARaftBlockPutsTheClimbPromptAboveEveryOtherRequestAndPressingClimbsOut) {
    SeaWorld world;
    MultiButtonHandle* button = world.ActionButton();
    auto* other = world.scene.Create("Hook")->AddComponent<OtherRequester>();
    other->priority = EPriority::Primary;
    // Half a second is 30 frames, enough for the player to touch the floor and for both components
    // to have posted their requests.
    world.scene.StepFrames(kSecond / 2);

    ASSERT_TRUE(world.controls->IsSwim());
    const UpdateImageRequest* top = button->Top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->sender.get(), world.controls);
    EXPECT_EQ(top->priority, EPriority::Ultimate);
    EXPECT_EQ(top->image, content::kClimbPromptSprite);
    EXPECT_EQ(world.controls->plot.get(), world.raft->GetComponent<Collider>());

    // Holding towards the raft and pressing the button: a jump, and swimming is over.
    world.Hold({0, 1});
    // No frame is stepped between the press and the checks below, so ending the swim, setting the
    // jump, posting the event and withdrawing the prompt must all happen inside this call.
    button->Handle();
    EXPECT_FALSE(world.controls->IsSwim());
    EXPECT_TRUE(world.controls->m_Jump);
    EXPECT_EQ(world.listener->heard, (std::vector<bool>{true, false}));
    ASSERT_NE(button->Top(), nullptr);
    EXPECT_EQ(button->Top()->sender.get(), other) << "the prompt is off the button";

    // Height alone would already hold in mid-jump, so the grounded flag is needed to tell a
    // landing from flying over the deck.
    ASSERT_TRUE(world.StepUntil([&] { return world.Feet() > kDeck && world.controls->m_PreviouslyGrounded; }, 3 * kSecond))
        << "lands on the raft";
    // The joystick is released before settling; otherwise the player would go on walking across
    // the block while the height is measured.
    world.Hold({0, 0});
    world.scene.StepFrames(kSecond / 2);
    EXPECT_NEAR(world.Feet(), kDeck + kSkin, 0.03f);
    EXPECT_EQ(world.controls->groundt, GroundType::Plot);
    EXPECT_FALSE(world.controls->IsSwim());
    // Still the same two entries: landing on the deck must not report the end of the swim a second
    // time.
    EXPECT_EQ(world.listener->heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(button->RequestOf(world.controls), nullptr);
}

TEST(ControlsSwimming, NoPromptFarFromTheRaftOrForAPressOfSomeoneElsesRequest) {
    SeaWorld world(-1.5f);   // two metres short of the raft
    MultiButtonHandle* button = world.ActionButton();
    auto* other = world.scene.Create("Hook")->AddComponent<OtherRequester>();
    world.scene.StepFrames(kSecond / 2);
    ASSERT_TRUE(world.controls->IsSwim());
    // Asking for the controls' own request, rather than for the top one, shows that none was
    // posted at all, not merely that it was outranked.
    EXPECT_EQ(button->RequestOf(world.controls), nullptr);

    button->Handle();   // the hook's request is on top: the controls do nothing
    EXPECT_TRUE(world.controls->IsSwim());
    EXPECT_FALSE(world.controls->m_Jump);
    (void)other;
}

TEST(ControlsSwimming, SwimmingEndsHoweverThePlayerLeavesTheWater) {
    // One way out of the water. The builder is a plain function pointer, so its lambda cannot
    // capture anything and gets the world as its argument; the expected top is where the feet
    // should rest, less kSkin.
    struct Way {
        const char* what;
        void (*build)(ControlsWorld&);
        float expectedGroundTop;
        GroundType expectedGround;
    };
    const Way ways[] = {
        {"walking up onto a shore",
         [](ControlsWorld& w) {
             // A step 0.25 high, one metre ahead of the player. Its top is at -0.85, so the feet
             // should settle near -0.77.
             w.Ground("Shore step", {1, kFloor, -3}, {9, kFloor + 0.25f, 3}, GroundType::Ground);
         },
         kFloor + 0.25f, GroundType::Ground},
        {"climbing a ladder onto the raft",
         [](ControlsWorld& w) {
             // The near side is at 1.1, flush with the back of the ladder's box, which spans x
             // from 1.0 to 1.1.
             w.RaftBlock("Raft block", {1.1f, -0.1f, -3}, {4.1f, kDeck, 3});
             // The ladder's object stands at its foot; its rungs reach just under the deck.
             GameObject* ladder = w.scene.Create("Ladder");
             ControlsWorld::MakeLadder(ladder);
             ladder->transform()->set_position({1.05f, kFloor - 0.15f, 0});
             auto* box = ladder->AddComponent<BoxCollider>();
             // The object stands at y -1.25, so a box 1.3 high centred 0.65 above it reaches from
             // -1.25 to 0.05, which is 0.15 below the deck.
             box->set_center({0, 0.65f, 0});
             box->set_size({0.1f, 1.3f, 0.8f});
         },
         kDeck, GroundType::Plot},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way gets a fresh world, so the listener's record starts empty and no ground is left
        // over from the way before.
        ControlsWorld world;
        world.SeaFloor(kFloor);
        way.build(world);
        world.Player({0, kFloor + kSkin, 0}, 90);
        MultiButtonHandle* button = world.ActionButton();
        world.scene.StepFrames(kSecond / 2);
        ASSERT_TRUE(world.controls->IsSwim());

        world.Hold({0, 1});
        bool out = world.StepUntil([&] { return !world.controls->IsSwim(); }, 4 * kSecond);
        // Released before the result is asserted and before the extra second, so the player comes
        // to rest near the exit instead of walking on past it.
        world.Hold({0, 0});
        ASSERT_TRUE(out);
        world.scene.StepFrames(kSecond);
        EXPECT_FALSE(world.controls->IsSwim());
        EXPECT_FALSE(world.controls->IsClimb);
        EXPECT_NEAR(world.Feet(), way.expectedGroundTop + kSkin, 0.03f);
        EXPECT_EQ(world.controls->groundt, way.expectedGround);
        EXPECT_EQ(world.listener->heard, (std::vector<bool>{true, false})) << "told once each way";
        EXPECT_EQ(button->RequestOf(world.controls), nullptr);
    }
}

// The ladder's box spans y from 0 to 2 and its near face is at x = 0.95, so the player walks into
// it from the origin well within a second.
TEST(ControlsSwimming, ALadderIsClimbedWithTheJoysticksForwardAxisAndLetGoThreeMetresFromItsFoot) {
    ControlsWorld world;
    world.Ground("Floor", {-20, -1, -20}, {20, 0, 20}, GroundType::Ground);
    GameObject* ladder = world.scene.Create("Ladder");
    ControlsWorld::MakeLadder(ladder);
    ladder->transform()->set_position({1.0f, 0, 0});
    auto* box = ladder->AddComponent<BoxCollider>();
    box->set_center({0, 1.0f, 0});
    box->set_size({0.1f, 2.0f, 0.8f});
    FirstPersonController* controls = world.Player({0, kSkin, 0}, 90);
    world.scene.StepFrames(10);

    world.Hold({0, 1});
    ASSERT_TRUE(world.StepUntil([&] { return controls->IsClimb; }, kSecond));
    EXPECT_EQ(controls->m_GravityMultiplier, 2.0f);
    // Gravity is still 2 on the frame that IsClimb turns true. It is read again some frames later,
    // because the climb takes it away only after that frame.
    world.scene.StepFrames(3);
    EXPECT_EQ(controls->m_GravityMultiplier, 0.0f) << "no gravity on the ladder";
    // The player faces +x and holds forward, yet the movement is purely upward: the forward axis
    // is turned into height while climbing.
    EXPECT_GT(controls->m_MoveDir.y, 0.0f);
    EXPECT_EQ(controls->m_MoveDir.x, 0.0f);

    float lastDistance = 0;
    ASSERT_TRUE(world.StepUntil([&] {
        // Captured by reference and rewritten each frame, so after the loop it holds the distance
        // on the very frame the ladder was let go. It runs from the player's centre to the ladder
        // object's position, not to its box.
        lastDistance = Vec3::Distance(world.Position(), ladder->transform()->position());
        return !controls->IsClimb;
    }, 3 * kSecond));
    EXPECT_GT(lastDistance, FirstPersonController::LadderReleaseDistance);
    EXPECT_LT(lastDistance, FirstPersonController::LadderReleaseDistance + 0.5f);
    world.Hold({0, 0});
}

// Both tops are at 0 and meet at x = 0, so the walk from -2 to beyond 2 changes the kind of ground
// without any step or drop.
TEST(ControlsFootsteps, WalkingFromTheRaftOntoGrassSwitchesThePairOnceAndStandingStillChangesNothing) {
    ControlsWorld world;
    world.Ground("Deck", {-4, -1, -3}, {0, 0, 3}, GroundType::Plot);
    world.Ground("Lawn", {0, -1, -3}, {6, 0, 3}, GroundType::Grass);
    FirstPersonController* controls = world.Player({-2, kSkin, 0}, 90);
    // Taken by address before any step, so later checks compare against the controller's own
    // clips.
    const auto raftPair = std::set<const AudioClip*>{controls->RaftLeft.get(), controls->RaftRight.get()};
    world.scene.StepFrames(kSecond);
    EXPECT_EQ(controls->groundt, GroundType::Plot);
    EXPECT_EQ(Clips(controls), raftPair);

    world.Hold({0, 1});
    ASSERT_TRUE(world.StepUntil([&] { return world.Position().x > 2; }, 3 * kSecond));
    world.Hold({0, 0});
    EXPECT_EQ(controls->groundt, GroundType::Grass);
    EXPECT_EQ(Clips(controls), (std::set<const AudioClip*>{controls->GrassLeft.get(), controls->GrassRight.get()}));

    // Only a change of ground chooses a pair: on the same grass nothing is chosen again.
    controls->ChangeSteps(controls->RaftLeft, controls->RaftRight);
    world.scene.StepFrames(kSecond);
    // The raft pair put in by hand survives a full second on grass, which would fail if the pair
    // were chosen every frame.
    EXPECT_EQ(Clips(controls), raftPair);
    EXPECT_EQ(controls->groundt, GroundType::Grass);
}

TEST(ControlsFootsteps, StepEventsChooseAPairWithoutChangingTheGroundKind) {
    ControlsWorld world;
    world.Ground("Deck", {-4, -1, -3}, {4, 0, 3}, GroundType::Plot);
    FirstPersonController* c = world.Player({0, kSkin, 0});
    world.scene.StepFrames(2);
    struct Case {
        std::string_view event;
        // Compared as a vector, so order and repeats count: water needs the swim clip in both
        // places.
        std::vector<engine::AudioClipPtr> pair;
    };
    const Case cases[] = {
        {GameEvents::STEP_GRASS, {c->GrassLeft, c->GrassRight}},
        {GameEvents::STEP_GROUND, {c->GroundLeft, c->GroundRight}},
        {GameEvents::STEP_WATER, {c->swim, c->swim}},
        {GameEvents::STEP_PLOT, {c->RaftLeft, c->RaftRight}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.event));
        // The pair is checked without stepping a frame, so the handler has to run during the post.
        // A null sender must be accepted.
        Post(nullptr, k.event);
        EXPECT_EQ(c->m_FootstepSounds, k.pair);
        // The player stands on the deck throughout, so the kind stays Plot even while the grass or
        // water pair is in use.
        EXPECT_EQ(c->groundt, GroundType::Plot);
    }
}
