#pragma once
// What the chosen item of the older crafting panel needs, one row per requirement (child i of
// this object: an "Icon" image and a "Count" text showing "held/needed"), and the craft button,
// lit and pressable exactly when every requirement is held.
//
// Crafting takes the requirements unit by unit and adds one unit of the item. It first checks,
// on a copy of the bag, that the item still finds room once the requirements are gone: with a
// full bag it refuses and takes nothing, instead of eating the ingredients with nothing to show.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "items/Bag.h"
#include "items/BagUI.h"
#include "items/ItemTable.h"

class RequiresPanel : public engine::Component {
public:
    std::string RequireString = "{0}/{1}";
    engine::Ref<engine::Button> _craftButton;
    std::string _craftButtonOn, _craftButtonOff;   // sprites of the lit and the dim craft button
    engine::Ref<Bag> _bag;
    engine::Ref<BagUI> _bagUi;
    engine::AudioClipPtr _craftSound;
    std::vector<Require> _currentRequires;
    std::optional<Item> _currentItemCraft;

    // Hides every row, remembers the item, fills one row per requirement and sets the button.
    void ShowRequires(const std::vector<Require>& needs, const Item& item);
    // Crafts the remembered item; false (nothing changed) when a requirement is missing or the
    // item would find no room in the bag.
    bool Craft();
    // Hides every row.
    void HideAll();

    // True when every requirement is held and `item` fits once they are taken.
    static bool CanCraft(const BagContents& bag, const std::vector<Require>& needs, int item);
};
