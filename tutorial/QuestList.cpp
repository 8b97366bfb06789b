#include "tutorial/QuestList.h"

#include "engine/core/GameObject.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialQuest.h"
#include "tutorial/quests/Quest0.h"
#include "tutorial/quests/Quest1.h"
#include "tutorial/quests/Quest2.h"

namespace {

using Factory = TutorialQuest* (*)(engine::GameObject*);

template <class T>
TutorialQuest* Make(engine::GameObject* on) {
    return on->AddComponent<T>();
}

struct QuestClass {
    int index;
    Factory make;
};

constexpr QuestClass kQuestClasses[] = {
    {0, Make<Quest0>},
    {1, Make<Quest1>},
    {2, Make<Quest2>},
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
