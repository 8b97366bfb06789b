#pragma once
// Two messages for an interaction with the older item model: the take message, and the
// requirement list of an older-table item against what the bag holds, each requirement green
// when held and red when not, with an overall status. The requirement text carries colour
// markup for a rich text display.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"
#include "items/ItemTable.h"

enum class ActionState { Build = 0, StandItem = 1, Attack = 2, Take = 3, Hoock = 4, Water = 5, Eat = 6, Fishroad = 7, None = 8 };

class MessagesController : public engine::Component {
public:
    static constexpr const char* ColorRed = "<color=#ff0000ff>";
    static constexpr const char* ColorGreen = "<color=#008000ff>";
    static constexpr const char* ColorEnd = "</color>";

    engine::Ref<engine::Text> _messageTake;
    engine::Ref<engine::Text> _messageNeed;
    engine::Ref<Bag> _bag;
    std::optional<Item> _item;

    // Hides both; Take shows the take message, Build the requirement list of `id`.
    void SetMessage(ActionState state, int id);
    void HideAll();
    void ShowTakeMessage();
    // Shows the requirement list of table item `id` (nothing for an id outside the table).
    void ShowNeedMessage(int id);

    // The requirement list of `item` against `bag` (what ShowNeedMessage shows).
    static std::string NeedText(const Item& item, const Bag* bag);
};
