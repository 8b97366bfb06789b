#pragma once
// Open and close the diary. Hints: 0 at the diary button, 1 at the diary's back button (seen
// once the diary is open). Closing the diary passes it.
#include "tutorial/TutorialQuest.h"

class Quest1 : public TutorialQuest {
public:
    engine::Ref<engine::GameObject> handObj0, handObj1;

    void BeginQuest() override;
    void PassTask() override;
    void DestroyResource() override;
};
