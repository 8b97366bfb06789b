#include "content/items/InventoryUi.h"

#include "content/ui/UiParts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/audio/AudioObjects.h"
#include "content/audio/GameSounds.h"
#include "content/containers/StorageChest.h"
#include "content/items/InventorySprites.h"
#include "content/items/ItemContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/InventoryButtonAudio.h"
#include "items/BuySlotsButtonHandler.h"
#include "items/HotbarDrager.h"
#include "items/ScreenMessage.h"
#include "items/UI_ContextButton.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemActivate.h"
#include "items/UI_ItemsList.h"
#include "items/UI_SaveSystem.h"
#include "items/UI_Slot.h"
#include "persistence/FileManager.h"
#include "player/Unit.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

namespace content {

namespace {

// --- Building blocks of the panels ---

// A button with its caption in its first child.
Button* CaptionButton(GameObject* go, std::string_view caption, int fontSize = 16) {
    return AddCaptionButton(go, "inv/button", {0.20f, 0.34f, 0.42f, 0.95f}, caption, fontSize);
}

const Vector4 kPanel{0.05f, 0.09f, 0.11f, 0.88f};
const Vector4 kInset{0.10f, 0.15f, 0.18f, 0.90f};

// One inventory slot: background (takes the pointer), selection frame (child 0), icon ("Image",
// child 1) and count ("Text", child 2).
GameObject* BuildSlot() {
    GameObject* slot = GameObject::Create("Slot");
    slot->AddComponent<RectTransform>()->set_sizeDelta({56, 56});
    AddImage(slot, "inv/slot", {1, 1, 1, 0.9f}, Pointer::Catches);
    GameObject* frame = FillParent("Frame", slot->transform());
    AddImage(frame, "inv/frame", {1.0f, 0.86f, 0.45f, 1});
    frame->SetActive(false);
    AddImage(FillParent("Image", slot->transform(), 5), "inv/empty", {1, 1, 1, 1});
    GameObject* count = UiObject("Text", slot->transform(), {1, 0}, {1, 0}, {48, 20}, {-4, 2});
    AddText(count, "0", 13, TextAnchor::LowerRight);
    slot->AddComponent<UI_Slot>();
    return slot;
}

// One hotbar button: background, icon ("Image"), count ("Text") and its key number.
GameObject* BuildHotbarButton(Transform* parent, int index, float size, float x) {
    GameObject* button = UiObject("HotbarSlot", parent, {0, 0.5f}, {0, 0.5f}, {size, size}, {x, 0});
    AddImage(button, "inv/slot", {1, 1, 1, 0.9f}, Pointer::Catches);
    AddImage(FillParent("Image", button->transform(), 6), "inv/empty", {1, 1, 1, 1});
    GameObject* count = UiObject("Text", button->transform(), {1, 0}, {1, 0}, {50, 20}, {-5, 3});
    AddText(count, "0", 13, TextAnchor::LowerRight);
    GameObject* key = UiObject("Key", button->transform(), {0, 1}, {0, 1}, {20, 18}, {5, -3});
    AddText(key, std::to_string(index + 1), 12, TextAnchor::UpperLeft, {1, 1, 1, 0.6f});
    button->AddComponent<UI_HotbarSlot>();
    return button;
}

void EnsureEventSystem() {
    if (FindObjectOfType<EventSystem>(true)) return;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

static_assert(kMaxInventorySlots == BuySlotsButtonHandler::kMostSlots);

int SavedSlotCount() {
    const int recorded = FileManager::GetPlayerStatsFromFile().inventoryItemsCount;
    // A damaged count would build fewer slots than the smallest inventory, or more than the
    // game ever sells: the inventory keeps its default instead.
    const int slots = BuySlotsButtonHandler::UsableSlotCount(recorded);
    if (slots != recorded)
        Log::Warning("The player record unlocks " + std::to_string(recorded) + " inventory slots; building " +
                     std::to_string(slots));
    return slots;
}

// The inventory's own two sounds: a soft rising pluck when a unit goes in, a low double buzz
// when nothing could take it.
void RegisterInventorySounds() {
    using namespace engine::Synth;
    if (!AudioClips::Has(kPickupSound)) {
        Samples s = Tone(Waveform::Triangle, NoteFrequency(72), 0.06f, 0.5f);
        ApplyDecay(s, 0.03f);
        Samples up = Tone(Waveform::Triangle, NoteFrequency(79), 0.1f, 0.5f);
        ApplyDecay(up, 0.04f);
        MixAt(s, up, 0.045f);
        FadeOut(s, 0.015f);
        Normalize(s, 0.5f);
        AudioClips::Register(ToClip(kPickupSound, std::move(s)));
    }
    if (!AudioClips::Has(kInventoryFullSound)) {
        Samples s = Tone(Waveform::Square, 150.0f, 0.09f, 0.4f);
        ApplyEnvelope(s, Envelope{0.005f, 0.02f, 0.7f, 0.03f});
        Samples second = s;
        MixAt(s, second, 0.13f);
        LowPass(s, 1800.0f);
        Normalize(s, 0.45f);
        AudioClips::Register(ToClip(kInventoryFullSound, std::move(s)));
    }
}

AudioClipPtr ClipOrNone(std::string_view name) {
    const std::string key(name);
    return AudioClips::Has(key) ? AudioClips::Get(key) : nullptr;
}

// What using an item sounds like: food is eaten, a drink drunk, a tool taken in hand. A
// consumable that only adds water is a drink; anything else consumed is eaten.
AudioClipPtr UseSoundOf(const ItemDefinition& def) {
    if (def.itemCat == "Equipment") return ClipOrNone(SoundNames::Equip);
    if (def.itemCat != "Consumable") return nullptr;
    bool water = false, other = false;
    for (const std::string& entry : def.statsToEditOnConsume) {
        auto effect = UI_Item::ParseConsumeEffect(entry);
        if (!effect || effect->value <= 0) continue;
        (effect->attribute == "WaterSatiety" ? water : other) = true;
    }
    return ClipOrNone(water && !other ? SoundNames::Drink : SoundNames::Eat);
}

// The button sounds sit on their own child of the inventory root with their own source, so a
// drop or a bite never cuts off the pickup sound the inventory plays on the root's source.
void AddButtonSounds(GameObject* root, UI_Inventory* inventory) {
    GameObject* holder = GameObject::Create(kButtonAudioObject, root->transform());
    AddInventoryButtonAudio(holder);
    auto* audio = holder->GetComponent<InventoryButtonAudio>();
    if (!audio) return;
    audio->inventory = inventory;
    for (const ItemDefinition& def : ItemDefinitions())
        if (AudioClipPtr clip = UseSoundOf(def)) {
            ItemSound sound;
            sound.id = def.itemID;
            sound.clip = clip;
            audio->itemSounds.push_back(sound);
        }
}

template <class F>
void OnClick(Button* button, UI_Inventory* inventory, F action) {
    button->onClick.AddPersistentListener([ref = Ref<UI_Inventory>(inventory), action] {
        if (UI_Inventory* i = ref.get()) action(*i);
    });
}

}  // namespace

GameObject* BuildInventoryUi(Transform* canvas, GameObject* player) {
    return BuildInventoryUi(canvas, player, SavedSlotCount());
}

GameObject* BuildInventoryUi(Transform* canvas, GameObject* player, int slotCount) {
    RegisterInventorySprites();
    RegisterInventorySounds();
    EnsureEventSystem();
    if (!Prefabs::Has(kInventorySlotTemplate)) Prefabs::Register(kInventorySlotTemplate, [] { return BuildSlot(); });
    slotCount = std::clamp(slotCount, 0, kMaxInventorySlots);

    // The root is put together inactive so that every component finds its fields set when it wakes.
    GameObject* root = FillParent("Tidewell", canvas);
    root->SetActive(false);
    auto* list = root->AddComponent<UI_ItemsList>();
    FillItemsList(*list);
    if (list->allItems.empty()) Log::Warning("The inventory was built before the item catalogue was loaded");
    root->AddComponent<UI_ItemActivate>();
    root->AddComponent<UI_EventManager>();
    auto* audio = root->AddComponent<AudioSource>();
    audio->playOnAwake = false;

    // The hotbar along the bottom edge; inside the inventory panel while that is shown.
    const int buttons = 5;
    const float cell = 64, gap = 8, pad = 8;
    const float width = buttons * cell + (buttons - 1) * gap + 2 * pad;
    GameObject* hotbarBase = UiObject("HotbarBase", root->transform(), {0.5f, 0}, {0.5f, 0}, {width, cell + 2 * pad}, {0, 14});
    GameObject* bar = UiObject("Hotbar", root->transform(), {0.5f, 0}, {0.5f, 0}, {width, cell + 2 * pad}, {0, 14});
    AddImage(bar, "inv/panel", {0.04f, 0.07f, 0.09f, 0.45f});
    for (int i = 0; i < buttons; ++i) BuildHotbarButton(bar->transform(), i, cell, pad + i * (cell + gap));
    auto* hotbar = root->AddComponent<UI_Hotbar>();
    hotbar->slotsHolder = bar->transform();
    hotbar->defaultEmpty = "inv/empty";

    // The inventory panel: the slot grid on the left, the preview on the right.
    GameObject* panel = UiObject("InventoryPanel", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 580}, {0, 40});
    AddImage(panel, "inv/panel", kPanel, Pointer::Catches);
    AddText(UiObject("Title", panel->transform(), {0, 1}, {0, 1}, {400, 30}, {24, -14}), "INVENTORY", 20, TextAnchor::UpperLeft);
    GameObject* grid = UiObject("SlotsGrid", panel->transform(), {0, 1}, {0, 1}, {620, 440}, {24, -52});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {56, 56};
    layout->spacing = {6, 6};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 10;
    GameObject* slotTemplate = Prefabs::Get(kInventorySlotTemplate);
    // The save system makes the slot objects when it wakes, before the inventory adopts them:
    // it is added ahead of the inventory for that.
    auto* saveSystem = root->AddComponent<UI_SaveSystem>();
    saveSystem->inventorySlot = slotTemplate;
    saveSystem->slotsHolder = grid->transform();
    saveSystem->slotCount = slotCount;
    saveSystem->testGUI = Application::developerMode();

    GameObject* preview = UiObject("Preview", panel->transform(), {1, 1}, {1, 1}, {320, 440}, {-24, -52});
    AddImage(preview, "inv/panel", kInset);
    Image* icon = AddImage(UiObject("Icon", preview->transform(), {0.5f, 1}, {0.5f, 1}, {96, 96}, {0, -16}), "inv/empty", {1, 1, 1, 1});
    Text* name = AddText(UiObject("Name", preview->transform(), {0.5f, 1}, {0.5f, 1}, {280, 30}, {0, -122}), "", 20,
                         TextAnchor::UpperCenter);
    Text* desc = AddText(UiObject("Description", preview->transform(), {0.5f, 1}, {0.5f, 1}, {260, 120}, {10, -160}), "", 14,
                         TextAnchor::UpperLeft, {1, 1, 1, 0.8f});
    GameObject* durTrack = UiObject("DurabilityTrack", preview->transform(), {0, 1}, {0.5f, 1}, {8, 120}, {20, -160});
    AddImage(durTrack, "inv/bar", {1, 1, 1, 0.15f});
    GameObject* durFill = UiObject("Durability", durTrack->transform(), {0.5f, 0}, {0.5f, 0}, {8, 120}, {0, 0});
    Image* durBar = AddImage(durFill, "inv/bar", {0, 1, 0, 1});
    durFill->SetActive(false);
    GameObject* use = UiObject("Use", preview->transform(), {0.5f, 0}, {0.5f, 0}, {280, 44}, {0, 70});
    Button* useButton = CaptionButton(use, "USE", 18);
    GameObject* drop = UiObject("Drop", preview->transform(), {0, 0}, {0, 0}, {134, 40}, {20, 18});
    Button* dropButton = CaptionButton(drop, "DROP");
    GameObject* dropAll = UiObject("DropAll", preview->transform(), {1, 0}, {1, 0}, {134, 40}, {-20, 18});
    Button* dropAllButton = CaptionButton(dropAll, "DROP ALL");
    use->SetActive(false);
    drop->SetActive(false);
    dropAll->SetActive(false);

    GameObject* expand = UiObject("Expand", panel->transform(), {0, 0}, {0, 0}, {220, 40}, {24, 20});
    Button* expandButton = CaptionButton(expand, "EXPAND");
    auto* buy = expand->AddComponent<BuySlotsButtonHandler>();
    buy->inventorySlot = slotTemplate;
    buy->slotsHolder = grid->transform();
    buy->FPSController = player ? player->GetComponent<Unit>() : nullptr;
    buy->priceText = expand->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    expandButton->onClick.AddPersistentListener(buy, &BuySlotsButtonHandler::AddSlots);

    GameObject* hotbarPlace = UiObject("HotbarPlace", panel->transform(), {0.5f, 0}, {0.5f, 0}, {width, cell + 2 * pad}, {150, 12});
    auto* drager = panel->AddComponent<HotbarDrager>();
    drager->hotbar = bar;
    drager->locateTo = hotbarPlace->transform();
    drager->locateBase = hotbarBase->transform();

    // The container panel shows beside the inventory while a chest or station is open: a column
    // in the room right of the inventory panel, so neither covers the other.
    GameObject* containerPanel = UiObject("ContainerPanel", root->transform(), {1, 0.5f}, {1, 0.5f}, {136, 380}, {-2, 40});
    AddImage(containerPanel, "inv/panel", kPanel, Pointer::Catches);
    GameObject* containerInner = FillParent("Panel", containerPanel->transform(), 8);
    CaptionButton(UiObject("Close", containerInner->transform(), {1, 1}, {1, 1}, {40, 40}, {0, 0}), "X", 18);
    containerPanel->AddComponent<ContainerPanelFollower>();

    // The context menu acts on the slot its UI_ContextButton names.
    // Its top-left corner goes to the pointer that opened it.
    GameObject* context = UiObject("ContextMenu", root->transform(), {0.5f, 0.5f}, {0, 1}, {160, 150}, {0, 0});
    AddImage(context, "inv/panel", kPanel, Pointer::Catches);
    context->AddComponent<UI_ContextButton>();
    Button* contextUse = CaptionButton(UiObject("Use", context->transform(), {0.5f, 1}, {0.5f, 1}, {140, 40}, {0, -8}), "USE");
    Button* contextDrop = CaptionButton(UiObject("Drop", context->transform(), {0.5f, 1}, {0.5f, 1}, {140, 40}, {0, -54}), "DROP");
    GameObject* splitObject = UiObject("Split", context->transform(), {0.5f, 1}, {0.5f, 1}, {140, 40}, {0, -100});
    Button* contextSplit = CaptionButton(splitObject, "SPLIT");

    // The name of the item under the pointer, just above its slot.
    GameObject* hover = UiObject("HoverName", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 28}, {0, 0});
    AddImage(hover, "inv/button", {0.03f, 0.06f, 0.08f, 0.92f});
    Text* hoverText = AddText(FillParent("Label", hover->transform()), "", 15, TextAnchor::MiddleCenter);

    // The short message line over the HUD, for what the player must know at once.
    GameObject* messageObject = UiObject("ScreenMessage", root->transform(), {0.5f, 1}, {0.5f, 1}, {700, 36}, {0, -6});
    GameObject* messageLine = FillParent("Line", messageObject->transform());
    AddImage(messageLine, "inv/button", {0.03f, 0.06f, 0.08f, 0.8f});
    Text* messageText = AddText(FillParent("Text", messageLine->transform()), "", 18, TextAnchor::MiddleCenter, {1.0f, 0.92f, 0.7f, 1});
    auto* message = messageObject->AddComponent<ScreenMessage>();
    message->line = messageText;
    message->box = messageLine;

    // The dragged item's icon follows the pointer and never takes it, so drops reach the slots.
    GameObject* dragObject = UiObject("DragIcon", root->transform(), {0, 0}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    Image* dragIcon = AddImage(dragObject, "inv/empty", {1, 1, 1, 0.9f});

    auto* inventory = root->AddComponent<UI_Inventory>();
    inventory->player = player;
    inventory->inventory = panel;
    inventory->slotGOHolder = grid->transform();
    inventory->selectedGO = containerPanel;
    inventory->contextMenu = context;
    inventory->previewPanel = preview;
    inventory->itemName = name;
    inventory->itemPreview = desc;
    inventory->itemIcon = icon;
    inventory->durBar = durBar;
    inventory->ecButton = use;
    inventory->dropButton = drop;
    inventory->dropallButton = dropAll;
    inventory->dragIcon = dragIcon;
    inventory->defaultEmpty = "inv/empty";
    inventory->takeImage = "inv/take";
    inventory->useImage = "inv/use";
    inventory->contextSplitButton = splitObject;
    inventory->hoverName = hoverText;
    inventory->hoverBox = hover;
    inventory->pickupItemSound = ClipOrNone(kPickupSound);
    inventory->fullSound = ClipOrNone(kInventoryFullSound);
    AddButtonSounds(root, inventory);
    inventory->hideCursor = true;
    inventory->lockCursorOnClose = true;

    OnClick(useButton, inventory, [](UI_Inventory& i) { i.ConsumeEquipButton(); });
    OnClick(dropButton, inventory, [](UI_Inventory& i) { i.DropItemButton(true); });
    OnClick(dropAllButton, inventory, [](UI_Inventory& i) { i.DropAllButton(); });
    OnClick(contextUse, inventory, [](UI_Inventory& i) {
        i.ContextMenuEquip(-1);
        i.CloseContextMenu();
    });
    OnClick(contextDrop, inventory, [](UI_Inventory& i) { i.ContextMenuDrop(); });
    OnClick(contextSplit, inventory, [](UI_Inventory& i) { i.ContextMenuSplit(); });

    panel->SetActive(false);
    containerPanel->SetActive(false);
    context->SetActive(false);
    hover->SetActive(false);
    dragObject->SetActive(false);
    root->SetActive(true);
    return root;
}

GameObject* BuildActionButton(Transform* canvas) {
    RegisterInventorySprites();
    EnsureEventSystem();
    GameObject* go = UiObject("ActionButton", canvas, {1, 0}, {1, 0}, {128, 128}, {-36, 36});
    go->SetActive(false);
    AddImage(go, "inv/action_idle", {1, 1, 1, 1}, Pointer::Catches);
    go->AddComponent<Button>();
    auto* handle = go->AddComponent<MultiButtonHandle>();
    handle->defaultImage = "inv/action_idle";
    go->SetActive(true);
    return go;
}

}  // namespace content
