// How scenes are found by name and by build index.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

TEST(SceneLookup, ANameInAnotherCaseLoadsTheSceneItSpellsUnlessOneHasThatNameExactly) {
    SceneFixture scene;
    SceneManager::Register("IntroScene", 0, [] { GameObject::Create("IntroThing"); });
    // Two names that differ in case alone can both be registered. Their order decides the
    // fallback: "MENU" matches neither exactly and gets "Menu", the first registered, so swapping
    // these lines would break that case.
    SceneManager::Register("Menu", 5, [] { GameObject::Create("UpperMenu"); });
    SceneManager::Register("menu", 6, [] { GameObject::Create("LowerMenu"); });
    struct Case {
        const char* asked;
        const char* loaded;   // the scene's own name, as it reads once active
    };
    const Case cases[] = {
        {"introscene", "IntroScene"},
        {"INTROSCENE", "IntroScene"},
        {"IntroScene", "IntroScene"},
        {"menu", "menu"},
        {"Menu", "Menu"},
        {"MENU", "Menu"},   // no exact match: the first registered spelling wins
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SceneManager::Has(c.asked)) << c.asked;
        // LoadSceneNow makes the scene active before it returns, so the name can be read without
        // stepping a frame. The next test calls LoadScene and steps one frame first.
        ASSERT_TRUE(SceneManager::LoadSceneNow(c.asked)) << c.asked;
        EXPECT_EQ(SceneManager::activeSceneName(), c.loaded) << c.asked;
    }
    // Letter case is the sole difference forgiven: an added space or a missing last letter finds
    // nothing.
    EXPECT_FALSE(SceneManager::LoadScene("intro scene"));
    EXPECT_FALSE(SceneManager::Has("introscen"));
    SceneManager::ClearRegistrations();
}

TEST(SceneLookup, AnAliasedBuildIndexLoadsItsTargetUnderTheTargetsOwnNameAndIndex) {
    SceneFixture scene;
    SceneManager::Register("Ocean", 4, [] { GameObject::Create("Sea"); });
    SceneManager::Register("Other", 3, [] { GameObject::Create("OtherThing"); });
    SceneManager::RegisterBuildIndexAlias(1, "Ocean");
    SceneManager::RegisterBuildIndexAlias(3, "Ocean");   // a scene that holds the index itself wins
    // No scene is registered as "Nowhere", and the failure shows when LoadScene(7) returns false.
    SceneManager::RegisterBuildIndexAlias(7, "Nowhere");

    ASSERT_TRUE(SceneManager::LoadScene(1));
    scene.StepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Ocean");
    // The index read back is Ocean's own 4, not the 1 that was asked for.
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 4);
    EXPECT_NE(GameObject::Find("Sea"), nullptr);

    ASSERT_TRUE(SceneManager::LoadScene(3));
    scene.StepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
    EXPECT_FALSE(SceneManager::LoadScene(7));
    SceneManager::ClearRegistrations();
}
