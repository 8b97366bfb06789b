/*
 * Fills static callbacks in the player, item, tool and equipment code so that they can report to
 * the tutorial through plain function links. The callbacks look the controller up when they need
 * it, and ClearTutorialHooks empties the same five that InstallTutorialHooks sets.
 */
#include "tutorial/TutorialHooks.h"

#include "equipment/EquipmentController.h"
#include "items/ItemLinks.h"
#include "player/Unit.h"
#include "tools/FishroadController.h"
#include "tools/HoockController.h"
#include "tools/SpearController.h"
#include "tools/ToolLinks.h"
#include "tutorial/TutorialController.h"

namespace {
void Report(int quest) {
    if (TutorialController* c = TutorialController::Instance()) c->PassTaskCheck(quest);
}
}  // namespace

// Decides by the tool's runtime type. The hook in quest 12 gives 12 and in quest 6 gives -1; a
// null tool fails each cast and also gives -1.
int EquipReportFor(const IEquipmentItem* tool, int storedQuest) {
    if (dynamic_cast<const HoockController*>(tool)) return storedQuest == 2 || storedQuest == 12 ? storedQuest : -1;
    if (dynamic_cast<const SpearController*>(tool)) return storedQuest == 6 ? 6 : -1;
    if (dynamic_cast<const FishroadController*>(tool)) return storedQuest == 8 ? 8 : -1;
    return -1;
}

void InstallTutorialHooks() {
    Unit::passTaskCheck = Report;
    ItemLinks::passTaskCheck = Report;
    ItemLinks::tutorialInventorySlot = [](int itemId) {
        TutorialController* c = TutorialController::Instance();
        return c ? c->SlotOf(itemId) : -1;
    };
    ToolLinks::passTaskCheck = [](int quest, int task) {
        if (TutorialController* c = TutorialController::Instance()) c->PassTaskCheck(quest, task);
    };
    EquipmentController::onFirstEquip = [](IEquipmentItem* tool) {
        // Outside a running quest the record is not read and the equip goes unreported.
        if (!TutorialController::IsQuestBegin) return false;
        const int quest = EquipReportFor(tool, StoredQuest());
        if (quest < 0) return false;
        Report(quest);
        return true;
    };
}

void ClearTutorialHooks() {
    Unit::passTaskCheck = nullptr;
    ItemLinks::passTaskCheck = nullptr;
    ItemLinks::tutorialInventorySlot = nullptr;
    ToolLinks::passTaskCheck = nullptr;
    EquipmentController::onFirstEquip = nullptr;
}
