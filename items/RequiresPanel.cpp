/*
 * Shows what the chosen item needs against what the bag holds, then trades the ingredients for one
 * unit. ShowRequires has to run first, because it stores the item and the list that Craft works
 * from. Craft rehearses the trade on a copy of the bag's contents, changes the real bag only if
 * that succeeds, and then redraws the rows and the bag.
 */
#include "items/RequiresPanel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioService.h"
#include "items/ContaineerManager.h"

using namespace engine;

namespace {
// Replaces the first occurrence of each three-character tag and skips a tag the pattern lacks:
// "{0}/{1}" with 2 held and 4 needed gives "2/4".
std::string Format(std::string pattern, int have, int need) {
    for (auto [tag, value] : {std::pair{"{0}", have}, std::pair{"{1}", need}})
        if (const size_t at = pattern.find(tag); at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
    return pattern;
}
}  // namespace

void RequiresPanel::HideAll() {
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}

// Units leave the copy as the list is walked, so an item listed twice must cover both amounts:
// with 5 held, needs of 4 and then 2 fail, as only 1 is left. Room is tested last, so space freed
// by the ingredients counts.
bool RequiresPanel::CanCraft(const BagContents& bag, const std::vector<Require>& needs, int item) {
    BagContents after = bag;
    for (const Require& r : needs) {
        if (after.CountItem(r.ItemID) < r.ItemNeed) return false;
        for (int n = 0; n < r.ItemNeed; ++n) after.RemoveItemById(r.ItemID);
    }
    return after.CanAddItem(item);
}

void RequiresPanel::ShowRequires(const std::vector<Require>& needs, const Item& item) {
    HideAll();
    _currentRequires = needs;
    _currentItemCraft = item;
    const Bag* bag = _bag.get();
    // Requirements beyond the available row objects are not drawn, but they still count towards
    // the button below.
    const int rows = std::min(static_cast<int>(needs.size()), transform()->childCount());
    for (int i = 0; i < rows; ++i) {
        const Require& r = needs[static_cast<size_t>(i)];
        Transform* row = transform()->GetChild(i);
        row->gameObject()->SetActive(true);
        if (Transform* icon = row->Find("Icon"))
            if (auto* image = icon->gameObject()->GetComponent<Image>()) image->sprite = ContaineerManager::IconOf(r.ItemID);
        if (Transform* count = row->Find("Count"))
            if (auto* text = count->gameObject()->GetComponent<Text>())
                text->text = Format(RequireString, bag ? bag->CountItem(r.ItemID) : 0, r.ItemNeed);
    }
    // This looks only at what is held, not at room for the result, so Craft can still refuse while
    // the button is lit.
    const bool held = bag && std::all_of(needs.begin(), needs.end(),
                                         [&](const Require& r) { return bag->HaveItems(r.ItemID, r.ItemNeed); });
    if (Button* button = _craftButton.get()) {
        button->interactable = held;
        if (auto* image = button->gameObject()->GetComponent<Image>()) image->sprite = held ? _craftButtonOn : _craftButtonOff;
    }
}

bool RequiresPanel::Craft() {
    Bag* bag = _bag.get();
    if (!bag || !_currentItemCraft || _currentRequires.empty()) return false;
    if (!CanCraft(bag->Contents(), _currentRequires, _currentItemCraft->ID)) return false;
    for (const Require& r : _currentRequires)
        for (int n = 0; n < r.ItemNeed; ++n) bag->RemoveItemById(r.ItemID);
    bag->AddItem(_currentItemCraft->ID);
    // ShowRequires takes references and assigns to these same members while it runs, so it is
    // given copies rather than the members themselves.
    const Item crafted = *_currentItemCraft;
    const std::vector<Require> needs = _currentRequires;
    ShowRequires(needs, crafted);
    if (BagUI* ui = _bagUi.get()) ui->UpdateBag();
    if (AudioService* audio = AudioService::GetInstance()) audio->PlaySound(true, "craft", false, _craftSound);
    return true;
}
