#pragma once
// A tutorial on the inventory's test scene: the controller with one quest object per quest
// number (a TaskQuest that counts what the controller asks of it, unless a test puts a real
// quest class there), texts and rewards made here, the tutorial panel's lines and the rewards
// posted caught, and the player record in the fixture's own folder.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "notifications/LootParam.h"
#include "persistence/FileManager.h"
#include "tests/items/InventoryFixture.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialLinks.h"
#include "tutorial/TutorialQuest.h"

namespace tutorial_test {

// A quest of `tasks` tasks: each PassTask counts one and the last passes the quest.
class TaskQuest : public TutorialQuest {
public:
    int tasks = 2;
    int begins = 0, passTasks = 0, destroys = 0;
    void BeginQuest() override { ++begins; }
    void PassTask() override {
        ++passTasks;
        if (++tasksPassed >= tasks) PassQuest();
    }
    void DestroyResource() override { ++destroys; }
};

// Catches "RewardLoot" as the loot controller would.
class RewardCatcher : public engine::Component {
public:
    std::vector<std::vector<LootParam>> rewards;
    void Awake() override { Subscribe(this, GameEvents::RewardLoot, &RewardCatcher::OnReward); }
    void OnReward(engine::Component*, const std::any& param) {
        if (auto* list = std::any_cast<std::vector<LootParam>>(&param)) rewards.push_back(*list);
    }
};

class TutorialFixture : public items_test::InventoryFixture {
public:
    // `realQuests`: put these quest classes' components at their indices (by AddQuestComponent).
    explicit TutorialFixture(int storedQuest, std::vector<int> realQuests = {}) {
        engine::Application::set_developerMode(false);
        TutorialLinks::showNotification = [this](const std::string& line) { lines.push_back(line); };
        for (int q = 0; q < TutorialStorage::kQuestCount; ++q)
            storage.tutorialStrorage.push_back(
                {{"line 0 of " + std::to_string(q), "line 1 of " + std::to_string(q)}, {LootParam(q, 1)}});
        SetStoredQuest(storedQuest);
        EventManagerGameObjectExtension::Bus();
        catcher = Create("Rewards")->AddComponent<RewardCatcher>();

        engine::GameObject* root = Create("TutorialController");
        root->SetActive(false);
        controller = root->AddComponent<TutorialController>();
        controller->tutorialStorage = &storage;
        controller->inventory = inventory;
        for (int q = 0; q < TutorialStorage::kQuestCount; ++q) {
            engine::GameObject* holder = Create("Quest" + std::to_string(q), root->transform());
            bool real = false;
            for (int r : realQuests) real = real || r == q;
            TutorialQuest* quest = real ? AddRealQuest(q, holder) : holder->AddComponent<TaskQuest>();
            quest->tutorialController = controller;
            controller->questList.push_back(quest);
        }
    }
    ~TutorialFixture() {
        TutorialLinks::Clear();
        engine::Application::set_developerMode(false);
    }

    // Wakes the controller (its first frame starts the stored quest).
    void Start() { controller->gameObject()->SetActive(true); }
    static void SetStoredQuest(int quest) {
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.quest = quest;
        FileManager::SavePlayerStats(stats);
    }
    static int Stored() { return FileManager::GetPlayerStatsFromFile().quest; }
    TaskQuest* Task(int q) const { return dynamic_cast<TaskQuest*>(controller->questList[static_cast<size_t>(q)].get()); }
    TutorialQuest* Quest(int q) const { return controller->questList[static_cast<size_t>(q)].get(); }

    TutorialStorage storage;
    TutorialController* controller = nullptr;
    RewardCatcher* catcher = nullptr;
    std::vector<std::string> lines;

private:
    static TutorialQuest* AddRealQuest(int q, engine::GameObject* holder);
};

}  // namespace tutorial_test
