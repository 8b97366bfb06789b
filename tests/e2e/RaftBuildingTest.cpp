// One block placed on the ocean scene's raft the way a player places it: the hammer and a
// foundation in the inventory, the foundation's item action, the preview snapping where the
// player looks, the action button's swing, and the new block linked into the raft.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "building/construction/HammerController.h"
#include "engine/input/Input.h"
#include "items/BaseContainer.h"
#include "items/UI_Container.h"
#include "engine/ui/Image.h"
#include "building/construction/PreviewController.h"
#include "content/Content.h"
#include "content/building/BlockTemplates.h"
#include "content/scenes/OceanVisuals.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"
#include "player/controls/ControlLinks.h"
#include "player/controls/FirstPersonController.h"
#include "tests/support/SceneFixture.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

namespace {

constexpr int kHammer = FixedItemIds::Hammer;
constexpr int kFoundation = FixedItemIds::Foundation;
constexpr int kDoor = 31;   // the catalogue's door

int SlotOf(const UI_Inventory& inventory, int itemId) {
    for (int i = 0; i < inventory.SlotCount(); ++i)
        if (const UI_Item* item = inventory.allSlots(i); item && item->itemID == itemId) return i;
    return -1;
}

// On the deck, looking down at the top of the right-hand column near its outer edge.
void LookAtTheRightEdge(testing_support::SceneFixture& scene, GameObject* plot) {
    auto* player = FindObjectOfType<FirstPersonController>();
    ASSERT_NE(player, nullptr);
    Vector3 stand = plot->transform()->TransformPoint({0.9f, 0, 0});
    player->transform()->set_position({stand.x, player->transform()->position().y, stand.z});
    player->transform()->set_eulerAngles({0, 90, 0});
    scene.StepFrames(2);
    const Vector3 eye = Camera::main()->transform()->position();
    const Vector3 aim = plot->transform()->TransformPoint({2.05f, content::kRaftDeckHeight, 0});
    player->rotation = -Mathf::Rad2Deg * std::atan2(eye.y - aim.y, Vec3::Distance({aim.x, 0, aim.z}, {eye.x, 0, eye.z}));
    scene.StepFrames(2);
}

// What the window does when the player picks a slot in the open inventory and presses the panel's
// use button (EQUIP, BUILD, ...).
void PressUseButtonFor(UI_Inventory& inventory, int itemId) {
    UI_Slot* slot = inventory.SlotAt(SlotOf(inventory, itemId));
    ASSERT_NE(slot, nullptr);
    slot->OnSlotClick();
    GameObject* use = inventory.ecButton.get();
    ASSERT_NE(use, nullptr);
    ASSERT_TRUE(use->activeSelf());
    use->GetComponent<Button>()->onClick.Invoke();
}

}  // namespace

TEST(RaftBuilding, AFoundationIsPlacedAtTheAimedEdgeThroughTheItemActionAndTheHammerSwing) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepSeconds(1.5);

    GameObject* plot = GameObject::Find("Plot");
    ASSERT_NE(plot, nullptr);
    auto* raft = plot->GetComponent<BuildingController>();
    ASSERT_NE(raft, nullptr);
    const size_t blocksBefore = raft->Blocks().size();
    auto* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->PickupItem(kHammer));
    ASSERT_TRUE(inventory->PickupItem(kFoundation));
    scene.StepFrames(2);

    LookAtTheRightEdge(scene, plot);

    inventory->ContextMenuEquip(SlotOf(*inventory, kFoundation));
    scene.StepFrames(3);
    auto* hammer = FindObjectOfType<HammerController>();
    ASSERT_NE(hammer, nullptr) << "the block's action takes the hammer in hand";
    ConstructionTool* tool = hammer->tool.get();
    ASSERT_NE(tool, nullptr);
    JunctionManager* preview = tool->Item();
    ASSERT_NE(preview, nullptr) << "the fresh foundation is the tool's preview";
    const Vector3 cell{2 * content::kBlockSize, content::kRaftDeckHeight - content::kFoundationThickness / 2, 0};
    // The raft rides the waves; the preview keeps its place on the raft between snaps.
    EXPECT_LT(Vec3::Distance(plot->transform()->InverseTransformPoint(preview->transform()->position()), cell), 1e-3f)
        << "snapped beside the aimed edge";
    EXPECT_TRUE(hammer->IsAbleToUse()) << "nothing stands in the way";

    FindObjectOfType<MultiButtonHandle>()->Handle();
    scene.StepFrames(2 * HammerController::kSwingFrames + 4);

    EXPECT_EQ(tool->Item(), nullptr) << "the tool gave the block up";
    GameObject* placed = preview->gameObject();
    EXPECT_EQ(placed->transform()->parent(), plot->transform()) << "the new block joined the raft";
    EXPECT_EQ(raft->Blocks().size(), blocksBefore + 1);
    EXPECT_LT(Vec3::Distance(placed->transform()->localPosition(), cell), 1e-3f);
    EXPECT_EQ(placed->layer(), 0) << "no longer a preview";
    int linked = 0;
    for (const auto& j : preview->Junctions())
        if (j && j->IsAttached()) ++linked;
    EXPECT_EQ(linked, 1) << "linked to the block it was placed against";
    EXPECT_TRUE(ControlLinks::IsRaftBlock(placed->GetComponent<Collider>())) << "the player can climb onto it";
    EXPECT_EQ(inventory->CountItem(kFoundation), 0) << "the item was used";
    EXPECT_EQ(inventory->CountItem(kHammer), 1);
}

// A door snapped beside the aimed edge stands across the deck, reaching down past the kill zone
// that waits a metre under the raft for fallen blocks: the preview must stay the hammer's.
TEST(RaftBuilding, ADoorChosenWithTheBuildButtonStaysTheHammersPreviewAtTheAimedEdge) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepSeconds(1.5);
    auto* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->PickupItem(kHammer));
    ASSERT_TRUE(inventory->PickupItem(kDoor));
    scene.StepFrames(2);
    GameObject* plot = GameObject::Find("Plot");
    ASSERT_NE(plot, nullptr);
    LookAtTheRightEdge(scene, plot);

    PressUseButtonFor(*inventory, kHammer);
    scene.StepFrames(3);
    auto* hammer = FindObjectOfType<HammerController>();
    ASSERT_NE(hammer, nullptr);
    ASSERT_TRUE(hammer->isEquiped());

    PressUseButtonFor(*inventory, kDoor);
    scene.StepSeconds(1);
    ConstructionTool* tool = hammer->tool.get();
    ASSERT_NE(tool, nullptr);
    JunctionManager* preview = tool->Item();
    ASSERT_NE(preview, nullptr) << "the hammer's tool holds the fresh door";
    EXPECT_EQ(preview->GetComponent<UI_Item>()->itemID, kDoor);
    auto* shown = FindObjectOfType<PreviewController>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->previewObject.get(), preview->gameObject()) << "the preview shows what the tool holds";
    EXPECT_TRUE(preview->gameObject()->activeSelf()) << "aimed at the raft, so in sight";
    EXPECT_EQ(inventory->CountItem(kDoor), 0) << "the item became the preview";
}

// The bonfire as a player gets it going: chosen with BUILD, placed with the hammer's swing, the
// hammer put away, the fireplace aimed at and opened with the action key; its panel stays open.
TEST(RaftBuilding, APlacedBonfireOpensWithTheActionKeyAndStaysOpen) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepSeconds(1.5);
    auto* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);
    constexpr int kFireplace = 12;
    ASSERT_TRUE(inventory->PickupItem(kHammer));
    ASSERT_TRUE(inventory->PickupItem(kFireplace));
    scene.StepFrames(2);
    GameObject* plot = GameObject::Find("Plot");
    ASSERT_NE(plot, nullptr);
    LookAtTheRightEdge(scene, plot);
    PressUseButtonFor(*inventory, kHammer);
    scene.StepFrames(3);
    PressUseButtonFor(*inventory, kFireplace);
    scene.StepFrames(3);
    // The aim slips off the raft for a moment: the preview hides and shows again.
    if (auto* tool = FindObjectOfType<ConstructionTool>(); tool && tool->Item()) {
        tool->Item()->gameObject()->SetActive(false);
        scene.StepFrames(1);
    }
    scene.StepSeconds(1);
    auto* hammer = FindObjectOfType<HammerController>();
    ASSERT_TRUE(hammer && hammer->tool.get() && hammer->tool->Item());
    GameObject* fireplace = hammer->tool->Item()->gameObject();
    ASSERT_TRUE(hammer->IsAbleToUse());
    FindObjectOfType<MultiButtonHandle>()->Handle();
    scene.StepSeconds(1);
    ASSERT_EQ(fireplace->transform()->parent(), plot->transform()) << "placed on the raft";
    PressUseButtonFor(*inventory, kHammer);   // UNEQUIP
    scene.StepFrames(3);
    HammerController* held = FindObjectOfType<HammerController>();
    ASSERT_TRUE(!held || !held->isEquiped()) << "the hammer is put away";
    // Look at the fireplace's middle.
    {
        auto* player = FindObjectOfType<FirstPersonController>();
        const Vector3 eye = Camera::main()->transform()->position();
        const Vector3 aim = fireplace->GetComponent<Collider>()->bounds().center;
        player->transform()->set_eulerAngles({0, Mathf::Rad2Deg * std::atan2(aim.x - eye.x, aim.z - eye.z), 0});
        player->rotation = -Mathf::Rad2Deg * std::atan2(eye.y - aim.y, Vec3::Distance({aim.x, 0, aim.z}, {eye.x, 0, eye.z}));
        scene.StepFrames(3);
    }

    auto* button = FindObjectOfType<MultiButtonHandle>();
    ASSERT_NE(button->Top(), nullptr) << "the open prompt is on the action button";
    InputFeed::KeyDown(KeyCode::Z);
    scene.StepFrames(1);
    InputFeed::KeyUp(KeyCode::Z);
    scene.StepSeconds(1);
    auto* station = fireplace->GetComponent<BaseContainer>();
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->IsOpen());
    // Its slots show in the crafting panel, drawn empty; the chests' column stays shut.
    EXPECT_FALSE(inventory->selectedGO->activeSelf());
    auto* own = fireplace->GetComponent<UI_Container>();
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(own->slotsGO.empty());
    Image* icon = own->slotsGO[0]->transform()->Find("Image")->gameObject()->GetComponent<Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, "inv/empty");
}
