#include "items/UI_Inventory.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "framework/helpers/Helpers.h"
#include "items/BaseContainer.h"
#include "items/ItemCatalogue.h"
#include "items/ItemLinks.h"
#include "items/LootParam.h"
#include "items/UI_ContextButton.h"
#include "items/UI_EventManager.h"
#include "items/UI_Hotbar.h"
#include "items/UI_ItemActivate.h"
#include "items/UI_ItemsBunch.h"
#include "items/ScreenMessage.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Slot.h"
#include "persistence/FileManager.h"
#include "player/Unit.h"
#include "player/controls/FirstPersonController.h"
#include "equipment/EquipmentController.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

namespace {
// The slot's display parts, looked up by name as the panel is built.
Image* IconOf(GameObject* slot) {
    Transform* t = slot ? slot->transform()->Find("Image") : nullptr;
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}
Text* CountOf(GameObject* slot) {
    Transform* t = slot ? slot->transform()->Find("Text") : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}
void Show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* go = object.get()) go->SetActive(visible);
}
}  // namespace

// --- Shared state ---

void UI_Inventory::ResetDragState(bool alsoSelection) {
    dragItem = -1;
    dragStartID = dragStartEquipID = dragStartConID = dragStartHotID = -1;
    dropID = dropEquipID = dropConID = dropHotID = -1;
    dragHotID = -1;
    if (alsoSelection) selectedSlot = -1;
}

void UI_Inventory::ResetSharedState() {
    ResetDragState(true);
    currentVersion = "5.2";
    enablePlayerEquipment = true;
    isOpen = false;
    openedContainer = nullptr;
}

// --- Lifecycle ---

void UI_Inventory::Awake() {
    itemsList = GetComponent<UI_ItemsList>();
    activate_ = GetComponent<UI_ItemActivate>();
    eventManager_ = GetComponent<UI_EventManager>();
    hotbar_ = GetComponent<UI_Hotbar>();
    audio_ = GetComponent<AudioSource>();
    // The lists are rebuilt from the holder's children, unless units were already stored in
    // them: a refill that ran before the inventory woke adopted the slots itself.
    if (autoAddSlots && !slots_.HoldsAnything()) {
        slotGOs.clear();
        slots_.Clear();
        views_.clear();
    }
    for (int i = 0; i < SlotCount(); ++i) Adopt(i);
    AdoptPendingSlots();
    Show(selectedGO, true);
    if (GameObject* p = player.get()) unit_ = p->GetComponent<Unit>();
}

void UI_Inventory::Start() {
    Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &UI_Inventory::multiButtonClick);
    Show(selectedGO, false);
}

void UI_Inventory::Update() {
    if (Application::developerMode()) DeveloperKeys();
    // The toggle key opens and closes the panel; Escape only closes it.
    const bool shown = inventory && inventory->activeSelf();
    if (Input::GetKeyDown(toggleInv) || (shown && Input::GetKeyDown(KeyCode::Escape))) ToggleWithKey();
    // The controls may arrive after the load did (they are built later than a refill): the rule
    // catches up as soon as it can act.
    if (countWeight && (currentWeight >= totalWeight) != activated) ApplyWeightLimit();
    Aim();
    MoveDragIcon();
    // Every new slot object is taken at once: a unit stored while a slot waited for its frame
    // would find no room, and the next save would lose it.
    if (AdoptPendingSlots()) UpdateInventoryUI();
}

void UI_Inventory::ToggleWithKey() {
    GameObject* open = openedContainer.get();
    BaseContainer* container = open ? open->GetComponent<BaseContainer>() : nullptr;
    if (container && container->IsOpen()) container->ToggleContainer(false, false);
    GameObject* panel = inventory.get();
    if (panel && !panel->activeSelf() && ItemLinks::showInventory) return ItemLinks::showInventory();
    ToggleIn();
}

// --- Storing and taking ---

UI_Item* UI_Inventory::GetItem(int index) const {
    // Before the inventory wakes, the catalogue beside it is found directly.
    UI_ItemsList* list = itemsList.get();
    if (!list) list = GetComponent<UI_ItemsList>();
    return list ? list->Get(index) : nullptr;
}

bool UI_Inventory::PickupItem(int id) { return Store(id, nullptr); }

bool UI_Inventory::PickupItem(GameObject* itemObject) {
    UI_Item* item = itemObject ? itemObject->GetComponent<UI_Item>() : nullptr;
    if (!item) return false;
    if (!Store(item->itemID, item)) return false;
    Destroy(itemObject);
    return true;
}

int UI_Inventory::PickupItems(int id, int count) {
    EnsureReady();
    if (!GetItem(id)) {
        Log::Warning("UI_Inventory: skipped " + std::to_string(count) + " units of item " + std::to_string(id) +
                     ", which is not in the catalogue");
        return 0;
    }
    if (count <= 0) {
        Log::Warning("UI_Inventory: skipped item " + std::to_string(id) + " with a count of " + std::to_string(count));
        return 0;
    }
    int stored = 0;
    // A refused unit means no room is left for this id; a huge count from a damaged record
    // therefore stops at what the inventory holds.
    while (stored < count && Store(id, nullptr)) ++stored;
    return stored;
}

void UI_Inventory::EnsureReady() {
    if (!itemsList) itemsList = GetComponent<UI_ItemsList>();
    AdoptPendingSlots();
}

bool UI_Inventory::Store(int id, const UI_Item* source) {
    EnsureReady();
    UI_ItemsList* list = itemsList.get();
    UI_Item* item = list ? list->Get(id) : nullptr;
    if (!item) {
        Log::Warning("UI_Inventory: there is no item " + std::to_string(id) + " in the catalogue");
        return false;
    }
    const int slot = slots_.FindRoom(id, item->maxStack);
    AudioSource* audio = (pickupItemSound || fullSound) ? Audio() : nullptr;
    if (slot < 0) {
        if (audio && fullSound) audio->PlayOneShot(fullSound);
        if (UI_EventManager* events = eventManager_.get()) events->InventoryFullEvent(item);
        ScreenMessage::Show("No room for " + item->name);
        return false;
    }
    const bool stacked = slots_.IsFilled(slot);
    // A unit added to a worn stack makes the whole stack as good as the new unit.
    std::optional<float> durability;
    if (item->hasDurability) durability = source ? source->itemDurability : item->itemDurability;
    slots_.AddUnit(slot, id, durability);
    if (audio && pickupItemSound) audio->PlayOneShot(pickupItemSound);
    if (UI_EventManager* events = eventManager_.get()) events->PickupItemEvent(item, slot, stacked);
    RedrawAfterStore(slot, item->itemWeight);
    return true;
}

void UI_Inventory::RedrawAfterStore(int slot, float unitWeight) {
    // One unit changes one slot: that slot is drawn, the preview follows only when it shows that
    // slot, and the weight grows by the unit's own (every full redraw counts it afresh).
    if (UI_EventManager* events = eventManager_.get()) events->InventoryRefreshBegin();
    DrawSlot(slot);
    if (selectedSlot == slot) ActivateItemPreview();
    if (countWeight) {
        currentWeight += unitWeight;
        ApplyWeightLimit();
    }
    if (UI_EventManager* events = eventManager_.get()) events->InventoryRefreshEnd();
}

AudioSource* UI_Inventory::Audio() {
    if (AudioSource* a = audio_.get()) return a;
    audio_ = GetComponent<AudioSource>();
    return audio_.get();
}

void UI_Inventory::PickupBunch(GameObject* bunchObject) { TakeBunch(bunchObject, true); }

void UI_Inventory::PickupBunch(GameObject* bunchObject, bool) { TakeBunch(bunchObject, false); }

void UI_Inventory::TakeBunch(GameObject* bunchObject, bool announce) {
    UI_ItemsBunch* bunch = bunchObject ? bunchObject->GetComponent<UI_ItemsBunch>() : nullptr;
    if (!bunch) return;
    const int id = bunch->ID();
    const int added = GlobalVars::BUNCH_ID_ADD;
    if (!announce) LogQuestNumber();
    if (id == added + FixedBundleIds::Box) {
        PassTutorialTask(2);
    } else if (id == added + FixedBundleIds::Bottle) {
        PassTutorialTask(12);
        // The diary has 16 notes to find: a bottle past them adds none.
        CountDiaryNote(true);
    }

    std::vector<std::pair<int, int>> items = bunch->Items;
    std::vector<LootParam> loot;
    bool emptied = true;
    for (const auto& [itemId, count] : items) {
        if (count <= 0) continue;   // already taken
        // A record naming no catalogue item cannot be stored; it is dropped from the bunch so
        // that taking the rest still empties it.
        if (!GetItem(itemId)) {
            Log::Warning("UI_Inventory: skipped " + std::to_string(count) + " units of item " + std::to_string(itemId) +
                         " in a bunch: the item is not in the catalogue");
            bunch->Discard(itemId);
            continue;
        }
        int stored = 0;
        for (int n = 0; n < count; ++n) {
            if (!PickupItem(itemId)) {
                emptied = false;
                break;
            }
            bunch->DecreaseItemsAmout(itemId);
            ++stored;
        }
        if (stored > 0) loot.emplace_back(itemId, stored);
    }
    if (announce)
        for (const LootParam& line : loot) Post(this, GameEvents::ResourceLoot, line);

    if (!announce) {
        LogQuestNumber();
        if (id == added + FixedBundleIds::Note) CountDiaryNote(true);
    }
    if (emptied) Destroy(bunchObject);
    if (announce && id == added + FixedBundleIds::MessageBottle) CountDiaryNote(true);
}

void UI_Inventory::CountDiaryNote(bool onlyWhileFew) {
    // The note is counted on the latest saved record (a copy of the one FileManager keeps): a
    // record held here since the scene began and saved later would lose what others saved.
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    if (onlyWhileFew && stats.note > 15) return;
    stats.note += 1;
    FileManager::SavePlayerStats(stats);
}

void UI_Inventory::LogQuestNumber() { Log::Info(std::to_string(FileManager::GetPlayerStatsFromFile().quest)); }

void UI_Inventory::PassTutorialTask(int task) {
    if (ItemLinks::passTaskCheck) ItemLinks::passTaskCheck(task);
}

int UI_Inventory::CountItem(int id) const { return slots_.Count(id); }

void UI_Inventory::DecreaseItem(int id, int amount) {
    for (int emptied : slots_.Take(id, amount)) PutAwayIfEquipped(emptied);
    UpdateInventoryUI();
}

bool UI_Inventory::IsInventoryFull() const { return slots_.Full(); }

float UI_Inventory::CountWeight() const {
    return slots_.Weight([this](int id) {
        const UI_Item* item = GetItem(id);
        return item ? item->itemWeight : 0.0f;
    });
}

UI_Item* UI_Inventory::allSlots(int slot) const { return slots_.IsFilled(slot) ? GetItem(slots_.ItemIn(slot)) : nullptr; }

// --- Slots and display ---

void UI_Inventory::AddSlot() {
    if (AdoptNextSlot()) UpdateInventoryUI();
}

bool UI_Inventory::AdoptNextSlot() {
    Transform* holder = slotGOHolder.get();
    if (!holder || SlotCount() >= holder->childCount()) return false;
    slotGOs.emplace_back(holder->GetChild(SlotCount())->gameObject());
    slots_.AddSlot();
    Adopt(SlotCount() - 1);
    return true;
}

bool UI_Inventory::AdoptPendingSlots() {
    bool any = false;
    while (AdoptNextSlot()) any = true;
    return any;
}

void UI_Inventory::Adopt(int index) {
    // A new slot shows its empty state at once; later stores redraw only the slots they change.
    DrawSlot(index);
    if (!autoAdjustSlotsID) return;
    UI_Slot* slot = SlotAt(index);
    if (!slot) return;
    slot->slotID = index;
    slot->contextMenu = contextMenu;
    slot->Bind(this);
}

const UI_Inventory::SlotView& UI_Inventory::View(int index) const {
    if (views_.size() < slotGOs.size()) views_.resize(slotGOs.size());
    SlotView& view = views_[static_cast<size_t>(index)];
    // Handles compare by slot and generation, without looking the objects up.
    if (view.resolved && view.go == slotGOs[static_cast<size_t>(index)]) return view;
    GameObject* go = slotGOs[static_cast<size_t>(index)].get();
    view = SlotView{};
    view.go = go;
    view.resolved = true;
    if (!go) return view;
    view.slot = go->GetComponent<UI_Slot>();
    view.icon = IconOf(go);
    view.count = CountOf(go);
    if (Transform* first = go->transform()->GetChild(0)) view.frame = first->gameObject();
    return view;
}

void UI_Inventory::ShowOnlyFrame(int keep) {
    for (int i = 0; i < SlotCount(); ++i) {
        View(i);
        GameObject* frame = views_[static_cast<size_t>(i)].frame.get();
        if (frame && frame->activeSelf() != (i == keep)) frame->SetActive(i == keep);
    }
}

UI_Slot* UI_Inventory::SlotAt(int index) const {
    if (!Valid(index)) return nullptr;
    return static_cast<UI_Slot*>(View(index).slot.get());
}

bool UI_Inventory::IsFilled(int slot) const { return Valid(slot) && slots_.IsFilled(slot); }

void UI_Inventory::ClearSlot(int slot) { slots_.Empty(slot); }

void UI_Inventory::DrawSlot(int index) {
    View(index);
    SlotView& view = views_[static_cast<size_t>(index)];
    const UI_Item* held = allSlots(index);
    bool changed = false;
    if (Image* icon = view.icon.get()) {
        const std::string& sprite = held ? held->itemPreview : defaultEmpty;
        if (icon->sprite != sprite) {
            icon->sprite = sprite;
            changed = true;
        }
    }
    const int count = held ? slots_.CountIn(index) : 0;
    Text* text = view.count.get();
    if (text && view.drawnCount != count) {
        text->text = std::to_string(count);
        view.drawnCount = count;
        changed = true;
    }
    if (!changed) return;
    // The linked button copies what the slot shows, so it follows every change of the slot.
    const auto* slot = static_cast<const UI_Slot*>(view.slot.get());
    const UI_HotbarSlot* button = slot ? slot->hotSlot.get() : nullptr;
    if (UI_Hotbar* bar = button ? hotbar_.get() : nullptr) bar->UpdateButton(button->slotID);
}

void UI_Inventory::UpdateInventoryUI() {
    if (UI_EventManager* events = eventManager_.get()) events->InventoryRefreshBegin();
    for (int i = 0; i < SlotCount(); ++i) DrawSlot(i);
    ActivateItemPreview();
    WeightRule();
    if (UI_EventManager* events = eventManager_.get()) events->InventoryRefreshEnd();
}

void UI_Inventory::WeightRule() {
    if (!countWeight) return;
    currentWeight = CountWeight();
    ApplyWeightLimit();
}

void UI_Inventory::ApplyWeightLimit() {
    // Without controls nothing was slowed, so nothing is marked: the mark always says what the
    // controls were told.
    FirstPersonController* controls = PlayerControls();
    if (!controls) return;
    if (currentWeight >= totalWeight && !activated) {
        controls->ChangeSpeed(speedFactor);
        activated = true;
    } else if (currentWeight < totalWeight && activated) {
        if (speedFactor != 0.0f) controls->ChangeSpeed(1.0f / speedFactor);
        activated = false;
    }
}

void UI_Inventory::ToggleIn() {
    GameObject* panel = inventory.get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    if (hideCursor) {
        if (panel->activeSelf()) {
            Cursor::set_lockState(CursorLockMode::None);
            Cursor::set_visible(true);
        } else {
            HideSlotPreview();
        }
    }
    if (!panel->activeSelf()) {
        HideContextMenu();
        HideHoverName(hoveredSlot_);
    }
    if (lockCursorOnClose && !panel->activeSelf()) {
        Cursor::set_lockState(CursorLockMode::Locked);
        Cursor::set_visible(false);
    }
    isOpen = panel->activeSelf();
}

void UI_Inventory::ToggleIn(bool show) {
    if (GameObject* panel = inventory.get()) panel->SetActive(show);
    isOpen = show;
}

Unit* UI_Inventory::PlayerUnit() const {
    if (Unit* u = unit_.get()) return u;
    GameObject* p = player.get();
    return p ? p->GetComponent<Unit>() : nullptr;
}

EquipmentController* UI_Inventory::PlayerEquipment() const {
    GameObject* p = player.get();
    if (!p) return nullptr;
    if (auto* e = p->GetComponent<EquipmentController>()) return e;
    return p->GetComponentInChildren<EquipmentController>(true);
}

FirstPersonController* UI_Inventory::PlayerControls() {
    if (Component* found = controls_.get()) return static_cast<FirstPersonController*>(found);
    GameObject* p = player.get();
    if (!p) return nullptr;
    FirstPersonController* found = p->GetComponent<FirstPersonController>();
    if (!found) found = p->GetComponentInChildren<FirstPersonController>(true);
    controls_ = found;
    return found;
}

void UI_Inventory::ForceUnequip() {
    EquipmentController* equipment = PlayerEquipment();
    if (equipment && equipment->IsEquiped()) equipment->ForceUnequip();
}
