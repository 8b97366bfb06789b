/*
 * Draws the bag as a grid in which element i shows entry i. Awake builds the elements before Start
 * registers with the bag, because registering calls OnBagChanged at once. That call adds elements
 * for a larger bag and then redraws. UpdateBag skips a hidden window, so ShowBag activates the
 * window first and then catches up on the changes made meanwhile.
 */
#include "items/BagUI.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioService.h"
#include "items/ContaineerManager.h"

using namespace engine;

void BagElement::SetItem(const BagItem& item) {
    if (Text* count = _count.get()) {
        count->text = std::to_string(item.Count);
        count->gameObject()->SetActive(true);
    }
    if (Image* image = _image.get()) {
        image->sprite = ContaineerManager::IconOf(item.ItemID);
        image->gameObject()->SetActive(true);
    }
}

void BagElement::Clear() {
    if (Text* count = _count.get()) {
        count->text.clear();
        count->gameObject()->SetActive(false);
    }
    if (Image* image = _image.get()) {
        image->sprite.clear();
        image->gameObject()->SetActive(false);
    }
}

void BagUI::Awake() { CreateSlots(_bagSize); }

void BagUI::Start() {
    if (Bag* bag = _bag.get()) bag->AddBagListener(this);
}

void BagUI::OnDestroy() {
    if (Bag* bag = _bag.get()) bag->RemoveBagListener(this);
}

void BagUI::CreateSlots(int count) {
    GameObject* element = _element.get();
    if (!element) return;
    for (int i = 0; i < count; ++i) {
        GameObject* copy = Instantiate(element, transform());
        if (!copy) return;
        copy->set_name("slot1");
        copy->transform()->set_localScale({1, 1, 1});
        // The copy is shown even when the template itself is kept inactive.
        copy->SetActive(true);
        // A copy without a BagElement still takes a place in the list, as an empty Ref that
        // UpdateBag skips.
        _bagItems.emplace_back(copy->GetComponent<BagElement>());
    }
}

void BagUI::AddSlots(int count) {
    // Raising _bagSize too keeps OnBagChanged from making the same slots again when the bag grows
    // to that size.
    _bagSize += count;
    CreateSlots(count);
}

void BagUI::OnBagChanged() {
    // The grid only grows: a bag of 25 over 20 slots adds 5, while a smaller bag leaves the
    // surplus elements in place, cleared.
    if (Bag* bag = _bag.get(); bag && bag->BagSize() > _bagSize) {
        const int more = bag->BagSize() - _bagSize;
        _bagSize = bag->BagSize();
        CreateSlots(more);
    }
    UpdateBag();
}

GameObject* BagUI::Window() const {
    // With fewer than two ancestors there is no window, and UpdateBag then draws nothing.
    Transform* parent = transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->gameObject() : nullptr;
}

void BagUI::UpdateBag() {
    GameObject* window = Window();
    const Bag* bag = _bag.get();
    if (!window || !window->activeSelf() || !bag) return;
    const std::vector<BagItem> entries = bag->BagItems();
    for (size_t i = 0; i < _bagItems.size(); ++i) {
        BagElement* element = _bagItems[i].get();
        if (!element) continue;
        if (i < entries.size())
            element->SetItem(entries[i]);
        else
            element->Clear();
    }
}

void BagUI::ShowBag() {
    if (GameObject* window = Window()) window->SetActive(true);
    UpdateBag();
    PlaySound();
}

void BagUI::HideBag() {
    if (GameObject* window = Window()) window->SetActive(false);
    PlaySound();
}

void BagUI::PlaySound() {
    if (AudioService* audio = AudioService::GetInstance()) audio->PlaySound(true, "bag", false, _audioBag);
}
