// The raft's content: a block template for every building item of the catalogue, each a block
// the building tools can use, and the ocean scene's raft with what building on it needs.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "building/BlockDestroyer.h"
#include "building/BuildingController.h"
#include "building/BuildingManager.h"
#include "building/IBlock.h"
#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "building/SimpleBuildingBlock.h"
#include "building/construction/BuildingBorders.h"
#include "building/construction/ConstructionTool.h"
#include "building/construction/RenderedObject.h"
#include "building/parts/DoorController.h"
#include "building/parts/LadderController.h"
#include "content/Content.h"
#include "content/building/BlockTemplates.h"
#include "content/building/RaftPlot.h"
#include "content/items/ItemContent.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "items/UI_Item.h"
#include "player/AttributeController.h"
#include "player/controls/ControlLinks.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Checks the building content at three levels: single blocks made from their templates, rafts
// built directly by BuildRaftPlot, and the raft the Ocean scene builds for itself. RegisterAll has
// to succeed first in each scene, because Instantiate and the plot depend on the registered
// templates. The placing tests go through SnapScene: Snap poses a preview block through the
// construction tool, and a later Use links it into the plot. Links, parents and cut-off pieces are
// checked after frames have been stepped, not straight after the call that causes them.
struct RaftContent : ::testing::Test {
    testing_support::SceneFixture scene;
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
};

// Looks at the plot's direct children only and matches whole names. The base block counts as a
// foundation, so a raft of nine gives 8 "Foundation" plus 1 "BaseWoodBlock", while the ladder,
// also a child of the plot, adds nothing.
int Foundations(const Transform* plot) {
    int count = 0;
    for (int i = 0; i < plot->childCount(); ++i) {
        const std::string& name = plot->GetChild(i)->gameObject()->name();
        count += name == "Foundation" || name == "BaseWoodBlock";
    }
    return count;
}

}  // namespace

TEST_F(RaftContent, EveryBuildingItemHasABlockTemplateTheBuildingToolsCanUse) {
    int blocks = 0;
    for (const ItemDefinition& def : content::ItemDefinitions()) {
        // The catalogue holds other items too; the prefix picks out those that are built as
        // blocks.
        if (!def.prefab.starts_with("Block:")) continue;
        ++blocks;
        SCOPED_TRACE(def.prefab);
        ASSERT_TRUE(Prefabs::Has(def.prefab));
        // Made through the item's name, not its block prefab, so the path from catalogue item to
        // template is covered as well.
        GameObject* block = Instantiate("Item:" + def.name);
        ASSERT_NE(block, nullptr);
        EXPECT_NE(block->GetComponent<SimpleBuildingBlock>(), nullptr);
        EXPECT_NE(block->GetComponent<IBlock>(), nullptr);
        ASSERT_NE(block->GetComponent<UI_Item>(), nullptr);
        EXPECT_EQ(block->GetComponent<UI_Item>()->itemID, def.itemID);
        Collider* body = block->GetComponent<Collider>();
        ASSERT_NE(body, nullptr);
        // Layer 0 is what a ray with mask 1u can hit, the mask Snap casts with below; on another
        // layer such a ray would miss the block.
        EXPECT_EQ(block->layer(), 0);
        EXPECT_NE(block->GetComponent<IRenderedObject>(), nullptr);
        EXPECT_FALSE(block->GetComponentsInChildren<Renderer>().empty());
        auto* attributes = block->GetComponent<AttributeController>();
        ASSERT_NE(attributes, nullptr);
        // The attribute has to exist before its value is read, so this check stops the test where
        // the next one only reports.
        ASSERT_NE(attributes->GetAttribute("Health"), nullptr);
        EXPECT_GT(attributes->GetAttribute("Health")->Value(), 0.0f);

        auto* junctions = block->GetComponent<JunctionManager>();
        ASSERT_NE(junctions, nullptr);
        ASSERT_FALSE(junctions->Junctions().empty());
        for (const auto& j : junctions->Junctions()) {
            ASSERT_TRUE(j);
            EXPECT_EQ(j->gameObject()->layer(), Junction::kJunctionLayer);
            ASSERT_NE(j->GetComponent<Collider>(), nullptr) << "a junction links through its collider";
            EXPECT_TRUE(j->GetComponent<Collider>()->isTrigger()) << "junctions never stop the player";
            EXPECT_NE(j->transform()->parent(), nullptr);
        }
    }
    // Guards the loop itself: if the prefix matched nothing, every check above would be skipped
    // and the test would still pass.
    EXPECT_GE(blocks, 20);

    EXPECT_NE(Instantiate("Block:Door")->GetComponent<DoorController>(), nullptr);
    EXPECT_NE(Instantiate("Block:Ladder")->GetComponent<LadderController>(), nullptr);
    // The object takes its name from the block template and not from the item, with the suffix
    // Instantiate adds.
    EXPECT_EQ(Instantiate("Item:Boat")->name(), "BoatBuildingBlock(Clone)");
}

TEST(RaftPlot, IsASquareOfFoundationsHeldByItsAnchorWithinItsLimitWalls) {
    struct Case {
        // The size asked for is rounded down to a whole square: 10 gives 3 x 3 = 9, and 30 gives 5
        // x 5 = 25 because 6 x 6 = 36 would be too many.
        int asked, built;
    } cases[] = {{1, 1}, {9, 9}, {10, 9}, {30, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Each case has its own fixture, since the checks below expect exactly one building and
        // look up the walls and the destroyer by name.
        testing_support::SceneFixture fresh;
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        Transform* plot = content::BuildRaftPlot(c.asked);
        fresh.StepFrames(2);
        ASSERT_EQ(plot->gameObject()->name(), "Plot");
        EXPECT_EQ(Foundations(plot), c.built);
        int bases = 0;
        for (int i = 0; i < plot->childCount(); ++i) {
            GameObject* child = plot->GetChild(i)->gameObject();
            // This covers the ladder too, as it hangs under the plot beside the foundations.
            EXPECT_NE(child->GetComponent<IBlock>(), nullptr) << child->name() << " is a block";
            bases += child->name() == "BaseWoodBlock";
        }
        EXPECT_EQ(bases, 1);
        GameObject* base = plot->Find("BaseWoodBlock")->gameObject();
        EXPECT_TRUE(base->GetComponent<SimpleBuildingBlock>()->IsGrounded()) << "the base block stands on the anchor";

        // Every foundation is linked with each neighbour in the square.
        int links = 0;
        // Counts attached junctions, not pairs, so one link between two blocks is counted twice,
        // once from each end. Bottom junctions are left out because only sideways links are wanted
        // here.
        for (JunctionManager* m : plot->gameObject()->GetComponentsInChildren<JunctionManager>())
            for (const auto& j : m->Junctions())
                if (j && j->IsAttached() && j->Type() != EJunctionType::Bottom) ++links;
        // Rounded and not cut, so a root that comes out a hair under a whole number still gives
        // the right side.
        const int side = static_cast<int>(std::lround(std::sqrt(double(c.built))));
        const int ladderLinks = 2;   // the ladder and the foundation it hangs from
        // A square has 2 * side * (side - 1) neighbouring pairs, each counted from both ends. For
        // side 3 that is 12 pairs, 24 junctions, and 26 with the ladder; for side 1 only the
        // ladder's 2 remain.
        EXPECT_EQ(links, 4 * side * (side - 1) + ladderLinks);

        auto* manager = FindObjectOfType<BuildingManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->GetBuildings().size(), 1u);
        EXPECT_EQ(manager->GetBuildings()[0].get(), plot->GetComponent<BuildingController>());

        GameObject* borders = GameObject::Find("BuildingBorders");
        ASSERT_NE(borders, nullptr);
        for (const char* wall : {"leftSide", "rightSide", "forwardSide", "backwardSide", "upSide"}) {
            Transform* w = borders->transform()->Find(wall);
            ASSERT_NE(w, nullptr) << wall;
            // Layer 2 is outside the mask 1u that Snap casts with, so such a ray passes through
            // the walls.
            EXPECT_EQ(w->gameObject()->layer(), 2) << wall;
            EXPECT_NE(w->GetComponent<BuildStopProxi>(), nullptr) << wall;
        }
        GameObject* destroyer = GameObject::Find("BlockDestroyer");
        ASSERT_NE(destroyer, nullptr);
        EXPECT_NE(destroyer->GetComponent<BlockDestroyer>(), nullptr);
        // Compares the top of the collider's box, so the whole volume lies under height zero and
        // not just its centre.
        EXPECT_LT(destroyer->GetComponent<Collider>()->bounds().max().y, 0.0f) << "below the raft";
    }
}

// Large enough that the engine's component pool uses up chunks and gets their blocks back: under
// the address sanitizer the leak checker must not take the pool's chunks for leaks at exit.
TEST_F(RaftContent, TheOceanSceneStartsWithTheRaftSizeAskedFor) {
    // The size must be set before the scene loads, as the raft is built during loading. It is a
    // global setting, so the default is put back right after for whatever scene loads next.
    content::SetRaftBlocks(500);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    content::SetRaftBlocks(content::kDefaultRaftBlocks);
    scene.StepFrames(2);
    GameObject* plot = GameObject::Find("Plot");
    ASSERT_NE(plot, nullptr);
    // 22 x 22 = 484 is the largest square within 500; 23 x 23 would be 529.
    EXPECT_EQ(Foundations(plot->transform()), 484);
}

namespace {

// A raft of one block and the construction tool, aimed from above at `aim` on the raft.
struct SnapScene {
    testing_support::SceneFixture scene;
    Transform* plot = nullptr;
    ConstructionTool* tool = nullptr;

    // Uses EXPECT because a fatal ASSERT returns from the function, which a constructor does not
    // allow. The same holds for Snap, which returns a value.
    SnapScene() {
        std::string problem;
        EXPECT_TRUE(content::RegisterAll(problem)) << problem;
        plot = content::BuildRaftPlot(1);
        tool = scene.Create("Tool")->AddComponent<ConstructionTool>();
        scene.StepFrames(1);
    }
    // Leaves the block as a preview: the tool holds it and has posed it for this aim, but nothing
    // is linked until the caller runs Use. Each call makes a new block and gives the tool that
    // one's junctions.
    GameObject* Snap(const char* block, const Vector3& aim) {
        GameObject* go = Instantiate(block);
        tool->set_Item(go->GetComponent<JunctionManager>());
        // Brings the colliders up to date with their transforms before the ray is cast, since no
        // frame is stepped in between.
        Physics::SyncTransforms();
        Ray ray{aim + Vector3(0, 2, 0), Vec3::down};
        RaycastHit hit;
        // The ray starts 2 above the aim and is 5 long, so it reaches 3 below it. Mask 1u limits
        // it to layer 0, where the blocks are.
        EXPECT_TRUE(Physics::Raycast(ray, hit, 5.0f, 1u));
        tool->RayUpdate(ray, hit);
        return go;
    }
};

}  // namespace

TEST(RaftParts, ALadderHangsFromTheAimedEdgeIntoTheSeaAndADoorStandsOnTheFloor) {
    SnapScene s;
    const float top = content::kRaftDeckHeight;
    const float half = content::kBlockSize / 2;

    // The aim lies 0.1 inside the front edge, still on the deck, so the ray has a surface to hit
    // while being closest to that edge.
    GameObject* ladder = s.Snap("Block:Ladder", {0, top, half - 0.1f});
    Bounds reach = ladder->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(ladder->transform()->position().z, half + 0.05f, 1e-3f) << "outside the front edge";
    EXPECT_NEAR(reach.max().y, top, 0.02f) << "its top at the deck's edge";
    EXPECT_LT(reach.min().y, content::kSeaFloorTop + 0.1f) << "down to the sea floor";
    EXPECT_NEAR(ladder->transform()->position().y, top - content::kLadderReach, 1e-3f) << "its object at its foot";
    EXPECT_LT(reach.size().z, 0.2f) << "flat against the edge";
    // Already true of the preview, before Use links it.
    EXPECT_TRUE(ControlLinks::IsLadder(ladder));
    s.tool->Use();
    s.scene.StepFrames(1);
    EXPECT_EQ(ladder->transform()->parent(), s.plot) << "linked into the raft";

    // Aimed 0.1 off the middle on purpose: the expected x of 0 shows that the door is moved to a
    // snapped place and not left at the hit point. It is not placed with Use, so these checks are
    // of the preview.
    GameObject* door = s.Snap("Block:Door", {0.1f, top, 0.1f});
    EXPECT_NEAR(door->transform()->position().y, top + 1.2f, 1e-3f) << "standing on the deck";
    EXPECT_NEAR(door->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(ControlLinks::IsRaftBlock(door->GetComponent<Collider>()));
}

// Aimed at the deck near an edge, a wall (and the door's frame) stands on the deck along that edge,
// its outer face flush with the deck's side; a foundation lies level beside the edge. (The left edge
// holds the plot's ladder.)
TEST(RaftParts, StandingPiecesStandAlongTheAimedEdgeAndFoundationsLieLevelBesideIt) {
    const float top = content::kRaftDeckHeight;
    const float half = content::kBlockSize / 2;
    const float thick = 0.1f;
    struct Case {
        const char* block;
        Vector3 aim;
        Vector3 center;   // where the piece's box ends up
        int alongX;       // 1: its length runs along x, 0: along z, -1: square
    };
    // Walls are centred half their thickness inside the edge, which brings the outer face to
    // exactly half a block. Heights are centres too: 1.2 above the deck means a wall 2.4 tall
    // standing on it, 0.6 a half wall of 1.2. The foundation's centre is one whole block over, and
    // half its thickness below the deck, so the tops are level.
    const Case cases[] = {
        {"Block:Wall", {0, top, half - 0.1f}, {0, top + 1.2f, half - thick / 2}, 1},
        {"Block:Wall", {0, top, -half + 0.1f}, {0, top + 1.2f, -half + thick / 2}, 1},
        {"Block:Wall", {half - 0.1f, top, 0}, {half - thick / 2, top + 1.2f, 0}, 0},
        {"Block:HalfWall", {0, top, half - 0.1f}, {0, top + 0.6f, half - thick / 2}, 1},
        {"Block:Foundation", {half - 0.1f, top, 0}, {2 * half, top - content::kFoundationThickness / 2, 0}, -1},
    };
    for (const Case& c : cases) {
        // A new raft for each case, so a piece placed by one case cannot take the edge the next
        // one aims at.
        SnapScene s;
        GameObject* piece = s.Snap(c.block, c.aim);
        Bounds box = piece->GetComponent<Collider>()->bounds();
        EXPECT_NEAR(Vec3::Distance(box.center, c.center), 0.0f, 0.01f)
            << c.block << " aimed at " << c.aim.x << "," << c.aim.z << ": at " << box.center.x << "," << box.center.y
            << "," << box.center.z;
        // A square piece has no longer side to compare, so -1 skips the check.
        if (c.alongX >= 0) {
            EXPECT_EQ(box.size().x > box.size().z, c.alongX == 1) << c.block << " aimed at " << c.aim.x << "," << c.aim.z;
        }
        s.tool->Use();
        s.scene.StepFrames(1);
        EXPECT_EQ(piece->transform()->parent(), s.plot) << c.block << " linked into the raft";
    }
}

TEST(RaftParts, ALadderCutOffFromTheRaftFallsAndVanishesWhileTheRaftStays) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    Transform* plot = content::BuildRaftPlot(9);
    scene.StepFrames(2);
    GameObject* ladder = plot->Find("Ladder")->gameObject();
    // The reference turns false once the object is destroyed, which a plain pointer cannot show;
    // the pointer is used only while the reference still holds.
    Ref<GameObject> ladderRef = ladder;
    // The foundation the ladder hangs from: the middle of the raft's left edge.
    GameObject* holder = nullptr;
    for (int i = 0; i < plot->childCount(); ++i) {
        GameObject* b = plot->GetChild(i)->gameObject();
        Vector3 p = b->transform()->localPosition();
        // Nine blocks form a 3 x 3 square around the plot's origin, so the middle of the left edge
        // is one block to the left at z 0. Compared with a tolerance because positions are floats.
        if (b->name() == "Foundation" && std::abs(p.x + content::kBlockSize) < 1e-3f && std::abs(p.z) < 1e-3f) holder = b;
    }
    ASSERT_NE(holder, nullptr);

    FindObjectOfType<BuildingManager>()->DestructBlock(holder);
    scene.StepFrames(1);
    ASSERT_TRUE(ladderRef);
    EXPECT_NE(ladder->transform()->parent(), plot) << "cut off into a building of its own";
    scene.StepSeconds(3.1);
    EXPECT_FALSE(ladderRef) << "fallen and gone";
    EXPECT_EQ(Foundations(plot), 8);
    // Back to one building: the one the ladder was split into has gone along with it.
    EXPECT_EQ(FindObjectOfType<BuildingManager>()->GetBuildings().size(), 1u);
}

// The same in the ocean scene as the player has it, where the raft rides the swell.
TEST(RaftParts, InTheOceanSceneALadderCutOffFromTheRaftFallsAndVanishes) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    Transform* plot = GameObject::Find("Plot")->transform();
    Ref<GameObject> ladder = plot->Find("Ladder")->gameObject();
    GameObject* holder = nullptr;
    for (int i = 0; i < plot->childCount(); ++i) {
        GameObject* b = plot->GetChild(i)->gameObject();
        Vector3 p = b->transform()->localPosition();
        // Picks the block by its junctions and place, not its name; the ladder has junctions too
        // but hangs outside this spot.
        if (b->GetComponent<JunctionManager>() && std::abs(p.x + content::kBlockSize) < 1e-3f && std::abs(p.z) < 1e-3f)
            holder = b;
    }
    ASSERT_NE(holder, nullptr);
    // Checked before the cut, so that the ladder coming loose is due to the destroyed block and
    // not to a raft that was never linked.
    EXPECT_TRUE(GameObject::Find("BaseWoodBlock")->GetComponent<SimpleBuildingBlock>()->IsGrounded())
        << "the raft is linked, the base block to its anchor";
    FindObjectOfType<BuildingManager>()->DestructBlock(holder);
    scene.StepFrames(1);
    ASSERT_TRUE(ladder);
    EXPECT_NE(ladder->transform()->parent(), plot) << "cut off into a building of its own";
    scene.StepSeconds(3.1);
    EXPECT_FALSE(ladder) << "fallen and gone";
}

// A fireplace chosen with the hammer shows no flames as a preview and burns once placed, also
// when the aim hid the preview for a moment early on (the preview is switched off then).
TEST(RaftParts, AFireplaceBurnsOncePlacedAndNotAsAPreview) {
    SnapScene s;
    GameObject* fireplace = s.Snap("Block:Fireplace", {0.1f, content::kRaftDeckHeight, 0.1f});
    // Shown for 0.1 seconds, hidden for 0.3, then shown for 0.5: the hiding falls early, and
    // enough time follows for flames to appear if a preview could light them.
    s.scene.StepSeconds(0.1);
    fireplace->SetActive(false);
    s.scene.StepSeconds(0.3);
    fireplace->SetActive(true);
    s.scene.StepSeconds(0.5);
    Transform* fire = fireplace->transform()->Find("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->gameObject()->activeSelf()) << "a preview does not burn";
    s.tool->Use();
    s.scene.StepSeconds(0.5);
    EXPECT_TRUE(fire->gameObject()->activeSelf()) << "placed, it burns";
}
