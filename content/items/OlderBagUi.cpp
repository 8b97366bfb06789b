/*
 * Builds a bag window, a craft window and an instrument strip in code under a given canvas, and
 * lets a developer key show and hide them. One Bag component on the root is shared by the grid,
 * the requirements panel, the messages and the strip, so they work on the same contents. The root
 * stays inactive while objects are made and their fields are joined up, and is switched on as the
 * last step with the windows themselves still hidden. From then on OlderBagToggle opens and closes
 * them, while button listeners carry clicks to the craft components and the message controller.
 */
#include "content/items/OlderBagUi.h"

#include <array>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/items/InventorySprites.h"
#include "content/ui/UiParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"
#include "items/BagUI.h"
#include "items/ContaineerManager.h"
#include "items/CraftController.h"
#include "items/InstrumentPanel.h"
#include "items/RequiresPanel.h"
#include "items/UI_Inventory.h"
#include "notifications/ApearingMessage.h"
#include "notifications/MessagesController.h"

using namespace engine;

namespace content {

namespace {

constexpr const char* kElementTemplate = "OlderBagElement";
const Vector4 kPanel{0.05f, 0.09f, 0.11f, 0.9f};

// The older ids drawn with the inventory's item pictures of the same things.
constexpr std::array<const char*, ItemTable::kCount> kIcons = {
    "item_hammer",      "item_brick",       "item_metal_ingot",    "item_axe",    "item_spear",
    "item_cup_of_water", "item_cup_of_water", "item_floor",        "item_hook",   "item_water_purifier",
    "item_fireplace",   "item_chair",       "item_table",          "item_fishing_rod", "item_cup_of_water",
    "item_raw_fish",    "item_cooked_fish", "item_pillar",         "item_ladder"};

Button* CaptionButton(GameObject* go, std::string_view caption, int fontSize = 15) {
    return AddCaptionButton(go, "inv/button", {0.20f, 0.34f, 0.42f, 0.95f}, caption, fontSize);
}

// Has is asked first so that Get is called only for a clip that exists. A missing sound gives a
// null clip, and the interface is still built.
AudioClipPtr ClipOrNone(std::string_view name) {
    const std::string key(name);
    return AudioClips::Has(key) ? AudioClips::Get(key) : nullptr;
}

// One bag cell: the tile, the icon ("Image") and the count ("Count").
GameObject* BuildElement() {
    GameObject* cell = GameObject::Create("slot1");
    cell->AddComponent<RectTransform>()->set_sizeDelta({56, 56});
    AddImage(cell, "inv/slot", {1, 1, 1, 0.9f});
    GameObject* icon = FillParent("Image", cell->transform(), 5);
    auto* element = cell->AddComponent<BagElement>();
    element->_image = AddImage(icon, "", {1, 1, 1, 1});
    GameObject* count = UiObject("Count", cell->transform(), {1, 0}, {1, 0}, {48, 20}, {-4, 2});
    element->_count = AddText(count, "", 13, TextAnchor::LowerRight);
    // Icon and count start hidden, so a fresh cell shows only its tile until something is put in
    // it.
    icon->SetActive(false);
    count->SetActive(false);
    return cell;
}

// F6 opens and closes the view; while it is open the pointer is free for its buttons.
class OlderBagToggle : public Component {
public:
    Ref<BagUI> bagUi;
    Ref<CraftController> craft;
    Ref<GameObject> strip;
    Ref<MessagesController> messages;
    void Update() override {
        // Outside developer mode the key does nothing, and GetKeyDown reacts to the press, not to
        // every frame the key is held.
        if (!Application::developerMode() || !Input::GetKeyDown(KeyCode::F6)) return;
        BagUI* ui = bagUi.get();
        if (!ui) return;
        // The BagUI sits on the grid, so its parent is the frame and the frame's parent is the
        // window. Putting another object between them would make this test the wrong object.
        Transform* frame = ui->transform()->parent();
        GameObject* window = frame && frame->parent() ? frame->parent()->gameObject() : nullptr;
        // The state is read from the window itself rather than kept in a flag, so it stays right
        // if something else hides the window. With no window found this counts as closed, and the
        // key opens.
        const bool open = !(window && window->activeSelf());
        if (GameObject* s = strip.get()) s->SetActive(open);
        // Messages are cleared both on opening and on closing, so an old one is not left from the
        // last item.
        if (MessagesController* m = messages.get()) m->HideAll();
        if (open) {
            ui->ShowBag();
            if (CraftController* c = craft.get()) {
                // The craft window is switched on before its first tab is opened, so each opening
                // starts at the first category.
                c->gameObject()->SetActive(true);
                c->OpenCraft1();
            }
            Cursor::set_lockState(CursorLockMode::None);
            Cursor::set_visible(true);
            return;
        }
        ui->HideBag();
        if (CraftController* c = craft.get()) c->gameObject()->SetActive(false);
        // The ordinary inventory needs the pointer too, so the cursor is locked and hidden again
        // only when that one is not open.
        if (!UI_Inventory::isOpen) {
            Cursor::set_lockState(CursorLockMode::Locked);
            Cursor::set_visible(false);
        }
    }
};

// The category panel `name` with one element per id, in a row of 76-unit cells.
GameObject* BuildCategory(Transform* window, const char* name, const std::vector<int>& ids, MessagesController* messages) {
    GameObject* panel = UiObject(name, window, {0, 1}, {0, 1}, {500, 76}, {10, -52});
    for (size_t i = 0; i < ids.size(); ++i) {
        // Cells are 68 wide at steps of 76, which leaves gaps of 8. Six cells, the longest list
        // used here, end at 5 * 76 + 68 = 448, inside the panel's 500.
        GameObject* cell = UiObject("CraftElement", panel->transform(), {0, 0.5f}, {0, 0.5f}, {68, 68},
                                    {static_cast<float>(i) * 76.0f, 0});
        AddImage(FillParent("Icon", cell->transform(), 6), "", {1, 1, 1, 1});
        // The tile sits behind the icon, on the cell itself, so the icon stays the first child.
        Button* button = CaptionButton(cell, "");
        auto* element = cell->AddComponent<CraftElement>();
        element->_id = ids[i];
        // Listeners hold Ref handles and check them at each click, so a null one is skipped rather
        // than used. The element handles the click first, and then the message is set for the same
        // id.
        button->onClick.AddPersistentListener([ref = Ref<CraftElement>(element), msg = Ref<MessagesController>(messages)] {
            CraftElement* e = ref.get();
            if (!e) return;
            e->OnClick();
            if (MessagesController* m = msg.get()) m->SetMessage(ActionState::Build, e->_id);
        });
    }
    // Each category starts hidden; the craft controller gets all three and the tab buttons switch
    // between them.
    panel->SetActive(false);
    return panel;
}

}  // namespace

GameObject* BuildOlderBagUi(Transform* canvas) {
    // Comes before any image is made, because the parts below ask for their "inv/" sprites by
    // name.
    RegisterInventorySprites();
    // The prefab registry outlives one call, so the check keeps a second build from registering
    // the cell template again.
    if (!Prefabs::Has(kElementTemplate)) Prefabs::Register(kElementTemplate, [] { return BuildElement(); });

    GameObject* root = FillParent("OlderBag", canvas);
    // Switched off before any component is added and on again at the very end, so nothing under it
    // is active with half of its fields set.
    root->SetActive(false);

    auto* images = root->AddComponent<ImageContaineer>();
    // The id is also the index into kIcons, so that list must follow the order of ItemTable and
    // have a name for each id. If kCount grows without a new name, the array still compiles and
    // its last entry is a null pointer.
    for (int id = 0; id < ItemTable::kCount; ++id)
        images->_itemsImages.emplace_back(id, kIcons[static_cast<size_t>(id)], ItemTable::GetItem(id)->Name);
    auto* manager = root->AddComponent<ContaineerManager>();
    manager->_imageContaineer = images;
    auto* bag = root->AddComponent<Bag>();

    // The messages sit along the bottom of the craft window.
    auto* messages = root->AddComponent<MessagesController>();

    // The bag window: window > frame > grid, as the grid looks two levels up for its window.
    GameObject* window = UiObject("BagWindow", root->transform(), {0, 0.5f}, {0, 0.5f}, {340, 330}, {30, 20});
    AddImage(window, "inv/panel", kPanel, Pointer::Catches);
    AddText(UiObject("Title", window->transform(), {0, 1}, {0, 1}, {300, 26}, {14, -10}), "OLDER BAG", 18, TextAnchor::UpperLeft);
    GameObject* frame = UiObject("Frame", window->transform(), {0, 1}, {0, 1}, {320, 280}, {10, -40});
    GameObject* grid = FillParent("Grid", frame->transform());
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {56, 56};
    layout->spacing = {8, 8};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns take 5 * 56 + 4 * 8 = 312 of the frame's 320. Four rows take 248 of its 280 in
    // height, and a fifth would not fit.
    layout->constraintCount = 5;
    auto* bagUi = grid->AddComponent<BagUI>();
    bagUi->_bag = bag;
    bagUi->_element = Prefabs::Get(kElementTemplate);
    bagUi->_audioBag = ClipOrNone(SoundNames::Bag);
    window->SetActive(false);

    // The craft window: three tabs, three category panels and the chosen item.
    GameObject* craftWindow = UiObject("CraftWindow", root->transform(), {0, 0.5f}, {0, 0.5f}, {520, 420}, {390, 20});
    AddImage(craftWindow, "inv/panel", kPanel, Pointer::Catches);
    auto* craft = craftWindow->AddComponent<CraftController>();
    const std::array<const char*, 3> tabs = {"TOOLS", "HOUSEHOLD", "BUILDING"};
    std::array<Button*, 3> tabButtons{};
    // Tabs are 160 wide at steps of 168, so the third ends at 10 + 336 + 160 = 506, inside the
    // window's 520.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabButtons[i] = CaptionButton(UiObject(tabs[i], craftWindow->transform(), {0, 1}, {0, 1}, {160, 34},
                                           {10 + static_cast<float>(i) * 168.0f, -10}),
                                  tabs[i]);
    // The numbers are ItemTable ids, the same ones that index kIcons: 0, 3, 4, 8 and 13 show the
    // hammer, axe, spear, hook and fishing rod. Ids 1, 2, 6, 14 and 16 are in none of the three
    // lists, so they get no craft button here.
    craft->_craft1 = BuildCategory(craftWindow->transform(), "Tools", {0, 3, 4, 8, 13}, messages);
    craft->_craft2 = BuildCategory(craftWindow->transform(), "Household", {5, 9, 10, 11, 12, 15}, messages);
    craft->_craft3 = BuildCategory(craftWindow->transform(), "Building", {7, 17, 18}, messages);
    // The tabs are tied to the controller by position, so the order of `tabs` must match _craft1,
    // _craft2 and _craft3.
    tabButtons[0]->onClick.AddPersistentListener(craft, &CraftController::OpenCraft1);
    tabButtons[1]->onClick.AddPersistentListener(craft, &CraftController::OpenCraft2);
    tabButtons[2]->onClick.AddPersistentListener(craft, &CraftController::OpenCraft3);

    GameObject* itemObject = UiObject("ItemPanel", craftWindow->transform(), {0, 1}, {0, 1}, {500, 190}, {10, -136});
    AddImage(itemObject, "inv/panel", {0.10f, 0.15f, 0.18f, 0.9f});
    auto* itemPanel = itemObject->AddComponent<ItemPanel>();
    itemPanel->_image = AddImage(UiObject("Icon", itemObject->transform(), {0, 1}, {0, 1}, {72, 72}, {10, -10}), "", {1, 1, 1, 1});
    itemPanel->_name = AddText(UiObject("Name", itemObject->transform(), {0, 1}, {0, 1}, {300, 26}, {92, -10}), "", 18, TextAnchor::UpperLeft);
    itemPanel->_discription = AddText(UiObject("Description", itemObject->transform(), {0, 1}, {0, 1}, {390, 40}, {92, -40}), "",
                                      13, TextAnchor::UpperLeft, {1, 1, 1, 0.8f});
    GameObject* requiresObject = UiObject("Requires", itemObject->transform(), {0, 0}, {0, 0}, {330, 60}, {10, 10});
    // There are places for three ingredients. At steps of 110 and 104 wide, the last ends at 324,
    // inside the 330 of the panel; all start hidden.
    for (int r = 0; r < 3; ++r) {
        GameObject* row = UiObject("Require", requiresObject->transform(), {0, 0.5f}, {0, 0.5f}, {104, 56},
                                   {static_cast<float>(r) * 110.0f, 0});
        AddImage(UiObject("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {48, 48}, {0, 0}), "", {1, 1, 1, 1});
        AddText(UiObject("Count", row->transform(), {0, 0.5f}, {0, 0.5f}, {54, 24}, {52, 0}), "", 15, TextAnchor::MiddleLeft);
        row->SetActive(false);
    }
    auto* needs = requiresObject->AddComponent<RequiresPanel>();
    GameObject* craftButtonObject = UiObject("Craft", itemObject->transform(), {1, 0}, {1, 0}, {140, 44}, {-10, 16});
    Button* craftButton = CaptionButton(craftButtonObject, "CRAFT", 17);
    needs->_craftButton = craftButton;
    needs->_craftButtonOn = "inv/button";
    needs->_craftButtonOff = "inv/slot";
    needs->_bag = bag;
    needs->_bagUi = bagUi;
    needs->_craftSound = ClipOrNone(SoundNames::Craft);
    itemPanel->_requiresPanel = needs;
    craft->_itemPanel = itemPanel;

    // The requirement message of the chosen item (colour tags are kept in its text) and the
    // take message, below the item panel.
    GameObject* needObject = UiObject("NeedMessage", craftWindow->transform(), {0, 0}, {0, 0}, {500, 80}, {10, 10});
    messages->_messageNeed = AddText(needObject, "", 13, TextAnchor::UpperLeft, {0.9f, 0.95f, 1.0f, 0.95f});
    GameObject* takeObject = UiObject("TakeMessage", craftWindow->transform(), {0, 0}, {0, 0}, {500, 24}, {10, 10});
    messages->_messageTake = AddText(takeObject, "Take", 15, TextAnchor::UpperLeft);
    messages->_bag = bag;
    needObject->SetActive(false);
    takeObject->SetActive(false);

    // A craft the bag has no room for says so, fading in and out over the craft window.
    GameObject* fullObject = UiObject("NoRoomMessage", craftWindow->transform(), {0.5f, 1}, {0.5f, 1}, {300, 30}, {0, 20});
    Image* fullBack = AddImage(fullObject, "inv/button", {0.35f, 0.08f, 0.08f, 0.9f});
    Text* fullText = AddText(FillParent("Text", fullObject->transform()), "No room in the bag", 16, TextAnchor::MiddleCenter);
    auto* noRoom = fullObject->AddComponent<ApearingMessage>();
    noRoom->apearTime = 0.25f;
    noRoom->waitTime = 1.0f;
    noRoom->disapearTime = 0.5f;
    // The backing and the text are both listed so that they fade together.
    noRoom->workWith = {Ref<Graphic>(fullBack), Ref<Graphic>(fullText)};
    craftButton->onClick.AddPersistentListener([panel = Ref<RequiresPanel>(needs), fade = Ref<ApearingMessage>(noRoom),
                                               msg = Ref<MessagesController>(messages)] {
        RequiresPanel* p = panel.get();
        if (!p) return;
        // Craft runs first and its result decides on the notice. The message is then set again
        // whether or not anything was made, provided an item is chosen; _currentItemCraft may be
        // null.
        const bool made = p->Craft();
        if (!made)
            if (ApearingMessage* f = fade.get()) f->Apear();
        if (MessagesController* m = msg.get(); m && p->_currentItemCraft) m->SetMessage(ActionState::Build, p->_currentItemCraft->ID);
    });
    itemObject->SetActive(false);
    craftWindow->SetActive(false);

    // The instrument strip: the bag's usable entries along the top of the screen.
    GameObject* strip = UiObject("InstrumentStrip", root->transform(), {0.5f, 1}, {0.5f, 1}, {6 * 64.0f + 16, 72}, {0, -50});
    AddImage(strip, "inv/panel", {0.04f, 0.07f, 0.09f, 0.6f});
    for (int i = 0; i < 6; ++i) {
        GameObject* cell = UiObject("Instrument", strip->transform(), {0, 0.5f}, {0, 0.5f}, {56, 56}, {12 + i * 64.0f, 0});
        AddImage(cell, "inv/slot", {1, 1, 1, 0.9f});
        auto* element = cell->AddComponent<InstrumentElement>();
        element->_image = AddImage(FillParent("Image", cell->transform(), 5), "", {1, 1, 1, 1});
        element->_count = AddText(UiObject("Count", cell->transform(), {1, 0}, {1, 0}, {48, 20}, {-4, 2}), "", 13, TextAnchor::LowerRight);
        GameObject* mark = FillParent("Active", cell->transform());
        element->_active = AddImage(mark, "inv/frame", {1.0f, 0.86f, 0.45f, 1});
        mark->SetActive(false);
    }
    auto* instruments = strip->AddComponent<InstrumentPanel>();
    instruments->_bag = bag;
    strip->SetActive(false);

    // The toggle lives on the root, not on a window, so the object that listens for the key is not
    // one of those it hides.
    auto* toggle = root->AddComponent<OlderBagToggle>();
    toggle->bagUi = bagUi;
    toggle->craft = craft;
    toggle->strip = strip;
    toggle->messages = messages;
    // Must stay last: by now all references are set and the windows and strip have been hidden one
    // by one, so switching the root on shows none of them.
    root->SetActive(true);
    return root;
}

}  // namespace content
