/*
 * Forwards to AddQuestComponent here, so the fixture's header needs no include of the quest list.
 */
#include "tests/tutorial/TutorialFixture.h"

#include "tutorial/QuestList.h"

namespace tutorial_test {

TutorialQuest* TutorialFixture::AddRealQuest(int q, engine::GameObject* holder) { return AddQuestComponent(q, holder); }

}  // namespace tutorial_test
