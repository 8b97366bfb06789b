/*
 * Keeps the registry of crafting queues, each tied to a tab and optionally to a container, and
 * moves finished items out of them. A queue reports a finished craft to Crafted, which delivers it
 * to the container, or to the inventory when there is none. What does not fit goes on the entry's
 * waiting list, and Update retries it each frame. Recipe entries are built from the item list and
 * kept per holder. Removing a queue or destroying this component returns ingredients and waiting
 * items to the inventory.
 */
#include "crafting/UI_Crafting.h"

#include <algorithm>

#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ScreenMessage.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"

using namespace engine;

void UI_Crafting::Awake() {
    if (!inv.get()) inv = GetComponent<UI_Inventory>();
}

void UI_Crafting::Start() {
    itemList = GetComponent<UI_ItemsList>();
    Subscribe(this, GameEvents::CRAFT_INPROGRESS, &UI_Crafting::InProgress);
    for (QueueEditorSetup& setup : queues)
        if (!setup.craftingQueue.get())
            setup.Setup([self = Ref<UI_Crafting>(this)](int id, CraftingQueue* q) {
                if (UI_Crafting* c = self.get()) c->Crafted(id, q);
            }, gameObject());
}

void UI_Crafting::Update() {
    // Testing only the front item is enough, since DeliverWaiting works strictly from the front.
    for (QueueEditorSetup& setup : queues)
        if (!setup.waiting.empty() && HasRoom(setup, setup.waiting.front())) DeliverWaiting(setup.CraftingInfo());
}

void UI_Crafting::OnDestroy() {
    Unsubscribe(this, GameEvents::CRAFT_INPROGRESS, &UI_Crafting::InProgress);
    RefundInProgress();
}

UI_CraftItemsHolder* UI_Crafting::FindGroup(const std::string& name) const {
    for (const Ref<UI_CraftItemsHolder>& g : groups)
        if (UI_CraftItemsHolder* holder = g.get(); holder && holder->gameObject()->name() == name) return holder;
    return nullptr;
}

GameObject* UI_Crafting::FindStationPanel(const std::string& name) const {
    for (const Ref<GameObject>& p : stationPanels)
        if (GameObject* panel = p.get(); panel && panel->name() == name) return panel;
    return nullptr;
}

void UI_Crafting::AddCraftItemUI() {
    if (entriesBuilt_) return;
    entriesBuilt_ = true;
    UI_ItemsList* list = itemList.get() ? itemList.get() : GetComponent<UI_ItemsList>();
    if (!list) return;
    // Item ids are used as positions in the list, from 0 up to Count() - 1.
    for (int id = 0; id < list->Count(); ++id) {
        UI_Item* item = list->Get(id);
        if (!item || !item->isCraftable) continue;
        UI_CraftItemsHolder* group = item->ItemGroup.empty() ? nullptr : FindGroup(item->ItemGroup);
        if (!group) {
            Log::Error("Object " + item->name + " have no item group!");
            continue;
        }
        GameObject* entryObject = group->AddItem(item);
        if (!entryObject) continue;
        // A recipe with a blueprint starts hidden, and the blueprint item keeps a reference to the
        // entry's object. The entry is still registered below like the others.
        if (UI_Item* blueprint = item->Blueprint.get()) {
            blueprint->blueprintUnlock = entryObject;
            entryObject->SetActive(false);
        }
        AddCraftItemUI(group, {entryObject->GetComponent<UI_CraftItemUI>()});
    }
}

void UI_Crafting::AddCraftItemUI(UI_CraftItemsHolder* holder, const std::vector<UI_CraftItemUI*>& entries) {
    if (!holder) return;
    auto& list = craftingUIs[holder];
    for (UI_CraftItemUI* entry : entries)
        if (entry) list.emplace_back(entry);
}

void UI_Crafting::AddQueue(UI_CraftInfo* craftingTab, int queueLimit, BaseContainer* container, QueueType type) {
    QueueEditorSetup setup;
    setup.Setup(craftingTab, queueLimit, container, type,
                [self = Ref<UI_Crafting>(this)](int id, CraftingQueue* q) {
                    if (UI_Crafting* c = self.get()) c->Crafted(id, q);
                },
                gameObject());
    queues.push_back(std::move(setup));
    // The order of registration is the order of the tabs, and stations search this list for their
    // index when they are toggled.
    if (craftingTab) allTabs.emplace_back(craftingTab->gameObject());
}

void UI_Crafting::RemoveQueue(UI_CraftInfo* craftingTab) {
    auto it = std::find_if(queues.begin(), queues.end(), [&](const QueueEditorSetup& s) { return s.craftingInfo.get() == craftingTab; });
    if (it == queues.end() || !craftingTab) return;
    // Unfinished crafts are turned back into ingredients, while items in waiting are already made
    // and are handed over as they are. Both have to happen before the entry is erased, since it
    // owns the waiting list.
    if (CraftingQueue* queue = it->GetCraftingQueue()) {
        for (const QueueItem& entry : queue->TakeAll()) Refund(entry.Item.get());
        Destroy(queue);
    }
    UI_Inventory* inventory = inv.get();
    for (int id : it->waiting)
        if (inventory) inventory->PickupItem(id);
    queues.erase(it);
    // Also sweeps out tabs whose objects no longer exist.
    std::erase_if(allTabs, [&](const Ref<GameObject>& t) { return !t.get() || t.get() == craftingTab->gameObject(); });
    if (auto* holder = craftingTab->GetComponent<UI_CraftItemsHolder>()) craftingUIs.erase(holder);
}

// The result points into queues, and RemoveQueue erases from there, so fetch it again for each use
// instead of storing it.
QueueEditorSetup* UI_Crafting::GetSetup(const UI_CraftInfo* tab) {
    if (!tab) return nullptr;
    for (QueueEditorSetup& s : queues)
        if (s.craftingInfo.get() == tab) return &s;
    return nullptr;
}

QueueEditorSetup* UI_Crafting::GetQueueSetup(const CraftingQueue* queue) {
    // Without this test a null queue would match an entry whose own queue has not been made.
    // InProgress relies on it when the sender is not a queue.
    if (!queue) return nullptr;
    for (QueueEditorSetup& s : queues)
        if (s.craftingQueue.get() == queue) return &s;
    return nullptr;
}

CraftingQueue* UI_Crafting::GetQueue(const UI_CraftInfo* tab) {
    QueueEditorSetup* s = GetSetup(tab);
    return s ? s->GetCraftingQueue() : nullptr;
}

BaseContainer* UI_Crafting::GetContainer(const UI_CraftInfo* tab) {
    QueueEditorSetup* s = GetSetup(tab);
    return s ? s->Container() : nullptr;
}

GameObject* UI_Crafting::QueueSetupToTabGO(const QueueEditorSetup& setup) const {
    UI_CraftInfo* info = setup.CraftingInfo();
    return info ? info->gameObject() : nullptr;
}

bool UI_Crafting::IsQueueFull(const UI_CraftInfo* tab) {
    CraftingQueue* q = GetQueue(tab);
    // A tab without a queue counts as full, so callers need no separate check for it.
    return !q || q->IsFull();
}

bool UI_Crafting::IsContainerFull(const UI_CraftInfo* tab) {
    // Answers for the container or inventory as a whole; HasRoom answers for one particular item.
    if (BaseContainer* c = GetContainer(tab)) return c->IsFull();
    UI_Inventory* inventory = inv.get();
    return !inventory || inventory->IsInventoryFull();
}

bool UI_Crafting::AddItemToQueue(int id, UI_CraftInfo* noticeUI) {
    CraftingQueue* q = GetQueue(noticeUI);
    UI_ItemsList* list = itemList.get() ? itemList.get() : GetComponent<UI_ItemsList>();
    return q && list && q->AddItem(noticeUI, list->Get(id));
}

bool UI_Crafting::AddBoost(const UI_Item* item, const UI_CraftInfo* tab, float boost) {
    CraftingQueue* q = GetQueue(tab);
    return q && q->AddBoost(item, boost);
}

bool UI_Crafting::FullBoost(const UI_Item* item, const UI_CraftInfo* tab) {
    CraftingQueue* q = GetQueue(tab);
    return q && q->FullBoost(item);
}

float UI_Crafting::GetCraftingTime(const UI_Item* item, const UI_CraftInfo* tab) {
    CraftingQueue* q = GetQueue(tab);
    return q ? q->GetCraftingTime(item) : 0.0f;
}

// Tells whether one unit of `id` fits where this queue delivers. In a container an empty slot is
// enough, or a stack of the same item below its maxStack: with a maxStack of 5, a slot holding 4
// has room and one holding 5 has not. This is the same slot rule as
// UI_CraftBuildingContainer::PickupItem, so the two should change together. An id the inventory
// cannot resolve has no room anywhere.
bool UI_Crafting::HasRoom(const QueueEditorSetup& setup, int id) const {
    UI_Inventory* inventory = inv.get();
    UI_Item* item = inventory ? inventory->GetItem(id) : nullptr;
    if (!item) return false;
    if (BaseContainer* c = setup.Container()) {
        auto& slots = c->ContainerSlots();
        auto& stacks = c->StackSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            UI_Item* held = slots[i].get();
            if (!held) return true;
            if (held->itemID == id && i < stacks.size() && stacks[i] < held->maxStack) return true;
        }
        return false;
    }
    // For the inventory, a negative result from FindRoom means that no slot can take the item.
    return inventory->Slots().FindRoom(id, item->maxStack) >= 0;
}

bool UI_Crafting::Deliver(const QueueEditorSetup& setup, int id) {
    // Checks before picking up, so a failed delivery leaves the item with the caller, which keeps
    // it in waiting.
    if (!HasRoom(setup, id)) return false;
    if (BaseContainer* c = setup.Container()) return c->PickupItem(id);
    UI_Inventory* inventory = inv.get();
    return inventory && inventory->PickupItem(id);
}

void UI_Crafting::Crafted(int id, CraftingQueue* queue) {
    QueueEditorSetup* setup = GetQueueSetup(queue);
    if (!setup) return;
    // A new item is delivered directly only when nothing waits ahead of it. With 7 waiting, a
    // finished 9 joins the list as 7, 9 even if there is room for 9, which keeps items in the
    // order they were finished.
    if (setup->waiting.empty() && Deliver(*setup, id)) return;
    setup->waiting.push_back(id);
    UI_Inventory* inventory = inv.get();
    UI_Item* item = inventory ? inventory->GetItem(id) : nullptr;
    ScreenMessage::Show("No room for " + (item ? item->name : std::string("the crafted item")) +
                        ": it waits in the crafting panel");
}

bool UI_Crafting::IsWaiting(const UI_CraftInfo* tab) {
    QueueEditorSetup* s = GetSetup(tab);
    return s && !s->waiting.empty();
}

bool UI_Crafting::DeliverWaiting(const UI_CraftInfo* tab) {
    QueueEditorSetup* s = GetSetup(tab);
    // An unknown tab has nothing waiting, so it reports success. Otherwise the loop below delivers
    // from the front and stops at the first item that does not fit: with 7, 9 waiting and no room
    // for 7, both stay and the result is false.
    if (!s) return true;
    while (!s->waiting.empty() && Deliver(*s, s->waiting.front())) s->waiting.erase(s->waiting.begin());
    return s->waiting.empty();
}

// Gives back the ingredients of one craft. For amounts 3 and 1 where the second ingredient has the
// category "Equipment", only the 3 of the first are returned.
void UI_Crafting::Refund(const UI_Item* item) {
    UI_Inventory* inventory = inv.get();
    if (!item || !inventory) return;
    for (size_t i = 0; i < item->resourcesID.size() && i < item->resourcesAmount.size(); ++i) {
        UI_Item* ingredient = inventory->GetItem(item->resourcesID[i]);
        // Tools are only needed at hand, never taken, so there is nothing of them to give back.
        if (!ingredient || ingredient->itemCat == "Equipment") continue;
        inventory->PickupItems(ingredient->itemID, item->resourcesAmount[i]);
    }
}

void UI_Crafting::RefundInProgress() {
    for (QueueEditorSetup& setup : queues) {
        if (CraftingQueue* queue = setup.GetCraftingQueue())
            for (const QueueItem& entry : queue->TakeAll()) Refund(entry.Item.get());
        if (UI_Inventory* inventory = inv.get())
            for (int id : setup.waiting) inventory->PickupItem(id);
        // Cleared so that a second call cannot hand out the same finished items again.
        setup.waiting.clear();
    }
}

// Translates a queue's own event into one that names its tab: the queue sends a plain bool, and
// the holders need the UI_CraftInfo to tell whether it concerns them. An event with another
// payload type, or from a sender that is not a registered queue, is dropped.
void UI_Crafting::InProgress(Component* sender, const std::any& param) {
    const bool* value = std::any_cast<bool>(&param);
    auto* queue = dynamic_cast<CraftingQueue*>(sender);
    QueueEditorSetup* setup = GetQueueSetup(queue);
    if (!value || !setup) return;
    Post(this, GameEvents::CRAFT_CHANGEPROGRESS, queueInProgressResponse{setup->craftingInfo, *value});
}
