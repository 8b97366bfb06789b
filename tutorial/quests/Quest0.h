#pragma once
// The start scene's quest: move, look around, find the loose hook, enter the raft. Its first two
// tasks pass on their own, five seconds apart; picking up the hook passes the third, after which
// the raft's landing is marked. Hints: 0 the movement hand (circling), 1 the look hand, 2 the
// arrow over the hook (parent 2: the hook), 3 the landing marker (parent 3: the landing).
#include "tutorial/TutorialQuest.h"

class Quest0 : public TutorialQuest {
public:
    static constexpr float kStepSeconds = 5.0f;
    engine::Ref<engine::GameObject> handObj, handObj1, arrowObj, plotButton;

    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;

private:
    void ReportLater();
};
