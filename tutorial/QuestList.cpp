/*
 * Turns a quest index into a component on a given object. A constant table pairs each index with a
 * factory function, Find searches it, and both public functions rely on that one search, so they
 * agree on which indexes have a class.
 */
#include "tutorial/QuestList.h"

#include "engine/core/GameObject.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialQuest.h"
#include "tutorial/quests/Quest0.h"
#include "tutorial/quests/Quest1.h"
#include "tutorial/quests/Quest2.h"
#include "tutorial/quests/QuestFamilies.h"
#include "tutorial/quests/QuestSingles.h"

namespace {

using Factory = TutorialQuest* (*)(engine::GameObject*);

// Gives the quest classes one common function signature, so pointers to the instances fit in one
// table.
template <class T>
TutorialQuest* Make(engine::GameObject* on) {
    return on->AddComponent<T>();
}

struct QuestClass {
    int index;
    Factory make;
};

// From index 21 on the class number runs one ahead: index 21 makes Quest22 and index 25 makes
// Quest26.
constexpr QuestClass kQuestClasses[] = {
    {0, Make<Quest0>},
    {1, Make<Quest1>},
    {2, Make<Quest2>},
    {3, Make<Quest3>},
    {4, Make<Quest4>},
    {5, Make<Quest5>},
    {6, Make<Quest6>},
    {7, Make<Quest7>},
    {8, Make<Quest8>},
    {9, Make<Quest9>},
    {10, Make<Quest10>},
    {11, Make<Quest11>},
    {12, Make<Quest12>},
    {13, Make<Quest13>},
    {14, Make<Quest14>},
    {15, Make<Quest15>},
    {16, Make<Quest16>},
    {17, Make<Quest17>},
    {18, Make<Quest18>},
    {19, Make<Quest19>},
    {20, Make<Quest20>},
    {21, Make<Quest22>},
    {22, Make<Quest23>},
    {23, Make<Quest24>},
    {24, Make<Quest25>},
    {25, Make<Quest26>},
};

const QuestClass* Find(int index) {
    for (const QuestClass& entry : kQuestClasses)
        if (entry.index == index) return &entry;
    return nullptr;
}

}  // namespace

bool HasQuestClass(int index) { return Find(index) != nullptr; }

TutorialQuest* AddQuestComponent(int index, engine::GameObject* on) {
    if (!on) return nullptr;
    if (const QuestClass* entry = Find(index)) return entry->make(on);
    return on->AddComponent<TutorialQuest>();
}
