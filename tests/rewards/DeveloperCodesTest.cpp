/*
 * Checks that developer codes and their entry field work only in developer mode. Codes go straight
 * to Apply, or are typed into a DeveloperCodeField through fed key presses after a frame has let
 * the field start.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "items/UI_Inventory.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "rewards/DeveloperCodes.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// Sets the process-wide flag for one scope. The destructor turns it off whatever it was before,
// even when a check ends the case early, so these scopes must not be nested.
struct DevMode {
    explicit DevMode(bool on) { Application::set_developerMode(on); }
    ~DevMode() { Application::set_developerMode(false); }
};
}  // namespace

TEST(DeveloperCodes, WithoutDevEveryCodeIsRefusedAndTheFieldIsHidden) {
    SceneFixture scene;
    DevMode off(false);
    for (const char* code : {"ITEMS", "HEAL", "SPEED 9", "SAFE", "COINS 100"})
        EXPECT_FALSE(DeveloperCodes::Apply(code, nullptr)) << code;
    GameObject* go = scene.Create("Field");
    auto* field = go->AddComponent<DeveloperCodeField>();
    scene.StepFrames(1);
    EXPECT_FALSE(go->activeSelf());
    field->Focus();
    EXPECT_FALSE(field->typing);
}

TEST(DeveloperCodes, WithDevUnknownOrMalformedCodesAreRefused) {
    SceneFixture scene;
    DevMode on(true);
    // The refusals have different causes: no code, an unknown word, a missing, negative, too large
    // or non-numeric value, and a value where none belongs. ITEMS is well formed but has no
    // inventory to act on.
    for (const char* code : {"", "FLY", "SPEED", "SPEED -3", "SPEED 500", "COINS x", "HEAL 3", "ITEMS"})
        EXPECT_FALSE(DeveloperCodes::Apply(code, nullptr)) << code;  // no player, no inventory here
}

TEST(DeveloperCodes, TheFieldTypesAndAppliesACodeOnlyWithDev) {
    SceneFixture scene;
    DevMode on(true);
    GameObject* go = scene.Create("Field");
    auto* field = go->AddComponent<DeveloperCodeField>();
    field->text = go->AddComponent<Text>();
    scene.StepFrames(1);
    EXPECT_TRUE(go->activeSelf());
    field->Focus();
    // All three presses fall into one frame, and the field must keep them in the order they were
    // fed.
    InputFeed::KeyDown(KeyCode::F);
    InputFeed::KeyDown(KeyCode::L);
    InputFeed::KeyDown(KeyCode::Y);
    scene.StepFrames(1);
    EXPECT_EQ(field->typed, "FLY");
    EXPECT_EQ(field->text->text, "> FLY_");
    EXPECT_FALSE(field->Submit());
    // A refused code is cleared as well, so the next one starts from an empty field.
    EXPECT_TRUE(field->typed.empty());
    // The keys were never released, so the shared input state is reset for the cases that follow.
    InputFeed::ResetAll();
}
