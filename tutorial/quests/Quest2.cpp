#include "tutorial/quests/Quest2.h"

#include "tutorial/TutorialController.h"

using namespace engine;

void Quest2::BeginQuest() {
    TutorialController* controller = Controller();
    if (controller) controller->FromInventoryToHotBar(kHook, 0);
    if (GameObject* spawn = GameObject::Find(kSpawnPoint)) {
        boxObj = PlaceOn(3, spawn->transform());
        if (GameObject* box = boxObj.get()) box->transform()->SetParent(transform()->parent());
    }
    if (controller) handObj = PlaceOn(0, controller->GetHotBarSlot(kHook), -150.0f);
    if (GameObject* box = boxObj.get())
        arrowObj = PlaceAbove(1, box->transform()->position(), 1.3f, box->transform()->rotation());
}

void Quest2::PassTask() {
    const int task = tasksPassed++;
    if (task == 0) {
        Remove(handObj);
        handObj = PlaceUnder(2);
        // With the hook in hand the panel says what to throw it at: without the line the player
        // is left with the first one, done, and no word of the box.
        ShowThrowLine();
        return;
    }
    PassQuest();
}

void Quest2::DestroyResource() {
    Remove(handObj);
    Remove(arrowObj);
    Remove(boxObj);
}
