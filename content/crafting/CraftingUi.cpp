/*
 * Builds the crafting window as a tree of UI objects, hidden at first, and wires its buttons to
 * the crafting components. BuildCraftingUi drives the helpers: a single entry template serves
 * every tab panel, the player's groups and then the station kinds get a tab button and a tab panel
 * each, and the preview and the HUD button follow. UI_Crafting on the inventory root is the shared
 * state, collecting tab panels, queues and station output panels as they are made. The recipe
 * entries are added only once these lists are filled.
 */
#include "content/crafting/CraftingUi.h"

#include <string>

#include "content/crafting/CraftingContent.h"
#include "content/items/InventorySprites.h"
#include "content/ui/UiParts.h"
#include "crafting/ItemPreviewController.h"
#include "crafting/ResourceNeedController.h"
#include "crafting/UI_CraftBuildingContainer.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "crafting/UI_Crafting.h"
#include "crafting/UI_CraftingTab.h"
#include "crafting/showcraftbutton.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ItemCatalogue.h"
#include "items/PickupButtonHandler.h"
#include "items/UI_Inventory.h"

using namespace engine;

namespace content {

namespace {

// kPanel also backs the offline notice, kInset the areas that lie on the window, and kTabColour
// every caption button, not the tabs alone.
const Vector4 kPanel{0.05f, 0.09f, 0.11f, 0.92f};
const Vector4 kInset{0.10f, 0.15f, 0.18f, 0.90f};
const Vector4 kTabColour{0.20f, 0.34f, 0.42f, 0.95f};

Button* CaptionButton(GameObject* go, std::string_view caption, int fontSize = 16) {
    return AddCaptionButton(go, "inv/button", kTabColour, caption, fontSize);
}

// One recipe entry: its icon and title, a click selects it.
GameObject* BuildEntryTemplate(Transform* parent) {
    GameObject* entry = UiObject("RecipeEntry", parent, {0, 1}, {0, 1}, {112, 96}, {0, 0});
    Button* button = AddButton(entry, "inv/slot", {1, 1, 1, 0.9f});
    Image* icon = AddImage(UiObject("Icon", entry->transform(), {0.5f, 1}, {0.5f, 1}, {56, 56}, {0, -6}), "inv/empty", {1, 1, 1, 1});
    Text* title = AddText(UiObject("Title", entry->transform(), {0.5f, 0}, {0.5f, 0}, {108, 30}, {0, 4}), "", 12,
                          TextAnchor::MiddleCenter);
    auto* ui = entry->AddComponent<UI_CraftItemUI>();
    ui->ImageCraftItem = icon;
    ui->TitleText = title;
    button->onClick.AddPersistentListener(ui, &UI_CraftItemUI::ClickHandle);
    // The template itself stays hidden; all holders point at this one object through craftItemUI,
    // so a change to it reaches every tab.
    entry->SetActive(false);
    return entry;
}

// A tab panel: the group with its state, its entries laid out in a grid.
UI_CraftItemsHolder* BuildTabPanel(const std::string& name, Transform* parent, GameObject* entryTemplate, CraftInfoType type) {
    // All tab panels take this same place, so they cover one another if more than one is active.
    GameObject* tab = UiObject(name.c_str(), parent, {0, 1}, {0, 1}, {620, 360}, {24, -96});
    AddImage(tab, "inv/panel", kInset);
    GameObject* content = FillParent("Content", tab->transform(), 10);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {112, 96};
    grid->spacing = {8, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns take 5 * 112 + 4 * 8 = 592 of the panel's 620 units, and three rows take 3 * 96
    // + 2 * 8 = 304 of its 360, so 15 entries fit. Change cell size, spacing and column count
    // together.
    grid->constraintCount = 5;
    auto* info = tab->AddComponent<UI_CraftInfo>();
    info->Type = type;
    auto* holder = tab->AddComponent<UI_CraftItemsHolder>();
    holder->content = content;
    holder->craftItemUI = entryTemplate;
    holder->Info = info;
    holder->IsBase = false;
    tab->SetActive(false);
    return holder;
}

// Here x is the distance from the first tab, not from the window's edge: the 24 added to it is the
// left margin shared with the tab panels. The panel passed in must exist already.
UI_CraftingTab* BuildTabButton(const std::string& name, const std::string& caption, Transform* parent, float x,
                               GameObject* root, GameObject* tabPanel) {
    GameObject* go = UiObject(name.c_str(), parent, {0, 1}, {0, 1}, {140, 36}, {24 + x, -52});
    Button* button = CaptionButton(go, caption);
    auto* tab = go->AddComponent<UI_CraftingTab>();
    tab->invGO = root;
    tab->tab = tabPanel;
    // ToggleTab is overloaded, and the cast picks the version without arguments that a click can
    // call.
    button->onClick.AddPersistentListener(tab, static_cast<void (UI_CraftingTab::*)()>(&UI_CraftingTab::ToggleTab));
    return tab;
}

// The preview on the right: icon, title, description, the ingredient rows, the time and buttons.
ItemPreviewController* BuildPreview(GameObject* panel, int rows) {
    // The tab panels end at 24 + 620 = 644 and this begins at 1000 - 24 - 320 = 656, which leaves
    // a gap of 12; widening either one needs the other moved.
    GameObject* preview = UiObject("CraftPreview", panel->transform(), {1, 1}, {1, 1}, {320, 484}, {-24, -52});
    AddImage(preview, "inv/panel", kInset);
    auto* controller = preview->AddComponent<ItemPreviewController>();
    controller->Preview = AddImage(UiObject("Icon", preview->transform(), {0.5f, 1}, {0.5f, 1}, {80, 80}, {0, -12}), "inv/empty", {1, 1, 1, 1});
    controller->Title = AddText(UiObject("Title", preview->transform(), {0.5f, 1}, {0.5f, 1}, {290, 28}, {0, -96}), "", 20,
                                TextAnchor::UpperCenter);
    controller->Description = AddText(UiObject("Description", preview->transform(), {0.5f, 1}, {0.5f, 1}, {290, 64}, {0, -126}), "",
                                      13, TextAnchor::UpperLeft, {1, 1, 1, 0.8f});
    // The block grows downwards with the row count. Three rows end 194 + 120 = 314 below the top,
    // and the time line starts at 484 - 116 - 26 = 342; a fourth row would bring the block to 354,
    // into that line.
    GameObject* needs = UiObject("Needs", preview->transform(), {0.5f, 1}, {0.5f, 1}, {290, 40.0f * rows}, {0, -194});
    auto* needController = needs->AddComponent<ResourceNeedController>();
    for (int i = 0; i < rows; ++i) {
        GameObject* row = UiObject("Need", needs->transform(), {0, 1}, {0, 1}, {290, 36}, {0, -40.0f * i});
        Image* icon = AddImage(UiObject("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {32, 32}, {8, 0}), "inv/empty", {1, 1, 1, 1});
        Text* count = AddText(UiObject("Count", row->transform(), {0, 0.5f}, {0, 0.5f}, {200, 30}, {52, 0}), "0", 18,
                              TextAnchor::MiddleLeft);
        auto* need = row->AddComponent<UI_ResourceNeeded>();
        need->resourceImage = icon;
        need->resourceCount = count;
        need->transparent = "inv/empty";
        // Rows are added from top to bottom, so the order of this list is the order on screen.
        needController->needs.emplace_back(need);
    }
    controller->need = needController;
    controller->craftTime = AddText(UiObject("CraftTime", preview->transform(), {0.5f, 0}, {0.5f, 0}, {290, 26}, {0, 116}), "", 18,
                                    TextAnchor::MiddleCenter);
    GameObject* multi = UiObject("MultiButton", preview->transform(), {0.5f, 0}, {0.5f, 0}, {280, 44}, {0, 66});
    Button* multiButton = CaptionButton(multi, ItemPreviewController::kCraft, 18);
    multiButton->onClick.AddPersistentListener(controller, &ItemPreviewController::MultiButtonHandle);
    controller->multiButton = multiButton;
    // The caption is taken to be the button's first child. Anything placed in the button ahead of
    // it would leave the controller with the wrong object.
    controller->multiButtonText = multi->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
    GameObject* boost = UiObject("CoinFinish", preview->transform(), {0.5f, 0}, {0.5f, 0}, {280, 40}, {0, 16});
    Button* boostButton = CaptionButton(boost, "FINISH NOW", 15);
    boostButton->onClick.AddPersistentListener(controller, &ItemPreviewController::BoostButtonHandle);
    controller->boostButton = boostButton;
    // The label is made from the controller's own constant, so a new price shows here without a
    // second edit.
    controller->boostCost = AddText(UiObject("Cost", boost->transform(), {1, 0.5f}, {1, 0.5f}, {60, 30}, {-8, 0}),
                                    std::to_string(ItemPreviewController::kCoinFinishPrice), 14, TextAnchor::MiddleRight,
                                    {1.0f, 0.85f, 0.3f, 1});
    GameObject* offline = UiObject("NoInternet", preview->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {290, 80}, {0, 0});
    AddImage(offline, "inv/panel", kPanel, Pointer::Catches);
    AddText(FillParent("Text", offline->transform(), 8), "No connection: boosts need the internet", 15, TextAnchor::MiddleCenter);
    Button* offlineClose = offline->AddComponent<Button>();
    // The whole notice is its own close button. The handler holds a Ref and tests it, so a click
    // that comes after the object is gone does nothing.
    offlineClose->onClick.AddPersistentListener([ref = Ref<GameObject>(offline)] {
        if (GameObject* o = ref.get()) o->SetActive(false);
    });
    offline->SetActive(false);
    controller->panelNoInternet = offline;
    return controller;
}

// A station kind's output panel, under the tab area: the take-all button first, then the slots.
GameObject* BuildStationSlots(const std::string& kind, Transform* parent, UI_Inventory* inventory) {
    // The top edge lies at 18 + 84 = 102 above the window's bottom, below the tab panels, which
    // end at 580 - 96 - 360 = 124.
    GameObject* panel = UiObject((kind + kStationSlotsSuffix).c_str(), parent, {0, 0}, {0, 0}, {620, 84}, {24, 18});
    AddImage(panel, "inv/panel", kInset, Pointer::Catches);
    GameObject* inner = FillParent("Panel", panel->transform(), 8);
    GameObject* takeAll = UiObject("TakeAll", inner->transform(), {1, 0.5f}, {1, 0.5f}, {150, 44}, {0, 0});
    Button* takeButton = CaptionButton(takeAll, "TAKE ALL");
    auto* handler = takeAll->AddComponent<PickupButtonHandler>();
    handler->inv = inventory;
    takeButton->onClick.AddPersistentListener(handler, &PickupButtonHandler::Pickup);
    GameObject* holder = UiObject("SlotsHolder", inner->transform(), {0, 0.5f}, {0, 0.5f}, {420, 64}, {0, 0});
    // Slots are 60 wide and start 68 apart, so the fourth ends at 3 * 68 + 60 = 264. The holder's
    // 420 has room for six, ending at 400; a higher kStationSlots needs a wider holder.
    for (int i = 0; i < kStationSlots; ++i) {
        GameObject* slot = UiObject("Slot", holder->transform(), {0, 0.5f}, {0, 0.5f}, {60, 60}, {i * 68.0f, 0});
        AddImage(slot, "inv/slot", {1, 1, 1, 0.9f}, Pointer::Catches);
        AddImage(FillParent("Image", slot->transform(), 5), "inv/empty", {1, 1, 1, 1});
        AddText(UiObject("Text", slot->transform(), {1, 0}, {1, 0}, {48, 20}, {-4, 2}), "0", 13, TextAnchor::LowerRight);
        slot->AddComponent<UI_CraftBuildingContainerSlot>();
    }
    panel->SetActive(false);
    return panel;
}

}  // namespace

// A null root returns null before anything is made, while a null canvas only moves the HUD button
// under the root. The function does not look for an earlier window, so a second call on the same
// root would add everything again.
GameObject* BuildCraftingUi(GameObject* root, Transform* canvas) {
    if (!root) return nullptr;
    // Comes before the first image, since the builders below ask for their sprites by name.
    RegisterInventorySprites();
    const CraftingSettings& settings = Crafting();

    GameObject* panel = UiObject(kCraftingPanel, root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 580}, {0, 40});
    panel->SetActive(false);
    AddImage(panel, "inv/panel", kPanel, Pointer::Catches);
    AddText(UiObject("Title", panel->transform(), {0, 1}, {0, 1}, {400, 30}, {24, -14}), "CRAFTING", 20, TextAnchor::UpperLeft);
    GameObject* entryTemplate = BuildEntryTemplate(panel->transform());

    // Sits on the root rather than on the window, so hiding the window does not switch this
    // component off.
    auto* crafting = root->AddComponent<UI_Crafting>();
    crafting->inv = root->GetComponent<UI_Inventory>();
    crafting->craftBoostConfig = settings.boosts;

    UI_CraftingTab* mainTab = nullptr;
    float x = 0;
    for (const char* group : CraftingGroups) {
        UI_CraftItemsHolder* holder = BuildTabPanel(group, panel->transform(), entryTemplate, CraftInfoType::Main);
        std::string caption = group;
        // Only the caption is changed; the object's name keeps the group's spelling, as in
        // "FireplaceTab" under the caption "FIREPLACE". The cast to unsigned char is needed
        // because toupper is undefined for negative values.
        for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        UI_CraftingTab* tab = BuildTabButton(std::string(group) + kStationTabSuffix, caption, panel->transform(), x, root, holder->gameObject());
        // The first group's tab becomes the main tab handed to the HUD button, so the order of
        // CraftingGroups decides it.
        if (!mainTab) mainTab = tab;
        // A tab's width of 140 plus a gap of 8: the third button gets x = 296 and stands at 320.
        x += 148;
        // Only the player's groups go into allTabs; the station kinds below join groups but not
        // this list.
        crafting->allTabs.emplace_back(holder->gameObject());
        crafting->groups.emplace_back(holder);
        // A group gets one queue for each settings entry that names it, so it may have several or
        // none. An entry naming no group in CraftingGroups makes no queue, without a message.
        for (const CraftQueueSettings& q : settings.queues)
            if (q.group == group) {
                QueueEditorSetup setup;
                setup.craftingInfo = holder->Info;
                setup.queueLimit = q.limit;
                setup.type = q.type;
                crafting->queues.push_back(std::move(setup));
            }
    }
    // The station kinds: a tab button and panel each that every placed station copies; they are
    // never shown themselves.
    for (const char* kind : StationGroups) {
        UI_CraftItemsHolder* holder = BuildTabPanel(kind, panel->transform(), entryTemplate, CraftInfoType::Building);
        std::string caption = kind;
        for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // x is not advanced in this loop: every station kind's button takes the same place, right
        // after the last player's tab.
        GameObject* button = BuildTabButton(std::string(kind) + kStationTabSuffix, caption, panel->transform(), x, root,
                                            holder->gameObject())->gameObject();
        button->SetActive(false);
        crafting->groups.emplace_back(holder);
        crafting->stationPanels.emplace_back(BuildStationSlots(kind, panel->transform(), crafting->inv.get()));
    }
    ItemPreviewController* preview = BuildPreview(panel, settings.ingredientRows);
    preview->crafting = crafting;
    preview->inventory = crafting->inv;

    GameObject* close = UiObject("Close", panel->transform(), {1, 1}, {1, 1}, {40, 40}, {-70, -8});
    Button* closeButton = CaptionButton(close, "X", 18);

    // Must follow both loops, so that the holders of the station kinds are in groups as well.
    crafting->AddCraftItemUI();

    // The HUD button, above the action button.
    GameObject* hudButton = UiObject(kCraftButton, canvas ? canvas : root->transform(), {1, 0}, {1, 0}, {128, 44}, {-36, 176});
    Button* openButton = CaptionButton(hudButton, "CRAFT  [C]", 16);
    auto* opener = hudButton->AddComponent<showcraftbutton>();
    opener->inv = crafting->inv;
    opener->mainTab = mainTab;
    opener->craft = panel;
    // An empty setting leaves the component's own default message in place.
    if (!settings.fullInventoryMessage.empty()) opener->notification = settings.fullInventoryMessage;
    openButton->onClick.AddPersistentListener(opener, &showcraftbutton::Toggle);
    // The close button is wired only here because its handler belongs to the opener, which did not
    // exist when the button was made.
    closeButton->onClick.AddPersistentListener(opener, &showcraftbutton::Close);
    return panel;
}

}  // namespace content
