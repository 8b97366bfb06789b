// The player's equipment: one tool at a time, busy tools refusing to be put away, the action
// button's press reaching the tool only while its request is on top.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "tests/support/SceneFixture.h"
#include "tests/equipment/TestTool.h"
#include "equipment/EquipmentController.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

namespace {

// A scene with the shared action button and a player who carries the controller. The members are
// plain pointers to components of scene objects, to be used while the scene exists.
struct EquipmentScene : testing_support::SceneFixture {
    EquipmentScene() {
        // These two are static and outlive a scene, so a test that has used up the first equip
        // would otherwise affect the next one.
        EquipmentController::isFirstEquiped = true;
        EquipmentController::onFirstEquip = nullptr;
        GameObject* b = Create("ActionButton");
        // The object is switched on again only when the image, the button and the handle are all
        // on it, so the handle does not start up beside missing parts.
        b->SetActive(false);
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        button = b->AddComponent<MultiButtonHandle>();
        b->SetActive(true);
        player = Create("Player");
        player->AddComponent<AudioSource>();
        controller = player->AddComponent<EquipmentController>();
    }
    // The hook may hold a lambda that refers to a test's local variables, so it must not survive
    // the test.
    ~EquipmentScene() { EquipmentController::onFirstEquip = nullptr; }
    // The tool's name doubles as its button image, which lets the tests tell from the top
    // request's image which tool it belongs to.
    TestTool* Tool(const char* name, EPriority priority = EPriority::Secondary) {
        auto* tool = Create(name)->AddComponent<TestTool>();
        tool->priority = priority;
        tool->buttonImage = name;
        return tool;
    }
    MultiButtonHandle* button = nullptr;
    GameObject* player = nullptr;
    EquipmentController* controller = nullptr;
};

// A requester standing for the inventory's prompt on a bunch in view.
class Prompt : public Component {
public:
    void Ask(EPriority priority) {
        // Kept in a member because the message carries its address; a local would be gone once
        // this call returns.
        request = UpdateImageRequest("prompt", priority, nullptr);
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &request);
    }
    UpdateImageRequest request;
};

}  // namespace

TEST(Equipment, EquippingHoldsTheToolOnThePlayerAndPutsItsRequestOnTheButton) {
    EquipmentScene scene;
    TestTool* axe = scene.Tool("axe", EPriority::Legendary);
    // With no tool held before, the result is 0. A refusal gives -1, and replacing a tool gives
    // the slot of the old one.
    EXPECT_EQ(scene.controller->Equip(axe, 4), 0);
    EXPECT_TRUE(scene.controller->IsEquiped());
    EXPECT_TRUE(axe->equipped);
    EXPECT_EQ(axe->transform()->parent(), scene.player->transform());
    EXPECT_EQ(axe->transform()->localPosition(), Vector3(0, 0, 0));
    ASSERT_NE(scene.button->Top(), nullptr);
    EXPECT_EQ(scene.button->Top()->image, "axe");
    EXPECT_EQ(scene.button->Top()->priority, EPriority::Legendary);
    // The controller is the sender, not the tool, so the button's request belongs to the
    // controller whatever tool is held.
    EXPECT_EQ(scene.button->Top()->sender.get(), scene.controller);
}

TEST(Equipment, EquippingASecondToolPutsTheFirstAwayAndReportsItsSlot) {
    EquipmentScene scene;
    TestTool* axe = scene.Tool("axe");
    TestTool* spear = scene.Tool("spear");
    scene.controller->Equip(axe, 4);
    // Returns 4, the slot the axe was equipped from, so the caller learns which slot was freed.
    // The 7 comes back from the later Unequip in the same way.
    EXPECT_EQ(scene.controller->Equip(spear, 7), 4);
    EXPECT_FALSE(axe->equipped);
    EXPECT_TRUE(axe->gameObject()->isBeingDestroyed());
    // The axe's request left together with the axe; otherwise the stack would hold two.
    EXPECT_EQ(scene.button->stack.size(), 1u);
    EXPECT_EQ(scene.button->Top()->image, "spear");
    EXPECT_EQ(scene.controller->Unequip(), 7);
    EXPECT_TRUE(scene.button->stack.empty());
    EXPECT_FALSE(scene.controller->IsEquiped());
}

TEST(Equipment, ABusyToolRefusesToBePutAwayUnlessForced) {
    EquipmentScene scene;
    TestTool* hook = scene.Tool("hook");
    TestTool* spear = scene.Tool("spear");
    scene.controller->Equip(hook, 2);
    hook->busy = true;
    // A refused swap changes nothing: the hook stays equipped, the spear is not taken, and the
    // slot stays 2 and not 3.
    EXPECT_EQ(scene.controller->Equip(spear, 3), -1);
    EXPECT_EQ(scene.controller->Unequip(), -1);
    EXPECT_TRUE(hook->equipped);
    EXPECT_FALSE(spear->equipped);
    EXPECT_EQ(scene.controller->slotId, 2);

    // The hook is still busy here. The forced way skips that question and also clears the request
    // from the button.
    scene.controller->ForceUnequip();
    EXPECT_FALSE(scene.controller->IsEquiped());
    EXPECT_TRUE(scene.button->stack.empty());
}

// Calls without a tool are harmless no-ops. Equipping null gives the same -1 as a refusal and
// leaves the controller empty.
TEST(Equipment, NothingHeldMeansNothingToPutAwayOrUse) {
    EquipmentScene scene;
    EXPECT_EQ(scene.controller->Unequip(), -1);
    scene.controller->ForceUnequip();
    scene.controller->UseEquiped();
    EXPECT_EQ(scene.controller->Equip(nullptr, 1), -1);
    EXPECT_FALSE(scene.controller->IsEquiped());
}

TEST(Equipment, APressReachesTheToolOnlyWhileItsRequestIsOnTop) {
    EquipmentScene scene;
    TestTool* axe = scene.Tool("axe", EPriority::Legendary);
    scene.controller->Equip(axe, 1);
    scene.button->Handle();
    EXPECT_EQ(axe->interactions, 1);

    auto* prompt = scene.Create("Bunch prompt")->AddComponent<Prompt>();
    // Ultimate ranks above the axe's Legendary, so the prompt takes the top place while the axe's
    // request waits below it.
    prompt->Ask(EPriority::Ultimate);
    scene.button->Handle();
    // Still 1 from the first press: the second one was for the prompt, and the axe did not react
    // to it.
    EXPECT_EQ(axe->interactions, 1);
    EXPECT_EQ(scene.button->Top()->image, "prompt");
}

// Three ways to use a tool, each tried with the tool able and unable. The flag has to stop all of
// them, not just the pointer click.
TEST(Equipment, AToolThatCannotBeUsedNowIsUsedByNoPressNorKey) {
    enum class How { Click, KeyZ, KeyF };
    struct Case {
        How how;
        bool able;
        int interactions;
    };
    const Case cases[] = {
        {How::Click, true, 1}, {How::KeyZ, true, 1}, {How::KeyF, true, 1},
        {How::Click, false, 0}, {How::KeyZ, false, 0}, {How::KeyF, false, 0},
    };
    for (const Case& c : cases) {
        EquipmentScene scene;
        TestTool* rod = scene.Tool("rod");
        scene.controller->Equip(rod, 1);
        // Sent in the tool's name with the flag as the value. The frame stepped afterwards lets
        // the button's interactable state follow it.
        Post(rod, GameEvents::TOOL_ABLE_USE, c.able);
        scene.StepFrames(1);
        EXPECT_EQ(scene.button->button->interactable, c.able);
        if (c.how == How::Click) {
            // Calls the listeners directly, without a pointer event, so an unable tool is not
            // protected by the button ignoring the pointer.
            scene.button->button->onClick.Invoke();
        } else {
            const KeyCode key = c.how == How::KeyZ ? KeyCode::Z : KeyCode::F;
            // The key has to be down while a frame runs to be noticed, and it is let go afterwards
            // so that it does not stay held.
            InputFeed::KeyDown(key);
            scene.StepFrames(1);
            InputFeed::KeyUp(key);
        }
        EXPECT_EQ(rod->interactions, c.interactions) << static_cast<int>(c.how) << " able " << c.able;
    }
}

// Unlike a press of the button, F goes to the held tool without asking which request is on top.
// The count of 1 also shows that the earlier F, pressed with empty hands, was not saved up for the
// spear.
TEST(Equipment, KeyFUsesTheToolEvenWhenAnotherRequestIsOnTopAndNothingWithoutATool) {
    EquipmentScene scene;
    InputFeed::KeyDown(KeyCode::F);
    scene.StepFrames(1);   // nothing held: nothing happens
    InputFeed::KeyUp(KeyCode::F);
    TestTool* spear = scene.Tool("spear");
    scene.controller->Equip(spear, 2);
    auto* prompt = scene.Create("Bunch prompt")->AddComponent<Prompt>();
    prompt->Ask(EPriority::Ultimate);
    InputFeed::KeyDown(KeyCode::F);
    scene.StepFrames(1);
    InputFeed::KeyUp(KeyCode::F);
    EXPECT_EQ(spear->interactions, 1);
    EXPECT_EQ(scene.button->Top()->image, "prompt");
}

TEST(Equipment, APriorityChangeOfTheToolResortsTheButton) {
    EquipmentScene scene;
    TestTool* hammer = scene.Tool("hammer", EPriority::Secondary);
    scene.controller->Equip(hammer, 1);
    auto* prompt = scene.Create("Container prompt")->AddComponent<Prompt>();
    // Primary ranks above Secondary, so the prompt covers the hammer until the hammer's priority
    // rises.
    prompt->Ask(EPriority::Primary);
    EXPECT_EQ(scene.button->Top()->image, "prompt");

    hammer->priority = EPriority::Legendary;   // the construction tool got a block
    // The message carries no value, so the new priority must already be on the tool when it is
    // posted; the controller takes it from there.
    Post(hammer, GameEvents::QUIPMENTTOOL_PRIORITYCHANGE);
    EXPECT_EQ(scene.button->Top()->image, "hammer");
    EXPECT_EQ(scene.controller->priorBackup, EPriority::Legendary);
    // Still two requests: the hammer's own one was moved up, not added a second time.
    EXPECT_EQ(scene.button->stack.size(), 2u);
}

TEST(Equipment, TheToolSoundPlaysAfterItsDelay) {
    EquipmentScene scene;
    TestTool* axe = scene.Tool("axe");
    axe->clip = AudioClip::Create("swing", std::vector<float>(4410, 0.1f));
    // The sound is put off by half a second. It is pending under the name Play right after the use
    // and is no longer pending after 0.6 seconds.
    axe->playDelay = 0.5f;
    scene.controller->Equip(axe, 1);
    scene.controller->UseEquiped();
    EXPECT_TRUE(scene.controller->IsInvoking("Play"));
    scene.StepSeconds(0.6);
    EXPECT_FALSE(scene.controller->IsInvoking("Play"));
    EXPECT_EQ(axe->interactions, 1);
}

TEST(Equipment, TheFirstEquipMayPassATutorialTaskOnce) {
    EquipmentScene scene;
    int passes = 0;
    // The comma expression counts the call and then returns true, which reports the task as passed
    // and uses up the first equip.
    EquipmentController::onFirstEquip = [&](IEquipmentItem*) { return ++passes, true; };
    TestTool* spear = scene.Tool("spear");
    scene.controller->Equip(spear, 1);
    // Empties the hands, so the second Equip starts from the same state as the first and only the
    // static flag differs.
    scene.controller->Unequip();
    scene.controller->Equip(scene.Tool("spear again"), 1);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(EquipmentController::isFirstEquiped);
}
