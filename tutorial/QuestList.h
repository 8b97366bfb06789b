#pragma once
// Which quest class stands at which index of the chain. Adding a quest is its class (derived
// from TutorialQuest) and one line in the table of QuestList.cpp; an index with no class yet gets
// a plain TutorialQuest, which shows its first line and waits (the chain stops there).
namespace engine {
class GameObject;
}
class TutorialQuest;

// Adds the quest component of index `index` to `on` and returns it.
TutorialQuest* AddQuestComponent(int index, engine::GameObject* on);
// Whether a class of its own is registered for index `index`.
bool HasQuestClass(int index);
