/*
 * Turns a click on the button beside it into a call on the travel manager, which is looked up at
 * each click.
 */
#include "islands/SwimButton.h"

#include "islands/TravelManager.h"

using namespace engine;

void SwimButton::Start() {
    button = GetComponent<Button>();
    // The listener holds a Ref, so a click after this component is gone does nothing.
    if (Button* b = button.get()) b->onClick.AddListener([self = Ref<SwimButton>(this)] {
        if (SwimButton* s = self.get()) s->travelToIsland();
    });
}

void SwimButton::travelToIsland() {
    TravelManager* travel = TravelManager::Instance();
    if (!travel) return;
    if (id < 0) travel->ClosePanel();
    else travel->ScroolBtn(id);
}
