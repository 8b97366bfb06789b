/*
 * Mirrors the bag's usable entries into a row of cells. Awake collects the cells before Start
 * registers the panel, because registering fills them at once. Each bag change then rewrites the
 * cells by position, and OnDestroy takes the panel off the bag's listeners.
 */
#include "items/InstrumentPanel.h"

#include "engine/core/Transform.h"
#include "items/ContaineerManager.h"

using namespace engine;

void InstrumentElement::SetItem(const BagItem& item) {
    _item = item;
    _isEmpty = item.Count <= 0 || item.ItemID == -1;
    DrawSelf();
}

void InstrumentElement::SetElementActive(bool active) {
    if (Image* mark = _active.get()) mark->gameObject()->SetActive(active);
}

// Item() still returns the old entry after this, so a reader has to ask IsEmpty() before using it.
void InstrumentElement::Clear() {
    _isEmpty = true;
    DrawSelf();
}

void InstrumentElement::DrawSelf() {
    Image* image = _image.get();
    Text* count = _count.get();
    if (image) image->gameObject()->SetActive(!_isEmpty);
    if (count) count->gameObject()->SetActive(!_isEmpty);
    // Stops here because the stored entry may be an old one or have the id -1.
    if (_isEmpty) return;
    if (image) image->sprite = ContaineerManager::IconOf(_item.ItemID);
    if (count) count->text = _item.Count == 1 ? std::string() : std::to_string(_item.Count);
}

void InstrumentElement::OnElementClick() {
    Transform* parent = transform()->parent();
    if (auto* panel = parent ? parent->gameObject()->GetComponent<InstrumentPanel>() : nullptr) panel->OnElementClick(this);
}

void InstrumentPanel::Awake() {
    _elements.clear();
    for (InstrumentElement* e : gameObject()->GetComponentsInChildren<InstrumentElement>(true)) _elements.emplace_back(e);
}

void InstrumentPanel::Start() {
    if (Bag* bag = _bag.get()) bag->AddBagListener(this);
}

void InstrumentPanel::OnDestroy() {
    if (Bag* bag = _bag.get()) bag->RemoveBagListener(this);
}

void InstrumentPanel::OnBagChanged() {
    const Bag* bag = _bag.get();
    const std::vector<BagItem> usable = bag ? bag->BagItemsUsable() : std::vector<BagItem>{};
    // With 3 usable entries and 5 cells, cells 0 to 2 are set and 3 and 4 cleared; entries beyond
    // the last cell are not shown.
    for (size_t j = 0; j < _elements.size(); ++j) {
        InstrumentElement* cell = _elements[j].get();
        if (!cell) continue;
        if (j < usable.size())
            cell->SetItem(usable[j]);
        else
            cell->Clear();
    }
}

std::optional<BagItem> InstrumentPanel::ActiveElement() const {
    const InstrumentElement* active = _activeElement.get();
    if (!active) return std::nullopt;
    return active->Item();
}
