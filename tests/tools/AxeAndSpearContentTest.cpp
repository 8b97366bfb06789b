// The axe and the spear as the game hands them out: taken in hand from the inventory in the
// ocean scene, the axe marks the raft block the player looks at from close by and its swing
// takes the block off the raft; the spear's template spares the player and the raft's blocks.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "building/JunctionManager.h"
#include "building/construction/DestructionTool.h"
#include "content/Content.h"
#include "content/building/BlockTemplates.h"
#include "content/scenes/OceanVisuals.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "equipment/EquipmentController.h"
#include "equipment/MultiButtonHandle.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"
#include "player/AttributeController.h"
#include "player/Unit.h"
#include "player/controls/FirstPersonController.h"
#include "tests/support/SceneFixture.h"
#include "tools/AxeController.h"
#include "tools/DamageDealer.h"
#include "tools/SpearController.h"

using namespace engine;

namespace {

constexpr int kAxe = 37;
constexpr int kSpear = 40;

// Returns the first slot holding the item, or -1 if none does. Empty slots give a null item and
// are passed over.
int SlotOf(const UI_Inventory& inventory, int itemId) {
    for (int i = 0; i < inventory.SlotCount(); ++i)
        if (const UI_Item* item = inventory.allSlots(i); item && item->itemID == itemId) return i;
    return -1;
}

// The scene member is built before SetUp runs, so the runtime is already reset when the content is
// registered and Ocean is loaded. The raw pointers belong to that loaded scene and are looked up
// anew for each test.
struct OceanTools : ::testing::Test {
    testing_support::SceneFixture scene;
    GameObject* plot = nullptr;
    UI_Inventory* inventory = nullptr;

    void SetUp() override {
        std::string problem;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use plot and
        // inventory without checking them again.
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        // 90 frames at the default rate let the loaded scene start up before anything is looked up
        // in it.
        scene.StepSeconds(1.5);
        plot = GameObject::Find("Plot");
        ASSERT_NE(plot, nullptr);
        inventory = FindObjectOfType<UI_Inventory>();
        ASSERT_NE(inventory, nullptr);
    }
    // The player stands on the deck at plot x `standX` and looks along +x at the top of the
    // block right of the middle one.
    void LookAtTheRightBlockFrom(float standX) {
        auto* player = FindObjectOfType<FirstPersonController>();
        ASSERT_NE(player, nullptr);
        const Vector3 stand = plot->transform()->TransformPoint({standX, 0, 0});
        // Only x and z come from the plot; the player keeps its own height, so the move doesn't
        // sink it into the deck or lift it off.
        player->transform()->set_position({stand.x, player->transform()->position().y, stand.z});
        player->transform()->set_eulerAngles({0, 90, 0});
        // The camera's position is read next, so the move and turn first get two frames to reach
        // it.
        scene.StepFrames(2);
        const Vector3 eye = Camera::main()->transform()->position();
        const Vector3 aim = plot->transform()->TransformPoint({content::kBlockSize + 0.3f, content::kRaftDeckHeight, 0});
        // The pitch is the angle whose tangent is the height difference over the level distance;
        // both points have y set to 0 so that the distance is level. Looking down is negative: an
        // eye 1.5 m above the aim and 2 m away from it gives about -36.9 degrees.
        player->rotation = -Mathf::Rad2Deg * std::atan2(eye.y - aim.y, Vec3::Distance({aim.x, 0, aim.z}, {eye.x, 0, eye.z}));
        scene.StepFrames(2);
    }
    GameObject* AimedObject() const {
        // Brings the colliders up to date with transforms moved since the last physics step, so
        // the ray meets them where they now are.
        Physics::SyncTransforms();
        Transform* eye = Camera::main()->transform();
        RaycastHit hit;
        // The mask lets the ray hit layer 0 only. Its 100 m range is far beyond the axe's reach,
        // so this tells what the player looks at, whether or not the tool would accept it.
        if (!Physics::Raycast(eye->position(), eye->forward(), hit, 100.0f, 1u << 0)) return nullptr;
        return hit.collider() ? hit.collider()->gameObject() : nullptr;
    }
};

TEST_F(OceanTools, TheAxeFromTheInventoryTakesOffTheRaftBlockAimedAtFromCloserThanThreeMetres) {
    auto* raft = plot->GetComponent<BuildingController>();
    ASSERT_NE(raft, nullptr);
    // Counted before the axe is used, as the base for the check that exactly one block goes.
    const size_t blocksBefore = raft->Blocks().size();
    ASSERT_TRUE(inventory->PickupItem(kAxe));
    scene.StepFrames(2);
    inventory->ContextMenuEquip(SlotOf(*inventory, kAxe));
    scene.StepFrames(2);

    auto* axe = FindObjectOfType<AxeController>();
    ASSERT_NE(axe, nullptr) << "equipping the item puts the axe in the hand";
    EXPECT_TRUE(axe->isEquiped());
    EXPECT_NE(axe->transform()->parent()->GetComponent<EquipmentController>(), nullptr);
    DestructionTool* tool = axe->tool.get();
    ASSERT_NE(tool, nullptr);
    auto* button = FindObjectOfType<MultiButtonHandle>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->Top(), nullptr);
    EXPECT_EQ(button->Top()->image, "item_axe");

    // The far stand comes first, so the tool has to go from no target to a marked block when the
    // player steps closer.
    LookAtTheRightBlockFrom(-content::kBlockSize);   // about 3.7 m away
    EXPECT_EQ(tool->Item(), nullptr);
    EXPECT_FALSE(button->Top()->isAbleToUse) << "out of reach, the button is greyed out";

    LookAtTheRightBlockFrom(0.0f);   // about 2.4 m away
    GameObject* aimed = AimedObject();
    ASSERT_NE(aimed, nullptr);
    ASSERT_NE(aimed->GetComponent<JunctionManager>(), nullptr) << "the aim is on a raft block";
    EXPECT_EQ(tool->Item(), aimed);
    EXPECT_TRUE(button->Top()->isAbleToUse);
    // Taken while the block still exists: the Ref turns false once the object is destroyed, which
    // the raw pointer could not show.
    Ref<GameObject> block(aimed);

    button->Handle();
    // Waits for twice the swing's length plus four frames, so the block's removal is over before
    // the checks.
    scene.StepFrames(2 * AxeController::kSwingFrames + 4);
    EXPECT_FALSE(block) << "the swing took the block off";
    EXPECT_EQ(raft->Blocks().size(), blocksBefore - 1);
    EXPECT_EQ(inventory->CountItem(kAxe), 1) << "the axe stays in the inventory";
}

TEST_F(OceanTools, TheSpearInHandSparesThePlayerAndTheRaftButListsCreatures) {
    // The damage range is read from the template and later serves as the bounds for the health the
    // creature loses.
    GameObject* spearTemplate = Prefabs::Get("Tool:Spear");
    ASSERT_NE(spearTemplate, nullptr);
    auto* templateDealer = spearTemplate->GetComponent<DamageDealer>();
    ASSERT_NE(templateDealer, nullptr);
    EXPECT_LT(templateDealer->damageMin, templateDealer->damageMax);

    ASSERT_TRUE(inventory->PickupItem(kSpear));
    scene.StepFrames(2);
    inventory->ContextMenuEquip(SlotOf(*inventory, kSpear));
    scene.StepFrames(2);
    auto* spear = FindObjectOfType<SpearController>();
    ASSERT_NE(spear, nullptr);
    EXPECT_TRUE(spear->isEquiped());
    DamageDealer* dealer = spear->dealer.get();
    ASSERT_NE(dealer, nullptr);
    // Looked up before the creature is made, and the creature gets no Unit, so it can't be
    // mistaken for the player.
    Unit* player = FindObjectOfType<Unit>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(dealer->IsIgnored(player->gameObject()));
    // The first block found under the plot stands in for the raft's blocks.
    GameObject* block = plot->GetComponentInChildren<JunctionManager>()->gameObject();
    EXPECT_TRUE(dealer->IsIgnored(block));

    // A creature 1.5 m ahead of the hand, at the height of the spear: in reach of a thrust.
    GameObject* creature = GameObject::Create("Creature");
    // The point is in the spear's own space, so it lies ahead of the spear whichever way the
    // player faces. The box reaches 0.15 m to each side of it.
    creature->transform()->set_position(spear->transform()->TransformPoint({0, 0, 1.5f}));
    creature->AddComponent<BoxCollider>()->set_size({0.3f, 0.3f, 0.3f});
    MYAttribute health;
    // The name has to match the one passed to GetAttribute below, and the starting 100 is what the
    // loss is worked out from.
    health.attributeName = "Health";
    health.value = 100.0f;
    health.isMax = true;
    creature->AddComponent<AttributeController>()->SetAttributes({health});
    // Read before the thrust and compared exactly afterwards, so any change to the player's health
    // in between fails the test.
    const float playerHealth = player->GetComponent<AttributeController>()->GetAttribute("Health")->Value();
    scene.StepFrames(2);

    FindObjectOfType<MultiButtonHandle>()->Handle();
    // Two frames are enough for the thrust to begin but not to finish, which is when the spear
    // must refuse to be put away.
    scene.StepFrames(2);
    EXPECT_FALSE(spear->isAbleToUnequip()) << "mid-thrust";
    // With the two frames above, kSteps + 4 frames have passed since the button was pressed, so
    // the thrust is over when the health is read.
    scene.StepFrames(SpearController::kSteps + 2);
    // A creature left with 88 has lost 12, which must lie within the template's range, both ends
    // included.
    const float lost = 100.0f - creature->GetComponent<AttributeController>()->GetAttribute("Health")->Value();
    EXPECT_GE(lost, templateDealer->damageMin);
    EXPECT_LE(lost, templateDealer->damageMax);
    EXPECT_EQ(player->GetComponent<AttributeController>()->GetAttribute("Health")->Value(), playerHealth);
}

}  // namespace
