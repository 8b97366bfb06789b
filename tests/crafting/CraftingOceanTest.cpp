// Crafting as the game builds it in the ocean scene: key C opens the panel, a recipe is picked
// and crafted, and the item arrives in the inventory; placed station blocks copy their tabs and
// cook on the stepped clock.
#include <gtest/gtest.h>

#include "equipment/MultiButtonHandle.h"

#include "engine/render/Camera.h"

#include "content/Content.h"
#include "content/crafting/CraftingUi.h"
#include "crafting/ItemPreviewController.h"
#include "crafting/UI_CraftBuildingContainer.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "crafting/UI_Crafting.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Inventory.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Loads the real ocean scene for each test, then takes the inventory from it and the crafting
// component from the same object.
struct OceanCrafting : ::testing::Test {
    testing_support::SceneFixture scene;
    UI_Inventory* inventory = nullptr;
    UI_Crafting* crafting = nullptr;

    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        // Lets the new scene run for two frames before its objects are looked up.
        scene.StepFrames(2);
        inventory = FindObjectOfType<UI_Inventory>();
        ASSERT_NE(inventory, nullptr);
        crafting = inventory->GetComponent<UI_Crafting>();
        ASSERT_NE(crafting, nullptr);
    }
    // Press and release each get a frame of their own, so the game sees the key go down and come
    // up, and a second call counts as a new press.
    void Key(KeyCode key) {
        InputFeed::KeyDown(key);
        scene.StepFrames(1);
        InputFeed::KeyUp(key);
        scene.StepFrames(1);
    }
    // Looks among the entries kept for one group, so a placed station's copied entries, which
    // belong to a group of their own, are not mixed in. Returns null when the group has no such
    // recipe.
    UI_CraftItemUI* Entry(const std::string& group, int id) {
        for (const auto& entry : crafting->craftingUIs[crafting->FindGroup(group)])
            if (entry.get() && entry.get()->id == id) return entry.get();
        return nullptr;
    }
};

TEST_F(OceanCrafting, KeyCOpensThePanelAndACraftedRopeArrivesInTheInventory) {
    // The closed panel is inactive, so it is reached through its parent's transform rather than
    // searched for by name.
    GameObject* panel = GameObject::Find("Tidewell")->transform()->Find(content::kCraftingPanel)->gameObject();
    ASSERT_FALSE(panel->activeSelf());
    Key(KeyCode::C);
    ASSERT_TRUE(panel->activeSelf());
    // Searched for after the key press, when the panel is open and its objects are active.
    auto* preview = FindObjectOfType<ItemPreviewController>();
    ASSERT_NE(preview, nullptr);
    const int rope = 3, leaf = 2;
    // Exactly what one rope takes, so the count must drop to 0 once crafting starts.
    inventory->PickupItems(leaf, 2);
    UI_CraftItemUI* entry = Entry("Resources", rope);
    ASSERT_NE(entry, nullptr);
    entry->ClickHandle();
    scene.StepFrames(1);
    EXPECT_EQ(preview->Title.get()->text, "Rope");
    ASSERT_TRUE(preview->multiButton.get()->interactable);
    // Goes through the button's own click event, so the link between button and preview is tested
    // as well.
    preview->multiButton.get()->onClick.Invoke();
    scene.StepFrames(1);
    EXPECT_EQ(preview->Label(), "ADD BOOST");
    // The ingredients are taken when crafting starts, not when the rope is done.
    EXPECT_EQ(inventory->CountItem(leaf), 0);
    // Long enough for the rope to finish; the label then returns to CRAFT because nothing is left
    // in progress.
    scene.StepSeconds(6);
    EXPECT_EQ(inventory->CountItem(rope), 1);
    EXPECT_EQ(preview->Label(), "CRAFT");
    Key(KeyCode::C);
    EXPECT_FALSE(panel->activeSelf());
}

// As the player opens it: the fireplace straight ahead, the action key opens its panel.
TEST_F(OceanCrafting, TheActionKeyOpensTheBonfireAimedAt) {
    Transform* eye = Camera::main()->transform();
    // Placed 1.8 units along the line of sight and half a unit lower, so that the player is aiming
    // at the block without having to turn.
    const Vector3 at = eye->position() + eye->forward() * 1.8f - Vector3(0, 0.5f, 0);
    GameObject* fireplace = Instantiate("Block:Fireplace", at, Quat::identity);
    ASSERT_NE(fireplace, nullptr);
    scene.StepSeconds(0.5);
    auto* bonfire = fireplace->GetComponent<UI_CraftBuildingContainer>();
    ASSERT_TRUE(bonfire && bonfire->IsSetUp());
    auto* button = FindObjectOfType<MultiButtonHandle>();
    ASSERT_NE(button, nullptr);
    // The prompt has to be on the button before the key is pressed, since the key acts on what the
    // button currently offers.
    ASSERT_NE(button->Top(), nullptr) << "the open prompt is on the action button";
    EXPECT_FALSE(button->Top()->image.empty());
    InputFeed::KeyDown(KeyCode::Z);
    scene.StepFrames(1);
    InputFeed::KeyUp(KeyCode::Z);
    scene.StepFrames(1);
    EXPECT_TRUE(bonfire->IsOpen());
    // A station may close itself after opening, so it is checked again a second later.
    scene.StepSeconds(1);
    EXPECT_TRUE(bonfire->IsOpen()) << "and stays open";
    EXPECT_TRUE(bonfire->containerUI->activeInHierarchy()) << "its slots show";
}

TEST_F(OceanCrafting, PlacedStationsCopyTheirKindsTabAndTheBonfireCooksFish) {
    // Beside the player: a station farther than its open range closes itself.
    const Vector3 at = FindObjectOfType<UI_Inventory>()->player.get()->transform()->position();
    GameObject* fireplace = Instantiate("Block:Fireplace", at + Vector3(1.5f, 0, 0), Quat::identity);
    GameObject* catcher = Instantiate("Block:RainCatcher", at + Vector3(-1.5f, 0, 0), Quat::identity);
    ASSERT_NE(fireplace, nullptr);
    ASSERT_NE(catcher, nullptr);
    // The test reads the fire as child 2 further down, so this position in the block has to hold.
    EXPECT_EQ(fireplace->transform()->GetChild(2)->gameObject()->name(), "CookingIndicator");
    scene.StepSeconds(0.5);
    auto* bonfire = fireplace->GetComponent<UI_CraftBuildingContainer>();
    auto* rain = catcher->GetComponent<UI_CraftBuildingContainer>();
    ASSERT_TRUE(bonfire && bonfire->IsSetUp());
    ASSERT_TRUE(rain && rain->IsSetUp());
    // Each station works on its own copy of its kind's tab, hence the (Clone) in the name.
    EXPECT_EQ(bonfire->Info()->gameObject()->name(), "Fireplace(Clone)");
    EXPECT_EQ(rain->Info()->gameObject()->name(), "Raincoast(Clone)");
    // Reads the ids through the station's own group, so it sees the copied entries and not those
    // of the original tab.
    auto recipes = [&](UI_CraftBuildingContainer* s) {
        std::vector<int> ids;
        for (const auto& e : crafting->craftingUIs[s->Group()]) ids.push_back(e.get()->id);
        return ids;
    };
    EXPECT_NE(std::find(recipes(bonfire).begin(), recipes(bonfire).end(), FixedItemIds::CookedFood), recipes(bonfire).end());
    EXPECT_EQ(recipes(rain), std::vector<int>{FixedItemIds::Water});
    // The group must point at the fire of this very block, not at that of the template or another
    // fireplace.
    EXPECT_EQ(bonfire->Group()->fire.get(), fireplace->transform()->GetChild(2)->gameObject());
    EXPECT_FALSE(rain->Group()->fire.get());

    inventory->PickupItems(FixedItemIds::FishCatch, 1);
    // The container is opened before the preview is searched for, because the search finds active
    // objects only.
    bonfire->ToggleContainer(true, true);
    scene.StepFrames(1);
    auto* preview = FindObjectOfType<ItemPreviewController>();
    ASSERT_NE(preview, nullptr);
    // Clicks the entry in the bonfire's copied group, so the fish is cooked at this station.
    for (const auto& e : crafting->craftingUIs[bonfire->Group()])
        if (e.get()->id == FixedItemIds::CookedFood) e.get()->ClickHandle();
    scene.StepFrames(1);
    preview->MultiButtonHandle();
    scene.StepSeconds(1);
    // One second in, the fish is still cooking and the fire must be showing.
    EXPECT_TRUE(bonfire->Group()->fire.get()->activeSelf());
    scene.StepSeconds(25);
    // A finished item waits in the station's first slot instead of going to the inventory; the
    // second press on the button, now labelled GRAB, moves it over.
    EXPECT_EQ(bonfire->stackSlots[0], 1);
    EXPECT_EQ(preview->Label(), "GRAB");
    preview->MultiButtonHandle();
    EXPECT_EQ(inventory->CountItem(FixedItemIds::CookedFood), 1);
    EXPECT_FALSE(bonfire->Group()->fire.get()->activeSelf());
}

}  // namespace

namespace {

// Ending the scene while a station cooks and a tab crafts: the refunds and the station's
// farewell run while the scene goes and touch nothing already gone.
TEST_F(OceanCrafting, EndingTheSceneMidCraftIsSafe) {
    const Vector3 at = inventory->player.get()->transform()->position();
    GameObject* fireplace = Instantiate("Block:Fireplace", at + Vector3(1.5f, 0, 0), Quat::identity);
    scene.StepSeconds(0.5);
    auto* bonfire = fireplace->GetComponent<UI_CraftBuildingContainer>();
    ASSERT_TRUE(bonfire->IsSetUp());
    inventory->PickupItems(FixedItemIds::FishCatch, 1);
    inventory->PickupItems(2, 2);
    // Both crafts are queued directly, without opening a panel; the info object passed in decides
    // whether the station or the first tab does the work.
    ASSERT_TRUE(crafting->AddItemToQueue(FixedItemIds::CookedFood, bonfire->Info()));
    ASSERT_TRUE(crafting->AddItemToQueue(3, crafting->queues[0].CraftingInfo()));
    scene.StepSeconds(1);
    // Loading the same scene again tears down the old one while both crafts are under way.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    // Runs the new scene for a second, so that anything still tied to the old one has time to show
    // itself.
    scene.StepSeconds(1);
    EXPECT_NE(FindObjectOfType<UI_Crafting>(), nullptr);
}

}  // namespace
