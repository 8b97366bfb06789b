#pragma once
// A stepped scene for travel: its own data folder, stand-in scenes to load ("islands" at build
// index 2 and "Ocean" at 4, each leaving an object named after it), the event bus, and the
// singletons of travel forgotten on both ends.
#include <string>

#include "engine/Engine.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "islands/MainIslandModel.h"
#include "islands/ModelResIslands.h"
#include "islands/TravelHooks.h"
#include "islands/TravelManager.h"
#include "persistence/FileManager.h"
#include "persistence/PlayerLocation.h"
#include "player/Unit.h"
#include "tests/persistence/SaveFolder.h"
#include "tests/support/SceneFixture.h"

namespace travel_testing {

class TravelFixture : public testing_support::SceneFixture {
public:
    TravelFixture() {
        Forget();
        EventManagerGameObjectExtension::Bus();
        engine::SceneManager::Register("islands", 2, [] { engine::GameObject::Create("islandsLoaded"); });
        engine::SceneManager::Register("Ocean", 4, [] { engine::GameObject::Create("OceanLoaded"); });
        PlayerStats stats;
        stats.quest = 3;
        FileManager::SavePlayerStats(stats);
    }
    ~TravelFixture() {
        engine::SceneManager::ClearRegistrations();
        Forget();
    }
    static void Forget() {
        TravelManager::ForgetInstance();
        ModelResIslands::ForgetInstance();
        PlayerLocation::Forget();
        travel_hooks::waitAndCheckQuest = nullptr;
        travel_hooks::showTravelControllerObjects = nullptr;
    }
    static bool Loaded(const char* scene) { return engine::GameObject::Find(std::string(scene) + "Loaded") != nullptr; }

    MainIslandModel* Island(int id, int seconds) {
        auto* model = Create("Island" + std::to_string(id))->AddComponent<MainIslandModel>();
        model->id = id;
        model->totalTime = seconds;
        return model;
    }
    engine::GameObject* Player() {
        engine::GameObject* player = Create("Player");
        player->AddComponent<Unit>();
        return player;
    }
    engine::GameObject* Hidden(const char* name) {
        engine::GameObject* go = Create(name);
        go->SetActive(false);
        return go;
    }
    // The ocean's travel objects: island models 1 and 2, the player, the countdown and the
    // manager, made in the order a scene wakes them.
    TravelManager* Ocean(int seconds = 3) {
        Island(1, seconds);
        Island(2, 10);
        Player();
        engine::GameObject* timer = Hidden("TravelTimer");
        Create("TimeTravelText", timer->transform())->AddComponent<engine::Text>();
        Hidden("IslandsPanel");
        auto* travel = Create("Island")->AddComponent<TravelManager>();
        StepFrames(1);
        return travel;
    }
    static std::string Countdown() {
        TravelManager* travel = TravelManager::Instance();
        engine::Text* text = travel ? travel->TimeTravelCount.get() : nullptr;
        return text ? text->text : "";
    }

    save_testing::SaveFolder saves;
};

}  // namespace travel_testing
