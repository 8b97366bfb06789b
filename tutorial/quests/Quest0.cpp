/*
 * Leads the player through the start scene by swapping one hint for the next on each accepted
 * report. BeginQuest and task 0 each book a delayed report, while tasks 2 and 3 wait for reports
 * from outside.
 */
#include "tutorial/quests/Quest0.h"

#include "player/controls/HandRotate.h"
#include "tutorial/TutorialController.h"

using namespace engine;

void Quest0::ReportLater() {
    Invoke("Report", [this] {
        if (TutorialController* c = Controller()) c->PassTaskCheck(0);
    }, kStepSeconds);
}

void Quest0::BeginQuest() {
    if (isQuestPass) return;
    handObj = PlaceUnder(0);
    if (GameObject* hand = handObj.get())
        if (HandRotate* rotate = hand->GetComponent<HandRotate>()) rotate->set_enabled(true);
    ReportLater();
}

void Quest0::PassTask() {
    const int task = tasksPassed++;
    if (task == 0) {
        Remove(handObj);
        handObj1 = PlaceUnder(1);
        ReportLater();
        QuestNotification(1);
    } else if (task == 1) {
        Remove(handObj1);
        arrowObj = PlaceAbove(2, ParentPosition(2), 2.3f, transform()->rotation());
        if (GameObject* arrow = arrowObj.get()) arrow->transform()->set_localScale(Vector3(0.02f));
        QuestNotification(2);
    } else if (task == 2) {
        Remove(arrowObj);
        plotButton = PlaceAbove(3, ParentPosition(3), 1.3f, transform()->rotation());
        if (GameObject* marker = plotButton.get()) {
            Transform* t = marker->transform();
            // Raises the marker by a further 5 beyond the 1.3 given above.
            t->set_localPosition(t->localPosition() + Vector3(0, 5, 0));
            t->set_localScale(Vector3(4.0f));
        }
        QuestNotification(3);
    } else {
        PassQuest();
    }
}

void Quest0::DestroyResource() { Remove(plotButton); }
