/*
 * Describes each kind of raft block as data and turns a description into a game object on demand.
 * Blocks() builds the list once through Definitions(), and RegisterBlockTemplates() registers one
 * builder per entry. When a builder runs, it takes the entry's merged mesh from MeshOf() and
 * assembles the object in BuildBlock(). The builders refer to entries of that static list, so the
 * list has to stay unchanged after it is made. Parts, collider and junctions of an entry share one
 * local space, and nothing checks them against each other, so change them together.
 */
#include "content/building/BlockTemplates.h"

#include <functional>
#include <map>
#include <memory>

#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "building/SimpleBuildingBlock.h"
#include "building/parts/DoorController.h"
#include "building/parts/LadderController.h"
#include "content/building/BlockMeshes.h"
#include "content/building/BlockLooks.h"
#include "content/containers/StorageChest.h"
#include "content/crafting/CraftingStations.h"
#include "content/ocean/FireplaceFire.h"
#include "content/player/AttributeAssets.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "items/UI_Item.h"
#include "player/AttributeController.h"
#include "player/controls/GroundProxy.h"

using namespace engine;

namespace content {

namespace {

constexpr float H = kBlockSize / 2;   // half a block
constexpr float kWallHeight = 2.4f;
constexpr float kWallThickness = 0.1f;

// Each colour here has alpha 1. Code that darkens one by scaling it also scales the alpha, and
// adds the lost amount back.
const Vector4 kPlank{0.55f, 0.37f, 0.20f, 1};
const Vector4 kPlankLight{0.66f, 0.48f, 0.28f, 1};
const Vector4 kPlankDark{0.40f, 0.26f, 0.13f, 1};
const Vector4 kLog{0.36f, 0.24f, 0.14f, 1};
const Vector4 kStone{0.52f, 0.52f, 0.50f, 1};
const Vector4 kMetal{0.35f, 0.37f, 0.40f, 1};
const Vector4 kCloth{0.92f, 0.90f, 0.84f, 1};
const Vector4 kFlame{1.0f, 0.55f, 0.10f, 1};
const Vector4 kFlameCore{1.0f, 0.85f, 0.30f, 1};
const Vector4 kWater{0.35f, 0.60f, 0.85f, 1};
const Vector4 kBlanket{0.30f, 0.45f, 0.70f, 1};
const Vector4 kPalm{0.35f, 0.55f, 0.25f, 1};

// The position is in the block's local space. With a yaw of 0 the junction's axes stay aligned
// with the block's.
struct JunctionDef {
    EJunctionType type;
    Vector3 position;
    float yaw = 0;   // degrees about the block's up axis: a junction's normal follows its own axes
};

// Entries are written as positional lists, so the order of the fields matters: a new field belongs
// at the end with a default, or the existing lists would fill the wrong members.
struct BlockDef {
    // Also the key of the mesh cache, so it must be unique: two entries with one item would share
    // whichever mesh was made first.
    std::string item;         // the catalogue's template suffix: "Foundation" for "Block:Foundation"
    std::string objectName;   // the object's name
    Vector3 colliderCenter;
    Vector3 colliderSize;
    std::vector<BoxPart> parts;
    std::vector<JunctionDef> junctions;
    bool triggerCollider = false;
    // Runs in BuildBlock() before the preview look is chosen, so that renderers it adds are
    // counted. It stays null for plain blocks.
    std::function<void(GameObject*)> extra = nullptr;   // what makes the block more than a shape
};

// The six faces of a box of `size` centred at `center`.
std::vector<JunctionDef> SixFaces(Vector3 center, Vector3 size) {
    // Half the size leads from the centre to a face: for the roof's slab of 1.5 by 0.1 by 1.5, Up
    // sits 0.05 above the centre and Right 0.75 along x.
    Vector3 h = size * 0.5f;
    return {{EJunctionType::Up, center + Vector3(0, h.y, 0)},      {EJunctionType::Bottom, center - Vector3(0, h.y, 0)},
            {EJunctionType::Left, center - Vector3(h.x, 0, 0)},    {EJunctionType::Right, center + Vector3(h.x, 0, 0)},
            {EJunctionType::Upfront, center + Vector3(0, 0, h.z)}, {EJunctionType::Backfront, center - Vector3(0, 0, h.z)}};
}

// A deck (foundation, floor) offers its top in the middle and its four sides at the top edges,
// so that a neighbouring deck lies level with it and aiming at the deck near its edge offers that
// edge rather than the middle.
std::vector<JunctionDef> DeckFaces(Vector3 size) {
    // For the foundation h is (0.75, 0.15, 0.75), so Right lies at (0.75, 0.15, 0), on the rim of
    // the top and not at half height.
    Vector3 h = size * 0.5f;
    return {{EJunctionType::Up, {0, h.y, 0}},        {EJunctionType::Bottom, {0, -h.y, 0}},
            {EJunctionType::Left, {-h.x, h.y, 0}},   {EJunctionType::Right, {h.x, h.y, 0}},
            {EJunctionType::Upfront, {0, h.y, h.z}}, {EJunctionType::Backfront, {0, h.y, -h.z}}};
}

// Standing pieces (walls, half walls, the door's frame) stand on a deck's middle through their
// Bottom and carry more above through their Up. For a deck's four edges they have a foot on
// each bottom edge whose normal leaves the wall's face: a block is turned so that its selected
// junction faces the aimed one, so each edge type finds a foot of the opposite type facing out
// of a face, and the wall ends up standing along that edge, on the deck, its outer face flush
// with the deck's side.
std::vector<JunctionDef> Standing(Vector3 size) {
    // For a full wall h is (0.75, 1.2, 0.05). Upfront and Right share the point (0, -1.2, -0.05),
    // and Backfront and Left share the one at z 0.05; the members of a pair differ only in type
    // and in the yaw of -90.
    Vector3 h = size * 0.5f;
    return {{EJunctionType::Bottom, {0, -h.y, 0}},          {EJunctionType::Up, {0, h.y, 0}},
            {EJunctionType::Upfront, {0, -h.y, -h.z}},      {EJunctionType::Backfront, {0, -h.y, h.z}},
            {EJunctionType::Left, {0, -h.y, h.z}, -90.0f},  {EJunctionType::Right, {0, -h.y, -h.z}, -90.0f}};
}

// Things that stand on a floor connect only below, at their origin.
std::vector<JunctionDef> OnFloor() { return {{EJunctionType::Bottom, {0, 0, 0}}}; }

std::vector<BoxPart> DeckParts(float thickness, const Vector4& plank, bool beams) {
    std::vector<BoxPart> parts;
    const int planks = 5;
    const float width = kBlockSize / planks;
    const float top = beams ? thickness * 0.4f : thickness;
    for (int i = 0; i < planks; ++i) {
        // Scaling by 0.92 would leave alpha at 0.92, so 0.08 is added back. The conditional yields
        // a temporary, which the reference keeps alive until the end of the pass.
        const Vector4& c = i % 2 ? plank : plank * 0.92f + Vector4(0, 0, 0, 0.08f);
        // A plank is 0.02 narrower than its slot of 0.3, which leaves a seam between neighbours.
        // The first is centred at -0.75 + 0.15 = -0.6.
        parts.push_back({{-H + width * (i + 0.5f), thickness / 2 - top / 2, 0}, {width - 0.02f, top, kBlockSize - 0.01f}, c});
    }
    if (beams)
        for (float z : {-H + 0.12f, 0.0f, H - 0.12f})
            parts.push_back({{0, -thickness / 2 + (thickness - top) / 2, z}, {kBlockSize - 0.01f, thickness - top, 0.2f}, kLog});
    return parts;
}

// The boards are centred on the origin and reach half the height up and down, which matches the
// collider and the junctions that Standing() gives for the same height.
std::vector<BoxPart> WallParts(float height) {
    std::vector<BoxPart> parts;
    const int boards = 6;
    const float width = kBlockSize / boards;
    for (int i = 0; i < boards; ++i)
        parts.push_back({{-H + width * (i + 0.5f), 0, 0}, {width - 0.015f, height, kWallThickness}, i % 2 ? kPlank : kPlankLight});
    // The two battens lie against the -z face: centred at z -0.075 and 0.05 deep, they span -0.1
    // to -0.05, where the boards begin. They are look only, since the collider ends at -0.05.
    for (float y : {-height * 0.3f, height * 0.3f})
        parts.push_back({{0, y, -kWallThickness * 0.75f}, {kBlockSize - 0.05f, 0.12f, 0.05f}, kPlankDark});
    return parts;
}

// Two origins are in use. Decks, walls, the pillar, the stairs, the roof and the door are laid out
// around their middle. The ladder and the pieces using OnFloor() have their origin at the foot,
// and for the OnFloor() pieces the collider's centre is therefore half its height.
std::vector<BlockDef> Definitions() {
    std::vector<BlockDef> defs;
    // One size vector feeds both the collider and the junctions, so the offered edges stay on the
    // collider's rim when the size changes.
    const Vector3 foundation{kBlockSize, kFoundationThickness, kBlockSize};
    defs.push_back({"Foundation", "Foundation", {0, 0, 0}, foundation, DeckParts(kFoundationThickness, kPlank, true),
                    DeckFaces(foundation)});
    const Vector3 floor{kBlockSize, 0.1f, kBlockSize};
    defs.push_back({"Floor", "Floor", {0, 0, 0}, floor, DeckParts(0.1f, kPlankLight, false), DeckFaces(floor)});

    const Vector3 wall{kBlockSize, kWallHeight, kWallThickness};
    defs.push_back({"Wall", "Wall", {0, 0, 0}, wall, WallParts(kWallHeight), Standing(wall)});
    const Vector3 half{kBlockSize, kWallHeight / 2, kWallThickness};
    defs.push_back({"HalfWall", "HalfWall", {0, 0, 0}, half, WallParts(kWallHeight / 2), Standing(half)});
    const Vector3 pillar{0.22f, kWallHeight, 0.22f};
    // The junctions are written out because a pillar has no feet for a deck's edges: it joins only
    // below and above. The cap's top is at 1.15 + 0.05 = 1.2, level with Up.
    defs.push_back({"Pillar", "Pillar", {0, 0, 0}, pillar,
                    {{{0, 0, 0}, pillar, kLog}, {{0, kWallHeight / 2 - 0.05f, 0}, {0.3f, 0.1f, 0.3f}, kPlankDark}},
                    {{EJunctionType::Bottom, {0, -kWallHeight / 2, 0}}, {EJunctionType::Up, {0, kWallHeight / 2, 0}}}});

    {
        // Four steps climbing towards +z, on the floor they stand on.
        std::vector<BoxPart> steps;
        // Four rises of 0.3 make 1.2, and subtracting 0.6 centres them on the origin: the steps
        // lie at y -0.45, -0.15, 0.15 and 0.45, each 0.375 further along z.
        const int count = 4;
        const float rise = 0.3f, run = kBlockSize / count;
        for (int i = 0; i < count; ++i)
            steps.push_back({{0, rise * (i + 0.5f) - 0.6f, -H + run * (i + 0.5f)}, {kBlockSize - 0.1f, rise * 0.9f, run - 0.02f},
                             i % 2 ? kPlank : kPlankLight});
        // The side boards follow the slope of the steps: a climb of 1.2 over a run of 1.5 is an
        // angle of about 38.7 degrees, and the minus sign raises the +z end.
        for (float x : {-H + 0.05f, H - 0.05f})
            steps.push_back({{x, 0, 0}, {0.08f, 1.2f, kBlockSize}, kPlankDark, {-38.7f, 0, 0}});
        defs.push_back({"Stairs", "Stairs", {0, 0, 0}, {kBlockSize, 1.2f, kBlockSize}, steps,
                        {{EJunctionType::Bottom, {0, -0.6f, 0}}, {EJunctionType::Up, {0, 0.6f, 0}}}});
    }
    {
        // A gable of two thatched slopes meeting above the middle.
        std::vector<BoxPart> roof;
        // Each side is centred 0.375 from the middle and turned by 30 degrees with the opposite
        // sign, so that its outer end is the lower one. The dark layer is the underside of the
        // thatch.
        for (float side : {-1.0f, 1.0f}) {
            roof.push_back({{side * H / 2, 0.05f, 0}, {H * 1.2f, 0.08f, kBlockSize + 0.1f}, kPalm, {0, 0, -side * 30.0f}});
            roof.push_back({{side * H / 2, 0.0f, 0}, {H * 1.2f, 0.06f, kBlockSize}, kPlankDark, {0, 0, -side * 30.0f}});
        }
        roof.push_back({{0, 0.45f, 0}, {0.1f, 0.1f, kBlockSize + 0.1f}, kLog});
        // Collider and junctions belong to a flat slab 0.1 thick, so the slopes are look only and
        // neighbours connect as if the roof were level.
        const Vector3 box{kBlockSize, 0.1f, kBlockSize};
        defs.push_back({"Roof", "Roof", {0, 0, 0}, box, roof, SixFaces({0, 0, 0}, box)});
    }
    {
        // The frame is the block; the leaf turns about its hinge at the left post.
        std::vector<BoxPart> frame = {{{-0.6f, 0, 0}, {0.3f, kWallHeight, kWallThickness}, kPlank},
                                      {{0.6f, 0, 0}, {0.3f, kWallHeight, kWallThickness}, kPlank},
                                      {{0, kWallHeight / 2 - 0.15f, 0}, {0.9f, 0.3f, kWallThickness}, kPlankDark}};
        // The box covers the opening: the posts leave 0.9 between them and the lintel ends at y
        // 0.9, so the gap runs from -1.2 to 0.9, with its middle at -0.15. It is a trigger and
        // reaches 0.7 to each side of the frame. The junctions are a full wall's, so a door fits
        // where a wall does.
        BlockDef door{"Door", "Door", {0, -0.15f, 0}, {0.9f, kWallHeight - 0.3f, 1.4f}, frame, Standing(wall), true};
        door.extra = [](GameObject* go) {
            GameObject* hinge = GameObject::Create("Leaf", go->transform());
            // The hinge sits on the left post's inner edge and the board is moved back by the same
            // 0.45, so the closed leaf fills the opening while turning the hinge swings it about
            // that edge.
            hinge->transform()->set_localPosition({-0.45f, -0.15f, 0});
            GameObject* board = GameObject::Create("Board", hinge->transform());
            board->transform()->set_localPosition({0.45f, 0, 0});
            // The leaf needs a mesh and renderer of its own because parts merged into the frame
            // could not move. This mesh bypasses MeshOf(), so each run of the builder merges it
            // anew.
            board->AddComponent<MeshFilter>()->sharedMesh = MergeBoxes("Door Leaf", {{{0, 0, 0}, {0.88f, 2.08f, 0.06f}, kPlankLight},
                                                                                     {{0, 0.6f, -0.04f}, {0.8f, 0.1f, 0.03f}, kPlankDark},
                                                                                     {{0, -0.6f, -0.04f}, {0.8f, 0.1f, 0.03f}, kPlankDark},
                                                                                     {{0.35f, 0, -0.06f}, {0.06f, 0.06f, 0.06f}, kMetal}});
            board->AddComponent<MeshRenderer>()->set_sharedMaterial(BlockMaterial());
            auto* controller = go->AddComponent<DoorController>();
            controller->door = hinge;
            controller->openTime = 3.0f;
        };
        defs.push_back(door);
    }
    {
        // A ladder hanging from a floor's edge into the sea: its one junction sits at its top, facing
        // the floor it hangs from, and its object stands at its foot, which is where the player's
        // controls measure the climb from. It stops short of the sea floor so that placing it
        // meets nothing.
        const float reach = kLadderReach;
        std::vector<BoxPart> ladder;
        for (float z : {-0.36f, 0.36f}) ladder.push_back({{0, (reach + 0.6f) / 2, z}, {0.07f, reach + 0.6f, 0.07f}, kLog});
        // The rungs start at 0.25 and go up by 0.3 while below 1.95, which gives six, the last at
        // 1.75. The rails run to 2.05, so they stand 0.6 above the junction.
        for (float y = 0.25f; y < reach + 0.5f; y += 0.3f) ladder.push_back({{0, y, 0}, {0.05f, 0.05f, 0.72f}, kPlank});
        // The collider spans y 0.1 to 1.45: it ends level with the junction and leaves 0.1 free at
        // the foot.
        BlockDef def{"Ladder", "Ladder", {0, reach / 2 + 0.05f, 0}, {0.1f, reach - 0.1f, 0.8f}, ladder,
                     {{EJunctionType::Left, {-0.05f, reach, 0}}}};
        def.extra = [](GameObject* go) { go->AddComponent<LadderController>(); };
        defs.push_back(def);
    }

    // The legs end at 0.72, where the underside of the top begins, and the top ends at 0.78, the
    // collider's height. Keep these in step when resizing.
    defs.push_back({"Table", "Table", {0, 0.39f, 0}, {1.0f, 0.78f, 0.7f},
                    {{{0, 0.75f, 0}, {1.0f, 0.06f, 0.7f}, kPlankLight},
                     {{-0.42f, 0.36f, -0.27f}, {0.07f, 0.72f, 0.07f}, kPlankDark},
                     {{0.42f, 0.36f, -0.27f}, {0.07f, 0.72f, 0.07f}, kPlankDark},
                     {{-0.42f, 0.36f, 0.27f}, {0.07f, 0.72f, 0.07f}, kPlankDark},
                     {{0.42f, 0.36f, 0.27f}, {0.07f, 0.72f, 0.07f}, kPlankDark}},
                    OnFloor()});
    defs.push_back({"Chair", "Chair", {0, 0.45f, 0}, {0.45f, 0.9f, 0.45f},
                    {{{0, 0.45f, 0}, {0.45f, 0.05f, 0.45f}, kPlankLight},
                     {{0, 0.7f, -0.2f}, {0.45f, 0.45f, 0.05f}, kPlank},
                     {{-0.19f, 0.22f, -0.19f}, {0.05f, 0.45f, 0.05f}, kPlankDark},
                     {{0.19f, 0.22f, -0.19f}, {0.05f, 0.45f, 0.05f}, kPlankDark},
                     {{-0.19f, 0.22f, 0.19f}, {0.05f, 0.45f, 0.05f}, kPlankDark},
                     {{0.19f, 0.22f, 0.19f}, {0.05f, 0.45f, 0.05f}, kPlankDark}},
                    OnFloor()});
    {
        // The lid is a part of its own, so that it can swing open on its hinge.
        std::vector<BoxPart> lid{{{0, 0.52f, 0}, {0.92f, 0.16f, 0.57f}, kPlankDark},
                                 {{-0.3f, 0.52f, 0}, {0.05f, 0.17f, 0.58f}, kMetal},
                                 {{0.3f, 0.52f, 0}, {0.05f, 0.17f, 0.58f}, kMetal}};
        // The body ends at 0.44, where the lid begins, and the lid ends at 0.6, so the collider
        // covers the closed chest. The lambda holds its own copy of the lid's parts, because the
        // local list is gone by the time a block is built.
        defs.push_back({"StorageChest", "StorageChest", {0, 0.3f, 0}, {0.9f, 0.6f, 0.55f},
                        {{{0, 0.22f, 0}, {0.9f, 0.44f, 0.55f}, kPlank},
                         {{-0.3f, 0.22f, 0}, {0.05f, 0.44f, 0.58f}, kMetal},
                         {{0.3f, 0.22f, 0}, {0.05f, 0.44f, 0.58f}, kMetal},
                         {{0, 0.42f, 0.29f}, {0.1f, 0.12f, 0.03f}, kMetal}},
                        OnFloor(), false, [lid](GameObject* go) { AddStorageChest(go, lid); }});
    }
    defs.push_back({"Bed", "Bed", {0, 0.25f, 0}, {0.95f, 0.5f, 1.95f},
                    {{{0, 0.15f, 0}, {0.95f, 0.3f, 1.95f}, kPlankDark},
                     {{0, 0.36f, 0.05f}, {0.85f, 0.12f, 1.8f}, kCloth},
                     {{0, 0.38f, 0.25f}, {0.87f, 0.12f, 1.3f}, kBlanket},
                     {{0, 0.46f, -0.7f}, {0.6f, 0.1f, 0.3f}, kCloth},
                     {{0, 0.45f, -0.95f}, {0.95f, 0.6f, 0.06f}, kPlank}},
                    OnFloor()});
    // Only the mast collides; the cloth and its two spars are look only. The cloth spans y 1.35 to
    // 3.55, between the lower and the upper spar.
    defs.push_back({"Sail", "Sail", {0, 2.0f, 0}, {0.2f, 4.0f, 0.2f},
                    {{{0, 2.0f, 0}, {0.14f, 4.0f, 0.14f}, kLog},
                     {{0, 3.6f, 0.12f}, {2.0f, 0.1f, 0.1f}, kLog},
                     {{0, 2.45f, 0.2f}, {1.8f, 2.2f, 0.03f}, kCloth},
                     {{0, 1.3f, 0.12f}, {1.9f, 0.08f, 0.08f}, kLog}},
                    OnFloor()});
    // The metal pieces at z 0.33 hang in front of the collider, which ends at z 0.3.
    defs.push_back({"Anchor", "Anchor", {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f},
                    {{{0, 0.15f, 0}, {0.6f, 0.3f, 0.6f}, kPlankDark},
                     {{0, 0.42f, 0}, {0.5f, 0.24f, 0.24f}, kLog},
                     {{0, 0.42f, 0.2f}, {0.08f, 0.5f, 0.05f}, kMetal},
                     {{0, 0.2f, 0.33f}, {0.06f, 0.4f, 0.06f}, kMetal},
                     {{0, 0.02f, 0.33f}, {0.36f, 0.06f, 0.06f}, kMetal}},
                    OnFloor()});
    // The object's name differs from the item here: the template is still "Block:Boat", since only
    // the item goes into the template's name.
    defs.push_back({"Boat", "BoatBuildingBlock", {0, 0.25f, 0}, {1.2f, 0.5f, 2.6f},
                    {{{0, 0.06f, 0}, {0.9f, 0.12f, 2.3f}, kPlankDark},
                     {{-0.55f, 0.28f, 0}, {0.1f, 0.45f, 2.5f}, kPlank},
                     {{0.55f, 0.28f, 0}, {0.1f, 0.45f, 2.5f}, kPlank},
                     {{0, 0.28f, 1.25f}, {1.2f, 0.45f, 0.1f}, kPlankLight},
                     {{0, 0.28f, -1.25f}, {1.2f, 0.45f, 0.1f}, kPlankLight},
                     {{0, 0.3f, 0.3f}, {1.0f, 0.05f, 0.3f}, kPlankLight},
                     {{0.7f, 0.4f, -0.2f}, {0.05f, 0.05f, 1.4f}, kLog, {0, 0, 20}}},
                    OnFloor()});
    // The cooker is an oven: a station of the fireplace's kind, its fire lit once placed.
    defs.push_back({"Cooker", "Oven", {0, 0.35f, 0}, {0.7f, 0.7f, 0.7f},
                    {{{0, 0.15f, 0}, {0.7f, 0.3f, 0.7f}, kStone},
                     {{0, 0.5f, 0}, {0.45f, 0.3f, 0.45f}, kMetal},
                     {{-0.3f, 0.5f, 0}, {0.06f, 0.4f, 0.06f}, kLog},
                     {{0.3f, 0.5f, 0}, {0.06f, 0.4f, 0.06f}, kLog}},
                    OnFloor(), false, [](GameObject* go) {
                        // The flame is passed on here and left out of the parts above, so it is
                        // not baked into the block's mesh. It spans 0.29 to 0.35 and fills the gap
                        // between the stone and the metal box.
                        AddFireplaceFire(go, {{{0, 0.32f, 0}, {0.3f, 0.06f, 0.3f}, kFlame}});
                        // The station name is the same one the Fireplace entry passes, so keep the
                        // two equal if either changes.
                        AddCraftingStation(go, "Fireplace", CookingIndicator::Shown);
                    }});
    // Unlike the Cooker's, this flame is an ordinary part of the merged mesh, so it shows whenever
    // the block does.
    defs.push_back({"WaterPurifier", "WaterPurifier", {0, 0.45f, 0}, {0.7f, 0.9f, 0.7f},
                    {{{0, 0.12f, 0}, {0.7f, 0.24f, 0.7f}, kStone},
                     {{0, 0.26f, 0}, {0.25f, 0.05f, 0.25f}, kFlame},
                     {{0, 0.5f, 0}, {0.4f, 0.35f, 0.4f}, kMetal},
                     {{0, 0.72f, 0}, {0.42f, 0.06f, 0.42f}, kWater},
                     {{0.3f, 0.75f, 0}, {0.3f, 0.05f, 0.05f}, kMetal, {0, 0, -30}}},
                    OnFloor()});
    {
        std::vector<BoxPart> fire;
        for (int i = 0; i < 6; ++i) {
            // Six stones at 60 degree steps form a ring of radius 0.32. Each is also turned by its
            // own angle, so the same side faces the fire, and its centre at 0.08 is half its
            // height, which rests it on the floor.
            float a = 60.0f * i;
            Vector3 at = Quat::Euler(0, a, 0) * Vector3(0, 0.08f, 0.32f);
            // Even stones are darkened to 0.85, and the 0.15 restores their alpha to 1.
            fire.push_back({at, {0.2f, 0.16f, 0.14f}, kStone * (i % 2 ? 1.0f : 0.85f) + Vector4(0, 0, 0, i % 2 ? 0 : 0.15f), {0, a, 0}});
        }
        fire.push_back({{0, 0.08f, 0}, {0.5f, 0.08f, 0.08f}, kLog, {0, 30, 0}});
        fire.push_back({{0, 0.1f, 0}, {0.5f, 0.08f, 0.08f}, kLog, {0, -30, 0}});
        // The flames burn only once the fireplace is placed.
        std::vector<BoxPart> flames{{{0, 0.25f, 0}, {0.22f, 0.26f, 0.22f}, kFlame, {0, 45, 0}},
                                    {{0, 0.3f, 0}, {0.12f, 0.3f, 0.12f}, kFlameCore}};
        // The flames are captured by copy, since the local list ends with this scope and the
        // builder runs later.
        defs.push_back({"Fireplace", "Fireplace", {0, 0.2f, 0}, {0.8f, 0.4f, 0.8f}, fire, OnFloor(), false,
                        [flames](GameObject* go) {
                            AddFireplaceFire(go, flames);
                            AddCraftingStation(go, "Fireplace", CookingIndicator::Shown);
                        }});
    }
    // The water is a sheet from 0.50 to 0.52, lying on top of the box, because inside the solid
    // box it would be hidden.
    defs.push_back({"RainCatcher", "RainCatcher", {0, 0.5f, 0}, {0.8f, 1.0f, 0.8f},
                    {{{0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, kPlankDark},
                     {{0, 0.51f, 0}, {0.44f, 0.02f, 0.44f}, kWater},
                     {{-0.35f, 0.5f, -0.35f}, {0.05f, 1.0f, 0.05f}, kLog},
                     {{0.35f, 0.5f, -0.35f}, {0.05f, 1.0f, 0.05f}, kLog},
                     {{-0.35f, 0.5f, 0.35f}, {0.05f, 1.0f, 0.05f}, kLog},
                     {{0.35f, 0.5f, 0.35f}, {0.05f, 1.0f, 0.05f}, kLog},
                     {{0, 0.9f, 0}, {0.8f, 0.03f, 0.8f}, kCloth}},
                    OnFloor(), false, [](GameObject* go) { AddCraftingStation(go, "Raincoast", CookingIndicator::None); }});
    return defs;
}

const std::vector<BlockDef>& Blocks() {
    // Made on the first call and kept until the program ends. The registered builders hold
    // references into it, so a list rebuilt or resized later would leave them dangling.
    static const std::vector<BlockDef> defs = Definitions();
    return defs;
}

// Assembles one block from its entry. The junction children come first, then the block's own
// components, then the entry's extra step, and last the parts that depend on what is already
// there.
GameObject* BuildBlock(const BlockDef& def, const std::shared_ptr<Mesh>& mesh) {
    GameObject* go = GameObject::Create(def.objectName);
    for (const JunctionDef& j : def.junctions) {
        GameObject* jo = GameObject::Create("Junction", go->transform());
        jo->set_layer(Junction::kJunctionLayer);
        jo->transform()->set_localPosition(j.position);
        if (j.yaw != 0) jo->transform()->set_localEulerAngles({0, j.yaw, 0});
        auto* box = jo->AddComponent<BoxCollider>();
        // Junction boxes are triggers, so they can be found by queries without pushing against
        // anything.
        box->set_isTrigger(true);
        box->set_size({0.1f, 0.1f, 0.1f});
        jo->AddComponent<Junction>()->junctionType = j.type;
    }
    auto* collider = go->AddComponent<BoxCollider>();
    collider->set_center(def.colliderCenter);
    collider->set_size(def.colliderSize);
    collider->set_isTrigger(def.triggerCollider);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(BlockMaterial());
    // Without the shipped assets the block is still built, but gets no AttributeController here.
    if (const AttributeAssets* assets = ShippedAttributeAssets())
        go->AddComponent<AttributeController>()->SetAttributes(assets->Set("Block"));
    // Footsteps on any block sound like the raft's planks.
    go->AddComponent<GroundProxy>()->Type = GroundType::Plot;
    go->AddComponent<SimpleBuildingBlock>();
    go->AddComponent<JunctionManager>();
    // The extra step has to come before AddPreviewLook(), which counts renderers: the door's leaf
    // is added here, and counted too early the door would get the component for a single renderer.
    if (def.extra) def.extra(go);
    AddPreviewLook(go);
    // Added only if absent, so an item component that is already on the block is kept and not
    // doubled.
    if (!go->GetComponent<UI_Item>()) go->AddComponent<UI_Item>();
    return go;
}

// Merges an entry's parts on the first request and returns the same mesh afterwards, so blocks of
// one kind share it and changing it changes them all.
std::shared_ptr<Mesh> MeshOf(const BlockDef& def) {
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    // Looking up a new item inserts a null pointer, which the next line fills; the reference makes
    // that assignment land in the map.
    auto& mesh = meshes[def.item];
    if (!mesh) mesh = MergeBoxes(def.objectName.c_str(), def.parts);
    return mesh;
}

}  // namespace

void RegisterBlockTemplates() {
    // Each builder captures its entry by reference, which outlives the loop because the entry
    // lives in the static list. The mesh is merged when a builder runs, not at registration.
    for (const BlockDef& def : Blocks())
        Prefabs::Register("Block:" + def.item, [&def] { return BuildBlock(def, MeshOf(def)); });
}

std::vector<std::string> BlockTemplateNames() {
    std::vector<std::string> names;
    // The prefix must match the one used in RegisterBlockTemplates(), or the names would find no
    // template. The names follow the order of the definitions and can be read before registration.
    for (const BlockDef& def : Blocks()) names.push_back("Block:" + def.item);
    return names;
}

}  // namespace content
