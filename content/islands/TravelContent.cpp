/*
 * Turns the island table into what the player sees and taps when travelling: the choice buttons,
 * the countdown, the loading picture, the buoy on the ocean and the deposits found ashore. Each
 * row's number is written into its button's island model and swim button, and BuildIslandScene
 * later uses that number to hand the model its spawn points, so the panels must be built before
 * that step. The in-game menu must exist before the panels, and the item catalogue before the
 * deposit templates. The overlays are slipped beneath the damage flash as they are made, so the
 * order of creation decides what covers what.
 */
#include "content/islands/TravelContent.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/building/BlockMeshes.h"
#include "content/islands/IslandScene.h"
#include "content/hud/Hud.h"
#include "content/items/ItemContent.h"
#include "content/scenes/OceanVisuals.h"
#include "content/ui/UiParts.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/ui/Ui.h"
#include "framework/audio/AmbienceLoader.h"
#include "islands/BtnIslandController.h"
#include "islands/MainIslandModel.h"
#include "islands/SwimButton.h"
#include "islands/TravelManager.h"
#include "islands/buttonViewController.h"
#include "menus/MenuController.h"
#include "persistence/PlayerLocation.h"

using namespace engine;

namespace content {

namespace {

// A centred text in the menus' white.
Text* AddLabel(GameObject* go, std::string_view value, int size) {
    return AddText(go, value, size, TextAnchor::MiddleCenter, kMenuText);
}

const char* KindName(IslandInfo::Kind kind) {
    switch (kind) {
    case IslandInfo::Kind::Desert: return "desert";
    case IslandInfo::Kind::Big: return "big";
    case IslandInfo::Kind::Rocky: return "rocky";
    case IslandInfo::Kind::Small: return "small";
    }
    // Reached only by a value outside the enumerators; it keeps every path returning a valid
    // string.
    return "small";
}

// A round island seen from above on the sea: the picture of an island button.
std::string IslandPicture(IslandInfo::Kind kind) {
    // The name depends on the kind alone, so islands 1, 3 and 7, all desert, share one picture,
    // drawn on first use and found by name afterwards.
    std::string name = std::string("islands/") + KindName(kind);
    if (Sprites::Has(name)) return name;
    const int size = 64;
    const float r = size / 2.0f;
    const float land = kind == IslandInfo::Kind::Big ? 0.9f : kind == IslandInfo::Kind::Small ? 0.55f : 0.72f;
    const uint8_t inner[3][3] = {{190, 176, 100}, {86, 150, 64}, {110, 108, 104}};
    // Small has no case of its own and takes the green centre together with Big.
    const uint8_t* centre = kind == IslandInfo::Kind::Desert ? inner[0] : kind == IslandInfo::Kind::Rocky ? inner[2] : inner[1];
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's middle from the picture's middle, scaled so that 1 is the
            // edge. Pixel (0, 32) gives about 0.98, which is sea even for the big island's 0.9.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            const uint8_t sea[3] = {40, 110, 150}, sand[3] = {225, 205, 150};
            // The inner 70 percent of the land's radius is cover and the rest is beach. For a
            // desert island cover ends at 0.504, sand at 0.72, and sea fills the remainder.
            const uint8_t* c = d < land * 0.7f ? centre : d < land ? sand : sea;
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    Sprites::Register(name, size, size, std::move(rgba));
    return name;
}

// The caption only names the object here, as in "Island 3Button"; the callers add the visible
// label themselves.
Button* PanelButton(Transform* parent, const std::string& caption, Vector2 position, Vector2 size) {
    return AddButton(UiObject((caption + "Button").c_str(), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position), "", kMenuButton);
}

// A deposit lying on an island: the bundle's trigger and items, and a look that stands upright
// whatever turn the spawn gives the deposit (`spawnTurn`).
GameObject* BuildDeposit(const BundleDefinition& def, bool stone) {
    GameObject* go = InstantiateBundle(&def, def.name);
    std::vector<BoxPart> parts;
    if (stone) {
        const Vector4 grey{0.55f, 0.54f, 0.52f, 1}, dark{0.42f, 0.41f, 0.40f, 1};
        // Each centre's height is half the box's own height for the pieces on the ground, so
        // before their slight tilt they rest on y = 0; the fourth stone lies on top.
        parts = {{{0, 0.12f, 0}, {0.45f, 0.24f, 0.38f}, grey, {0, 20, 5}},
                 {{0.25f, 0.08f, 0.15f}, {0.25f, 0.16f, 0.22f}, dark, {0, -30, 8}},
                 {{-0.22f, 0.07f, -0.12f}, {0.22f, 0.14f, 0.2f}, grey, {4, 50, 0}},
                 {{0.05f, 0.28f, -0.02f}, {0.2f, 0.12f, 0.18f}, dark, {0, 10, 0}}};
    } else {
        const Vector4 mud{0.36f, 0.25f, 0.15f, 1}, wet{0.28f, 0.19f, 0.11f, 1};
        parts = {{{0, 0.05f, 0}, {0.9f, 0.1f, 0.7f}, mud, {0, 15, 0}},
                 {{0.1f, 0.12f, 0.05f}, {0.55f, 0.1f, 0.45f}, wet, {0, -20, 0}},
                 {{-0.05f, 0.18f, -0.02f}, {0.3f, 0.08f, 0.25f}, mud, {0, 40, 0}}};
    }
    // One mesh per kind, merged for the first deposit and shared by the later ones, so changing it
    // through one deposit would change them all.
    static std::shared_ptr<Mesh> meshes[2];
    std::shared_ptr<Mesh>& mesh = meshes[stone ? 0 : 1];
    if (!mesh) mesh = MergeBoxes(def.name.c_str(), parts);
    // One material serves both kinds, because the greys and browns are given with the parts.
    static auto material = std::make_shared<Material>("Island Deposit");
    GameObject* look = GameObject::Create("Look", go->transform());
    look->AddComponent<MeshFilter>()->sharedMesh = mesh;
    look->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    // The island scene spawns stones turned by (-45, 0, 0) and mud by (-40, -110, 0).
    look->transform()->set_localRotation(Quat::Inverse(stone ? Quat::Euler(-45, 0, 0) : Quat::Euler(-40, -110, 0)));
    // The box sits on the deposit itself and so tilts with the spawn turn, unlike the look. A cube
    // centred on the origin covers much the same space whichever way it is turned.
    if (auto* trigger = go->GetComponent<BoxCollider>()) {
        trigger->set_center({0, 0, 0});
        trigger->set_size({1.0f, 1.0f, 1.0f});
    }
    return go;
}

// The island marker: a buoy with a pole and a flag, on layer 14 so that only a tap on it (and
// not on the raft in front of it) opens the island choice.
GameObject* BuildMarker(const Vector3& at) {
    // The root is what floats and what the caller receives; the layer, the trigger and the
    // controller belong to the child, so the layer and the tap box must stay together there.
    GameObject* root = GameObject::Create("IslandMarkerRoot");
    root->transform()->set_position(at);
    GameObject* marker = GameObject::Create("IslandMarker", root->transform());
    marker->set_layer(BtnIslandController::kLayer);
    auto paint = [](const char* name, Vector4 color) {
        auto m = std::make_shared<Material>(name);
        m->set_color(color);
        return m;
    };
    static auto red = paint("Marker Red", {0.85f, 0.22f, 0.18f, 1});
    static auto white = paint("Marker White", {0.95f, 0.95f, 0.92f, 1});
    static auto yellow = paint("Marker Flag", {0.98f, 0.78f, 0.2f, 1});
    struct Part {
        PrimitiveType type;
        Vector3 at, scale;
        std::shared_ptr<Material> material;
    };
    for (const Part& p : {Part{PrimitiveType::Cylinder, {0, 0.2f, 0}, {1.2f, 0.3f, 1.2f}, red},
                          Part{PrimitiveType::Cylinder, {0, 0.55f, 0}, {0.9f, 0.1f, 0.9f}, white},
                          Part{PrimitiveType::Cylinder, {0, 1.8f, 0}, {0.1f, 1.3f, 0.1f}, white},
                          Part{PrimitiveType::Cube, {0.45f, 2.7f, 0}, {0.9f, 0.55f, 0.04f}, yellow}}) {
        GameObject* go = CreatePrimitive(p.type, "Part");
        go->transform()->SetParent(marker->transform(), WorldPose::Reset);
        go->transform()->set_localPosition(p.at);
        go->transform()->set_localScale(p.scale);
        go->GetComponent<MeshRenderer>()->set_sharedMaterial(p.material);
    }
    auto* box = marker->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    // Reaches from 0.2 below the origin to 3.2 above it, which takes in the flag's top edge at
    // 2.975.
    box->set_center({0, 1.5f, 0});
    box->set_size({1.6f, 3.4f, 1.6f});
    marker->AddComponent<BtnIslandController>();
    FloatOnTheWaves(root, 1.0f, 0.3f);
    return root;
}

// The damage flash lies over the whole interface: what travel adds to the HUD goes under it.
void UnderTheFlash(GameObject* go) {
    // Counts on the object having been added after the flash. With the flash at 5 and the object
    // at 8, the object moves to 5 and the flash shifts to 6, still on top. Without a flash the
    // object stays where it was.
    Transform* canvas = go->transform()->parent();
    if (!canvas) return;
    for (int i = 0; i < canvas->childCount(); ++i)
        if (canvas->GetChild(i)->gameObject()->name() == kHurtFlash) {
            go->transform()->SetSiblingIndex(i);
            return;
        }
}

}  // namespace

void RegisterIslandTemplates() {
    // The template keeps its own copy of the definition, so it doesn't depend on the catalogue's
    // pointer later. If the bundle isn't found, no template is registered under that name.
    if (const BundleDefinition* stone = FindBundle("Stone Pile"))
        Prefabs::Register(kStoneDeposit, [def = *stone] { return BuildDeposit(def, true); });
    if (const BundleDefinition* mud = FindBundle("Mud Pile"))
        Prefabs::Register(kMudDeposit, [def = *mud] { return BuildDeposit(def, false); });
}

void BuildTravelPanels(Transform* canvas) {
    if (!canvas) return;
    MenuController* menu = FindObjectOfType<MenuController>(true);
    if (GameObject* panel = menu ? menu->GetIslandsPanel() : nullptr) {
        // The content box is the panel's first child; a panel without children serves as its own
        // box.
        Transform* box = panel->transform()->childCount() > 0 ? panel->transform()->GetChild(0) : panel->transform();
        if (auto* rect = box->gameObject()->GetComponent<RectTransform>()) rect->set_sizeDelta({860, 500});
        // Must run before the buttons are added, or it would move them all to the heading's place
        // too.
        for (int i = 0; i < box->childCount(); ++i)
            if (auto* rect = box->GetChild(i)->gameObject()->GetComponent<RectTransform>())
                rect->set_anchoredPosition({0, -35});   // the heading, at the top of the larger box
        const auto& table = IslandTable();
        for (size_t i = 0; i < table.size(); ++i) {
            const IslandInfo& info = table[i];
            // Four buttons in the first row and the rest in the second, each row centred. The
            // first island gets x = (0 - 1.5) * 200 = -300; the sixth, in the middle of a row of
            // three, gets 0. This holds for up to eight islands: a ninth would land exactly on the
            // fifth.
            const int row = int(i) / 4, column = int(i) % 4;
            const int inRow = row == 0 ? 4 : int(table.size()) - 4;
            const float x = (float(column) - float(inRow - 1) / 2.0f) * 200.0f;
            const float y = row == 0 ? 95.0f : -95.0f;
            const std::string caption = "Island " + std::to_string(info.location);
            Button* button = PanelButton(box, caption, {x, y}, {180, 170});
            GameObject* go = button->gameObject();
            auto* model = go->AddComponent<MainIslandModel>();
            // BuildIslandScene uses id - 1 as an index into its islands, so the numbers must run
            // from 1 in table order.
            model->id = info.location;
            model->totalTime = info.travelSeconds;
            model->mainImage = IslandPicture(info.kind);
            model->icons = {model->mainImage};
            model->resources = {kStoneDeposit, kMudDeposit};
            const bool big = info.kind == IslandInfo::Kind::Big;
            // In the order of the resources, stone and then mud. The counts stay below the points
            // BuildIsland lays out: 10 and 8 on the big island, 7 and 6 on the others.
            model->countRes = {big ? 6 : 4, big ? 5 : 3};
            go->AddComponent<SwimButton>()->id = info.location;
            GameObject* picture = UiObject("Picture", go->transform(), {0.5f, 1}, {0.5f, 1}, {96, 96}, {0, -8});
            AddImage(picture, model->mainImage, {1, 1, 1, 1});
            AddLabel(UiObject("Label", go->transform(), {0.5f, 0}, {0.5f, 0}, {170, 30}, {0, 34}), caption, 22);
            AddLabel(UiObject("Time", go->transform(), {0.5f, 0}, {0.5f, 0}, {170, 24}, {0, 8}),
                     std::string(KindName(info.kind)) + ", " + std::to_string(info.travelSeconds) + " s", 16);
        }
        // Its top edge at -193 clears the second row, which ends at -180.
        Button* close = PanelButton(box, "Close", {0, -215}, {200, 44});
        AddLabel(FillParent("Label", close->transform()), "Close", 22);
        // The table's numbers start at 1, so -1 can't be mistaken for an island.
        close->gameObject()->AddComponent<SwimButton>()->id = -1;
    }

    GameObject* timer = UiObject("TravelTimer", canvas, {0.5f, 1}, {0.5f, 1}, {360, 64}, {0, -24});
    AddImage(timer, "", {0.05f, 0.10f, 0.13f, 0.85f});
    AddLabel(FillParent("TimeTravelText", timer->transform()), TravelManager::kLeftTime, 30);
    timer->SetActive(false);
    UnderTheFlash(timer);
    // Made after the countdown so that it covers it: each takes the flash's place in turn, leaving
    // the order countdown, loading picture, flash.
    GameObject* back = FillParent("BackLoad", canvas);
    AddImage(back, "", {0.02f, 0.06f, 0.09f, 1});
    back->SetActive(false);
    UnderTheFlash(back);
}

void BuildOceanTravel(Transform* canvas) {
    GameObject* island = GameObject::Create("Island");
    auto* travel = island->AddComponent<TravelManager>();
    // Ahead of the player's first view from the raft, far enough that the raft can grow.
    Vector3 at{0, 0, 16};
    // Measured in the plot's own frame, so the buoy follows the raft's position and turn; without
    // a plot it stands 16 units along z from the world's origin.
    if (GameObject* plot = GameObject::Find("Plot")) at = plot->transform()->TransformPoint({0, 0, 16});
    // Drops the plot's height, as the buoy belongs at sea level.
    at.y = 0;
    travel->TravelButton = BuildMarker(at);
    // Without a canvas the manager and the buoy still exist; only the view is left out.
    if (!canvas) return;
    GameObject* view = UiObject("BoatView", canvas, {0, 1}, {0, 1}, {360, 40}, {24, -150});
    AddImage(view, "", {0.05f, 0.10f, 0.13f, 0.6f});
    AddLabel(FillParent("Label", view->transform()), "Boat ready: tap the buoy to sail", 18);
    view->SetActive(false);
    UnderTheFlash(view);
    // Kept on an object of its own because the view starts inactive, and a component on it would
    // be inactive too.
    GameObject::Create("BoatViewController")->AddComponent<buttonViewController>()->View = view;
}

void InstallTravelHooks() {
    // The manager is looked up at each call, so the hook can be installed before one exists. Until
    // then the answer is no location rather than a default one.
    AmbienceLoader::locationSource = []() -> std::optional<int> {
        if (!TravelManager::Instance()) return std::nullopt;
        return PlayerLocation::Current();
    };
}

}  // namespace content
