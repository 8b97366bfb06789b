/*
 * Fills one loot line and plays its show and hide through the animator found on its own object in
 * Awake; without an animator the triggers are skipped, but hiding still destroys the line.
 */
#include "notifications/LootItem.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void LootItem::Awake() { animatorController = GetComponent<Animator>(); }

void LootItem::SetData(const std::string& image, const std::string& text) {
    if (Image* picture = lootItemImage.get()) picture->sprite = image;
    if (Text* line = lootItemText.get()) line->text = text;
}

void LootItem::LoopItemShow() {
    if (Animator* a = animatorController.get()) a->SetTrigger("show");
}

void LootItem::LoopItemHide() {
    if (Animator* a = animatorController.get()) a->SetTrigger("hide");
    Destroy(gameObject(), kHideSeconds);
}
