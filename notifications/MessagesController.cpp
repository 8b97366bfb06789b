/*
 * Switches between the take message and the requirement list. SetMessage hides both before showing
 * one, so states other than Take and Build leave the screen without either. ShowNeedMessage looks
 * the item up and has NeedText compare its requirements with the bag.
 */
#include "notifications/MessagesController.h"

using namespace engine;

void MessagesController::HideAll() {
    for (Text* text : {_messageTake.get(), _messageNeed.get()})
        if (text) text->gameObject()->SetActive(false);
}

void MessagesController::SetMessage(ActionState state, int id) {
    HideAll();
    if (state == ActionState::Take) ShowTakeMessage();
    if (state == ActionState::Build) ShowNeedMessage(id);
}

void MessagesController::ShowTakeMessage() {
    if (Text* text = _messageTake.get()) text->gameObject()->SetActive(true);
}

std::string MessagesController::NeedText(const Item& item, const Bag* bag) {
    std::string text = item.Name + "\n\n\n";
    bool missing = false;
    for (const Require& r : item.Requires) {
        // Without a bag everything counts as 0 held.
        const int have = bag ? bag->CountItem(r.ItemID) : 0;
        const Item* needed = ItemTable::GetItem(r.ItemID);
        // Holding 2 of 5 puts ":2/5" in red and turns the status to False; an item without
        // requirements ends as True.
        const bool short_ = have < r.ItemNeed;
        missing |= short_;
        text += "   ";
        text += needed ? needed->Name : std::string();
        text += short_ ? ColorRed : ColorGreen;
        text += ":" + std::to_string(have) + "/" + std::to_string(r.ItemNeed) + ColorEnd + "   ";
    }
    text += "\nStatus : ";
    text += missing ? std::string(ColorRed) + "False" : std::string(ColorGreen) + "True";
    return text + ColorEnd;
}

void MessagesController::ShowNeedMessage(int id) {
    const Item* item = ItemTable::GetItem(id);
    if (!item) return;
    // Kept even when there is no text to show it in.
    _item = *item;
    Text* need = _messageNeed.get();
    if (!need) return;
    need->gameObject()->SetActive(true);
    need->text = NeedText(*item, _bag.get());
}
