/*
 * Holds the loaded tutorial and diary notes for the whole run and turns them into scene objects.
 * Loading fills two static stores; BuildTutorial then registers the sprites and templates,
 * collects named anchors in a map, and gives each quest the hints whose parent names it finds
 * there. The diary and the controller keep pointers into the stores, so loading has to come before
 * building. Objects with controllers are built inactive and switched on once wired.
 * InstallTutorialLinks separately connects the tutorial to notifications and travel.
 */
#include "content/tutorial/TutorialContent.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "content/ContentFiles.h"
#include "content/audio/AudioObjects.h"
#include "content/building/BlockMeshes.h"
#include "content/building/RaftPlot.h"
#include "content/crafting/CraftingUi.h"
#include "content/hud/HudSprites.h"
#include "content/items/InventoryUi.h"
#include "content/items/ItemContent.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiParts.h"
#include "crafting/showcraftbutton.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/io/Files.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "islands/TravelHooks.h"
#include "items/ItemLinks.h"
#include "items/UI_Inventory.h"
#include "notifications/NotificationController.h"
#include "player/HockPickup.h"
#include "player/controls/HandRotate.h"
#include "tools/CatchUpResourses.h"
#include "tutorial/DairyController.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialLinks.h"
#include "tutorial/NoteItem.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/QuestList.h"
#include "tutorial/StartLanding.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialQuest.h"

using namespace engine;

namespace content {
namespace {

// The store is a function static, so its address never changes. The diary and the controller point
// into it, and a later load replaces the contents in place.
TutorialContent& Data() {
    static TutorialContent data;
    return data;
}
NotesStorage& Notes() {
    static NotesStorage notes;
    return notes;
}

// --- Sprites: shapes tested in the sprite's own square, x right and y up from -1 to 1 ---

using Shape = std::function<bool(float x, float y)>;

// True when the point is within r of the segment from a to b. t is the point's projection on the
// segment, clamped to 0..1 so that the ends come out round. For the hand's finger, the sprite's
// lower-left pixel centre (-0.984, -0.984) projects before the start, so t is 0 and the distance
// to (-0.82, -0.82) is about 0.232: outside the radius 0.15, but inside the 0.24 of the outline.
bool Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= r * r;
}

bool Disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Paints a sprite: the shape grown by `outline` in the dark colour, then the shape itself.
void PaintSprite(const char* name, int size, const std::function<bool(float, float, float)>& shape, Vector4 fill,
                 Vector4 edge, float outline) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Samples at pixel centres, so a 64 pixel sprite runs from -0.984 to 0.984. Row 0 is
            // the top of the image, which is why y is turned over.
            const float x = (px + 0.5f) / size * 2.0f - 1.0f;
            const float y = 1.0f - (py + 0.5f) / size * 2.0f;
            Vector4 c{0, 0, 0, 0};
            // The order matters: the fill overwrites the edge wherever both match, which leaves
            // the edge colour only in the ring around the shape. There is no blending, a pixel is
            // either edge, fill or clear.
            if (shape(x, y, outline)) c = edge;
            if (shape(x, y, 0.0f)) c = fill;
            uint8_t* p = &rgba[(size_t(py) * size + px) * 4];
            // Only values above 1 are clamped, so colours passed in must not be negative. A
            // component of 0.2 becomes 51.
            for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::fmin(1.0f, c[i]) * 255.0f));
        }
    }
    Sprites::Register(name, size, size, std::move(rgba));
}

constexpr const char* kSpawnQuestResourcesPoint = "SpawnQuestResourcesPoint";
// Where the quest props wait: in the water a few metres off the raft's front, within a throw.
constexpr Vector3 kQuestPropSpawn{0.0f, -0.05f, 6.5f};

constexpr const char* kHandSprite = "tut/hand";
constexpr const char* kArrowSprite = "tut/arrow";
constexpr const char* kNoteSprite = "tut/note";
constexpr const char* kNoteChosenSprite = "tut/note_chosen";
constexpr Vector4 kHintYellow{1.0f, 0.83f, 0.2f, 1.0f};
constexpr Vector4 kHintEdge{0.1f, 0.08f, 0.05f, 0.9f};

void RegisterTutorialSprites() {
    // The four sprites are registered together, so finding the first one is enough to skip them
    // all. This makes the call cheap for every later scene.
    if (Sprites::Has(kHandSprite)) return;
    // A hand whose finger points at the lower-left corner: placed with its pivot there, it points
    // at whatever it is put on.
    PaintSprite(kHandSprite, 64, [](float x, float y, float grow) {
        // Three parts joined: the finger along the diagonal, the palm as a disc, and the thumb.
        // Growing each radius by the same amount gives one outline around the whole hand, with no
        // lines where the parts meet.
        return Capsule(x, y, -0.82f, -0.82f, -0.15f, -0.15f, 0.15f + grow) || Disc(x, y, 0.28f, 0.28f, 0.42f + grow) ||
               Capsule(x, y, 0.05f, 0.55f, -0.3f, 0.75f, 0.12f + grow);
    }, {1, 1, 1, 1}, kHintEdge, 0.09f);
    PaintSprite(kArrowSprite, 64, [](float x, float y, float grow) {
        // The head is a right triangle in the lower-left corner, cut off by the slanted line x + y
        // = -0.9. Moving that line by a distance d changes the sum by 1.41 d; the factor 2 makes
        // the outline a little wider there, about 0.11 against 0.08 on the straight sides.
        const bool head = x + y < -0.9f + grow * 2 && x > -0.95f - grow && y > -0.95f - grow;
        return head || Capsule(x, y, 0.8f, 0.8f, -0.4f, -0.4f, 0.13f + grow);
    }, kHintYellow, kHintEdge, 0.08f);
    // Both note sprites fill the same square, up to 0.9, and differ in colour and edge width, so
    // an entry does not seem to change size when it is chosen.
    PaintSprite(kNoteSprite, 64, [](float x, float y, float grow) { return std::fabs(x) < 0.9f + grow && std::fabs(y) < 0.9f + grow; },
                {0.2f, 0.17f, 0.13f, 0.9f}, {0.35f, 0.3f, 0.22f, 1}, 0.05f);
    PaintSprite(kNoteChosenSprite, 64, [](float x, float y, float grow) { return std::fabs(x) < 0.9f + grow && std::fabs(y) < 0.9f + grow; },
                {0.42f, 0.34f, 0.2f, 0.95f}, kHintYellow, 0.08f);
}

std::shared_ptr<Material> HintMaterial() {
    static auto material = std::make_shared<Material>("Hint");
    return material;
}

// Made without a parent and at the origin; whoever uses the hint places it. The look sits in a
// child, so offsets inside the mesh are relative to the point the hint marks.
GameObject* WorldLook(const char* name, const std::vector<BoxPart>& parts) {
    GameObject* go = GameObject::Create(name);
    GameObject* look = GameObject::Create("Look", go->transform());
    look->AddComponent<MeshFilter>()->sharedMesh = MergeBoxes(name, parts);
    look->AddComponent<MeshRenderer>()->set_sharedMaterial(HintMaterial());
    return go;
}

// A downward arrow of the given height whose tip is at the object's origin.
std::vector<BoxPart> ArrowParts(float h) {
    // The head is a square of side 0.32h turned by 45 degrees. Its half diagonal is about 0.23h,
    // so from its centre at 0.2h the lower corner comes down to roughly the origin. The shaft runs
    // from 0.345h to 0.895h and overlaps the head's upper corner at about 0.43h, which leaves no
    // gap.
    return {{{0, 0.62f * h, 0}, {0.16f * h, 0.55f * h, 0.16f * h}, kHintYellow},
            {{0, 0.2f * h, 0}, {0.32f * h, 0.32f * h, 0.2f * h}, kHintYellow, {0, 0, 45}}};
}

GameObject* ScreenHint(const char* name, const char* sprite) {
    // The pivot at 0.05 of the size is -0.9 in the sprite's own square, where the hand's fingertip
    // and the arrow's tip are. So the anchored position is the point being shown, not the middle
    // of the picture.
    GameObject* go = UiObject(name, nullptr, {0.5f, 0.5f}, {0.05f, 0.05f}, {64, 64}, {0, 0});
    AddImage(go, sprite, {1, 1, 1, 1});
    return go;
}

// Creates the bundle's object and adds what a catchable prop needs: a trigger, a body and a look.
GameObject* QuestProp(int bundleId, const char* name, const std::vector<BoxPart>& look) {
    GameObject* go = InstantiateBundle(FindBundle(bundleId), name);
    auto* trigger = go->GetComponent<BoxCollider>();
    // A box collider that comes with the bundle is reused, so the prop has one box with the size
    // set below, not two.
    if (!trigger) trigger = go->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_center({0, 0.3f, 0});
    trigger->set_size({1.0f, 1.2f, 1.0f});
    auto* body = go->AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the prop stays where it is put instead of sinking, while
    // its body still takes part in trigger contacts.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    GameObject* shape = GameObject::Create("Look", go->transform());
    shape->AddComponent<MeshFilter>()->sharedMesh = MergeBoxes(name, look);
    shape->AddComponent<MeshRenderer>()->set_sharedMaterial(HintMaterial());
    // Added last, when the trigger, the body and the look are already in place.
    go->AddComponent<CatchUpResourses>();
    return go;
}

Button* CaptionButton(GameObject* go, std::string_view caption, int size = 16) {
    return AddCaptionButton(go, "inv/button", {0.16f, 0.3f, 0.38f, 0.92f}, caption, size);
}

GameObject* BuildNoteItemTemplate() {
    // The size equals the diary grid's cell: 340 wide, and 127 units per entry less the 8 of
    // spacing gives 119.
    GameObject* entry = UiObject("NoteItem", nullptr, {0.5f, 1}, {0.5f, 1}, {340, 119}, {0, 0});
    auto* item = entry->AddComponent<NoteItem>();
    item->defaultSprite = kNoteSprite;
    item->chooseSprite = kNoteChosenSprite;
    item->image = AddImage(entry, kNoteSprite, {1, 1, 1, 1}, Pointer::Catches);
    // Left empty: the text belongs to a single note and is not known while the template is built.
    // The inset of 14 keeps it off the sprite's edge.
    item->shortText = AddText(FillParent("Short", entry->transform(), 14), "", 18, TextAnchor::MiddleLeft);
    Button* button = entry->AddComponent<Button>();
    button->targetGraphic = item->image.get();
    button->onClick.AddPersistentListener(item, &NoteItem::OnNoteItem);
    return entry;
}

// A named anchor on the screen that hints are made under.
Transform* ScreenAnchor(const char* name, Transform* parent, Vector2 anchor, Vector2 position) {
    // One unit in size with its pivot in the middle, so it marks a point and shows nothing itself.
    return UiObject(name, parent, anchor, {0.5f, 0.5f}, {1, 1}, position)->transform();
}

// The diary panel and its HUD button; their hint anchors go into `parents`.
DairyController* BuildDiary(Transform* canvas, std::map<std::string, Transform*>& parents) {
    GameObject* root = GameObject::Create("Diary", canvas);
    root->AddComponent<RectTransform>();
    // Inactive while it is wired, so the controller does not start with empty fields; it is
    // switched on at the end of this function.
    root->SetActive(false);
    auto* diary = root->AddComponent<DairyController>();
    diary->notesStorage = &Notes();
    diary->tutorialStorage = &Data().storage;
    diary->noteItem = kNoteItemTemplate;

    // Anchored to the screen's lower-right corner. It spans 228 to 272 in height, and the bag
    // button starts at 280, which leaves a gap of 8 between them.
    GameObject* button = UiObject(kDiaryButton, canvas, {1, 0}, {1, 0}, {128, 44}, {-36, 228});
    CaptionButton(button, "DIARY  [J]")->onClick.AddPersistentListener(diary, &DairyController::OnDairyPanel);
    parents["HintParent:DiaryButton"] = ScreenAnchor("HintParent:DiaryButton", button->transform(), {0, 0.5f}, {0, 0});

    // A child of the canvas, not of the diary's root, so the panel can be hidden while the
    // controller stays active and can open it again.
    GameObject* panel = UiObject(kDiaryPanel, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 600}, {0, 20});
    AddImage(panel, "", {0.1f, 0.09f, 0.08f, 0.96f}, Pointer::Catches);
    diary->dairyPanel = panel;
    AddText(UiObject("Title", panel->transform(), {1, 1}, {1, 1}, {470, 40}, {-20, -18}), "DIARY", 28, TextAnchor::UpperLeft,
          kHintYellow);
    // Shares the title's row: the title is aligned left in a field 470 wide, the day right in one
    // 200 wide, and both end 20 from the panel's right edge. A long title would run into the day.
    diary->currentDayText = AddText(UiObject("Day", panel->transform(), {1, 1}, {1, 1}, {200, 40}, {-20, -18}), "Day 1", 24,
                                  TextAnchor::UpperRight);
    AddText(UiObject("NowLabel", panel->transform(), {1, 1}, {1, 1}, {470, 24}, {-20, -74}), "What to do now:", 16,
          TextAnchor::UpperLeft, {0.8f, 0.75f, 0.6f, 1});
    diary->questText = AddText(UiObject("Quest", panel->transform(), {1, 1}, {1, 1}, {470, 80}, {-20, -100}), "", 20,
                             TextAnchor::UpperLeft);
    // Ends 500 below the panel's top. The back button's upper edge is at 532, since it is 48 tall
    // and stands 20 above the bottom of a panel 600 high.
    diary->descriptionText = AddText(UiObject("Description", panel->transform(), {1, 1}, {1, 1}, {470, 300}, {-20, -200}),
                                   "", 18, TextAnchor::UpperLeft, {0.95f, 0.9f, 0.8f, 1});

    // The notes' list: the container grows by one entry's 127 units per note, scrolled
    // inside a view as tall as the panel's inner height, its top where the container's top is
    // placed.
    GameObject* view = UiObject("NotesView", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 2 * DairyController::kNotesTop},
                                {-260, 0});
    // Clips the entries that are scrolled out of the view, which would otherwise be drawn over the
    // rest of the panel.
    view->AddComponent<RectMask2D>();
    // Almost invisible, but it catches the pointer, so a drag that starts between two notes still
    // scrolls the list.
    AddImage(view, "", {0, 0, 0, 0.01f}, Pointer::Catches);
    // The pivot is at the top, so the list grows downwards as notes are added. The view is twice
    // kNotesTop high around the same centre, so a list whose top is at kNotesTop lines up with the
    // view's upper edge.
    GameObject* list = UiObject("Notes", view->transform(), {0.5f, 0.5f}, {0.5f, 1}, {360, DairyController::kNoteHeight}, {0, 0});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    // Cell and spacing together must make kNoteHeight, or the entries drift from the height the
    // container is given: three notes take 3 x 127 = 381, the last spacing included.
    grid->cellSize = {340, DairyController::kNoteHeight - 8};
    grid->spacing = {0, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = list->GetComponent<RectTransform>();
    scroll->horizontal = false;
    // Stops the list at its ends, with no swing past them.
    scroll->movementType = ScrollMovementType::Clamped;
    diary->noteItemPanel = list->GetComponent<RectTransform>();

    GameObject* back = UiObject(kDiaryBack, panel->transform(), {1, 0}, {1, 0}, {160, 48}, {-20, 20});
    CaptionButton(back, "BACK", 18)->onClick.AddPersistentListener(diary, &DairyController::OnBack);
    parents["HintParent:DiaryBack"] = ScreenAnchor("HintParent:DiaryBack", back->transform(), {0, 1}, {0, 0});
    // The panel is hidden before the controller is switched on, so the diary starts closed.
    panel->SetActive(false);
    root->SetActive(true);
    return diary;
}

// The anchors of the inventory's and the crafting panel's hints, and the inventory's HUD button
// that the inventory quests point at. A hand's fingertip is its pivot and the hand lies up and to
// the right of it (the screen draws no turn), so each anchor is near a button's upper right,
// where the hand points at the button without hiding its caption.
void AddPanelAnchors(Transform* canvas, std::map<std::string, Transform*>& parents) {
    // Adds nothing when the widget is missing. The name is then absent from the map, and a hint
    // asking for it is left without a parent.
    auto anchor = [&](const char* name, Transform* under, Vector2 at, Vector2 offset = {0, 0}) {
        if (under) parents[name] = ScreenAnchor(name, under, at, offset);
    };
    // The inventory is optional: without it there is no bag button and none of the inventory
    // anchors.
    GameObject* root = GameObject::Find("Tidewell");
    UI_Inventory* inventory = root ? root->GetComponent<UI_Inventory>() : nullptr;
    if (inventory) {
        GameObject* button = UiObject(kInventoryButton, canvas, {1, 0}, {1, 0}, {128, 44}, {-36, 280});
        // The same way as the key: opened through the panel activity, which tells the tutorial.
        CaptionButton(button, "BAG  [I]")->onClick.AddListener([inv = Ref<UI_Inventory>(inventory)] {
            // Asked for at each click through the Ref, so a click does nothing once the inventory
            // is gone.
            UI_Inventory* bag = inv.get();
            if (!bag) return;
            GameObject* panel = bag->inventory.get();
            // Only opening goes through the link. An open panel, or a game in which the link is
            // not set, falls through to ToggleIn.
            if (panel && !panel->activeSelf() && ItemLinks::showInventory) return ItemLinks::showInventory();
            bag->ToggleIn();
        });
        anchor("HintParent:Inventory", button->transform(), {0.8f, 0.85f});
    }
    if (GameObject* panel = inventory ? inventory->inventory.get() : nullptr) {
        Transform* t = panel->transform();
        anchor("HintParent:InventoryUse", t->Find("Preview/Use"), {0.8f, 0.8f});
        anchor("HintParent:InventoryExpand", t->Find("Expand"), {0.85f, 0.8f});
        anchor("HintParent:HotbarPlace", t->Find("HotbarPlace"), {0.1f, 0.8f});
    }
    if (GameObject* craft = GameObject::Find(kCraftButton)) {
        anchor("HintParent:CraftButton", craft->transform(), {0.9f, 0.5f});
        // The panel is reached through its opener, because it is inactive at this point and a
        // search by name would not find it.
        if (showcraftbutton* opener = craft->GetComponent<showcraftbutton>())
            if (GameObject* panel = opener->craft.get()) anchor("HintParent:CraftMake", panel->transform()->Find("CraftPreview/MultiButton"), {0.8f, 0.8f});
    }
}

}  // namespace

// Parses into local copies and stores them only when both texts are good. On failure `problem`
// gives the reason, and the earlier load stays complete, never half replaced.
bool LoadTutorialContentText(std::string_view tutorial, std::string_view notes, std::string& problem) {
    TutorialContent data;
    NotesStorage read;
    if (!ReadTutorialContent(tutorial, kTutorialFile, data, problem)) return false;
    if (!ReadNotesStorage(notes, kNotesFile, read, problem)) return false;
    // The diary counts on a fixed number of notes, so a list that is too short is refused here
    // instead of failing when a later note is opened.
    if (read.notes.size() < DairyController::NOTE_NUMBER - 1) {
        problem = std::string(kNotesFile) + ": needs at least " + std::to_string(DairyController::NOTE_NUMBER - 1) +
                  " notes besides the first";
        return false;
    }
    Data() = std::move(data);
    Notes() = std::move(read);
    return true;
}

bool LoadTutorialContent(std::string& problem) {
    std::string texts[2];
    const char* files[2] = {kTutorialFile, kNotesFile};
    // Both files are read before either is parsed. The first one that cannot be read ends the
    // load, with its full path in the message.
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path path = ContentDataDir() / files[i];
        std::string error;
        auto text = ReadFile(path, &error, 1024u * 1024u);
        if (!text) {
            problem = path.string() + ": cannot be read (" + error + ")";
            return false;
        }
        texts[i] = std::move(*text);
    }
    return LoadTutorialContentText(texts[0], texts[1], problem);
}

const TutorialContent& TutorialData() { return Data(); }
const NotesStorage& NotesData() { return Notes(); }

// The links capture nothing and ask for the current instance at each call. They can therefore be
// installed once and outlive scene changes, and without an instance the call has no effect beyond
// the log line.
void InstallTutorialLinks() {
    // A quest's line goes to the scene's tutorial panel, and to the log, where scripted runs
    // follow the tutorial.
    TutorialLinks::showNotification = [](const std::string& line) {
        // Logged before the controller is looked up, so the line is recorded even in a scene
        // without notification panels.
        Log::Info("Tutorial: " + line);
        if (NotificationController* notifications = NotificationController::Instance())
            notifications->SetNotification(line, NotificationType::Tutorial);
    };
    // The first trip is the last quest; after a scene load the diary shows the travel controls.
    travel_hooks::waitAndCheckQuest = [](int quest) {
        if (TutorialController* tutorial = TutorialController::Instance()) tutorial->PassTaskCheck(quest);
    };
    travel_hooks::showTravelControllerObjects = [] {
        if (PanelActivity* panels = PanelActivity::Instance()) panels->ShowTravelControllerObjects();
    };
}

void RegisterTutorialTemplates() {
    // The sprites come first, since the templates below refer to them by name.
    RegisterTutorialSprites();
    Prefabs::Register("Hint:Hand", [] {
        GameObject* go = ScreenHint("Hand", kHandSprite);
        auto* rotate = go->AddComponent<HandRotate>();
        rotate->radius = 12.0f;
        // Off by default: the hand keeps still unless the hint's user enables the motion.
        rotate->set_enabled(false);
        return go;
    });
    Prefabs::Register("Hint:ScreenArrow", [] { return ScreenHint("ScreenArrow", kArrowSprite); });
    Prefabs::Register("Hint:Arrow", [] { return WorldLook("Arrow", ArrowParts(0.8f)); });
    Prefabs::Register("Hint:HookArrow", [] { return WorldLook("HookArrow", ArrowParts(25.0f)); });
    // The quest raises the marker 5 m over its place and scales it four times: the diamond is drawn
    // below the marker's origin so that it ends up just over the landing, where the player looks.
    Prefabs::Register("Hint:PlotMarker", [] {
        // Worked through: 1.05 below the origin becomes 4.2 at scale 4, so with the marker 5 m up
        // the diamond's centre is 0.8 m over the place. Its half diagonal of 0.113 becomes 0.45,
        // so it spans about 0.35 to 1.25 m.
        return WorldLook("PlotMarker", {{{0, -1.05f, 0}, {0.16f, 0.16f, 0.03f}, kHintYellow, {0, 0, 45}}});
    });
    Prefabs::Register("Prop:Box", [] {
        // The band is 0.72 wide against the box's 0.7. It stands out 0.01 on each side, which
        // keeps its faces from flickering against the wood.
        const Vector4 wood{0.55f, 0.38f, 0.2f, 1}, band{0.3f, 0.2f, 0.1f, 1};
        return QuestProp(99, "QuestBox", {{{0, 0.2f, 0}, {0.7f, 0.55f, 0.7f}, wood},
                                          {{0, 0.2f, 0}, {0.72f, 0.08f, 0.72f}, band},
                                          {{0, 0.49f, 0}, {0.5f, 0.02f, 0.5f}, band}});
    });
    Prefabs::Register("Prop:Bottle", [] {
        // The bottle lies along z: the body ends at 0.16, where the neck begins, and the neck ends
        // at 0.28. The cork starts at 0.275, slightly inside the neck, so no gap shows.
        const Vector4 glass{0.45f, 0.75f, 0.6f, 0.8f}, cork{0.7f, 0.55f, 0.35f, 1};
        return QuestProp(98, "QuestBottle", {{{0, 0.06f, 0}, {0.12f, 0.12f, 0.32f}, glass},
                                             {{0, 0.06f, 0.22f}, {0.06f, 0.06f, 0.12f}, glass},
                                             {{0, 0.06f, 0.3f}, {0.05f, 0.05f, 0.05f}, cork}});
    });
    Prefabs::Register(kNoteItemTemplate, [] { return BuildNoteItemTemplate(); });
}

// `parents` is a copy, so the anchors added here do not reach the caller's map. With a null
// `canvas` there are no screen anchors and no diary, but the controller and its quests are still
// built.
GameObject* BuildTutorial(Transform* canvas, std::map<std::string, Transform*> parents) {
    RegisterTutorialTemplates();
    if (canvas) {
        parents["HintParent:Move"] = ScreenAnchor("HintParent:Move", canvas, {0, 0}, {170, 200});
        parents["HintParent:Look"] = ScreenAnchor("HintParent:Look", canvas, {0.5f, 0.5f}, {220, 60});
        // Found by name, so the action button has to be built before the tutorial; without it,
        // hints on that button get no parent.
        if (GameObject* action = GameObject::Find("ActionButton"))
            parents["HintParent:ActionButton"] = ScreenAnchor("HintParent:ActionButton", action->transform(), {0.8f, 0.6f}, {0, 0});
        AddPanelAnchors(canvas, parents);
    }

    // Must come before the quests are made, because it adds the diary's own anchors to `parents`.
    DairyController* diary = canvas ? BuildDiary(canvas, parents) : nullptr;
    if (!GameObject::Find(kSpawnQuestResourcesPoint))
        GameObject::Create(kSpawnQuestResourcesPoint)->transform()->set_position(kQuestPropSpawn);

    GameObject* root = GameObject::Create("TutorialController");
    // Kept inactive until the quests, their hints and the inventory are connected.
    root->SetActive(false);
    auto* controller = root->AddComponent<TutorialController>();
    controller->tutorialStorage = &Data().storage;
    if (GameObject* inventory = GameObject::Find("Tidewell")) controller->inventory = inventory->GetComponent<UI_Inventory>();

    // Quests are added in number order, so a quest's place in questList is its number. Each gets a
    // child object of its own.
    for (int q = 0; q < TutorialStorage::kQuestCount; ++q) {
        GameObject* holder = GameObject::Create("Quest" + std::to_string(q), root->transform());
        TutorialQuest* quest = AddQuestComponent(q, holder);
        quest->tutorialController = controller;
        // The hint data may cover fewer quests than there are; the remaining ones simply have no
        // hints.
        if (q < static_cast<int>(Data().hints.size()))
            for (const QuestHintName& hint : Data().hints[static_cast<size_t>(q)]) {
                QuestResourceStructure r;
                r.resource = hint.resource;
                // An unknown parent name is not an error. The hint is still added, with its parent
                // unset, so the positions in questResource stay the same as in the data.
                if (auto it = parents.find(hint.parent); it != parents.end()) r.parent = it->second;
                quest->questResource.push_back(std::move(r));
            }
        controller->questList.push_back(quest);
    }

    GameObject* panels = GameObject::Create("PanelActivity");
    panels->SetActive(false);
    auto* activity = panels->AddComponent<PanelActivity>();
    if (UI_Inventory* inventory = controller->inventory.get()) {
        activity->inventory = inventory;
        activity->inventoryPanel = inventory->inventory;
    }
    // The crafting panel is hidden as it is built (out of the finds' sight): its opener knows it.
    if (GameObject* button = GameObject::Find(kCraftButton)) {
        activity->craftButton = button->GetComponent<showcraftbutton>();
        if (showcraftbutton* opener = activity->craftButton.get()) {
            // One lookup serves both: the activity gets the panel itself, the controller its
            // transform as the parent for crafting hints. Without a craft button both stay unset.
            activity->craftPanel = opener->craft;
            if (GameObject* panel = opener->craft.get()) controller->craftParent = panel->transform();
        }
    }

    // The diary was built before the controller existed, so this link can only be made now.
    if (diary) diary->tutorialController = controller;
    // The panel activity goes live before the controller, so it is there when the quests start.
    panels->SetActive(true);
    root->SetActive(true);
    return root;
}

}  // namespace content
