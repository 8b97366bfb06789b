/*
 * Writes the player's coin count into UI texts. InGameCoins shows the saved count first and then
 * polls the live attribute in Update(), while CoinsUpdate reads the saved count only when Coins()
 * runs. In both, the first component to start becomes the instance, and later ones still update
 * their own text.
 */
#include "rewards/CoinDisplays.h"

#include <cmath>

#include "engine/core/Find.h"
#include "persistence/FileManager.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"

using namespace engine;

void InGameCoins::Start() {
    if (!instance.get()) instance = this;
    if (!attributes.get())
        if (Unit* unit = FindObjectOfType<Unit>()) attributes = unit->GetComponent<AttributeController>();
    stats = FileManager::GetPlayerStatsFromFile();
    Show(stats.coins);
}

void InGameCoins::Update() {
    AttributeController* controller = attributes.get();
    const MYAttribute* attribute = controller ? controller->GetAttribute(AttributeNames::Coins) : nullptr;
    // Without a controller or the attribute, the text keeps the saved count from Start().
    if (!attribute) return;
    // Rounding to the nearest shows 12.6 as 13, where a plain cast would give 12.
    const int count = static_cast<int>(std::lround(attribute->Value()));
    if (count != shown_) Show(count);
}

void InGameCoins::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void InGameCoins::Show(int count) {
    shown_ = count;
    if (Text* t = coins.get()) t->text = std::to_string(count);
}

void CoinsUpdate::Start() {
    if (!instance.get()) instance = this;
    Coins();
}

void CoinsUpdate::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CoinsUpdate::Coins() {
    stats = FileManager::GetPlayerStatsFromFile();
    if (Text* t = coins.get()) t->text = std::to_string(stats.coins);
}
