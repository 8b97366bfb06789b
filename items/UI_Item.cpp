#include "items/UI_Item.h"

#include <charconv>
#include <cmath>

#include "engine/physics/Collider.h"
#include "items/UI_Inventory.h"

using namespace engine;

void UI_Item::Awake() {
    // The search walks the whole scene; a block copied into a raft of thousands never picks
    // itself up, so only an item that can be picked up looks for the inventory now.
    if (!inv && pickUpWhenOver) inv = GameObject::Find("Tidewell");
}

void UI_Item::OnTriggerEnter(Collider* other) {
    if (!pickUpWhenOver || !other || !other->CompareTag("Player")) return;
    if (!inv) inv = GameObject::Find("Tidewell");
    GameObject* root = inv.get();
    UI_Inventory* inventory = root ? root->GetComponent<UI_Inventory>() : nullptr;
    if (inventory) inventory->PickupItem(gameObject());
}

std::optional<ConsumeEffect> UI_Item::ParseConsumeEffect(std::string_view entry) {
    size_t cut = entry.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    std::string_view word = entry.substr(0, cut);
    std::string_view number = entry.substr(cut + 1);

    static constexpr std::pair<std::string_view, std::string_view> kStats[] = {
        {"Health", "Health"}, {"Water", "WaterSatiety"}, {"Food", "FoodSatiety"},
        {"Air", "AirSupply"}, {"Coins", "Coins"},
    };
    const std::string_view* attribute = nullptr;
    for (const auto& [stat, name] : kStats)
        if (word == stat) attribute = &name;
    if (!attribute) return std::nullopt;

    // from_chars takes no leading plus sign; designers may write one.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    float value = 0.0f;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || number.empty() || !std::isfinite(value))
        return std::nullopt;
    return ConsumeEffect{std::string(*attribute), value};
}

std::vector<ConsumeEffect> UI_Item::ConsumeEffects() const {
    std::vector<ConsumeEffect> out;
    for (const std::string& entry : statsToEditOnConsume)
        if (auto effect = ParseConsumeEffect(entry)) out.push_back(*effect);
    return out;
}
