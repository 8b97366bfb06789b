#include "content/scenes/Scenes.h"

#include "content/audio/AudioObjects.h"
#include "content/creatures/CreatureYard.h"
#include "content/islands/IslandScene.h"
#include "content/menus/MenuScenes.h"
#include "content/tutorial/TutorialContent.h"
#include "content/rewards/RewardsContent.h"

#include "engine/Engine.h"
#include "framework/services/ConfigurationService.h"
#include "framework/services/ServiceManager.h"

using namespace engine;

namespace content {

void BuildServices() {
    BuildRewardServices();
    // The services live for the whole process: a later scene keeps the first set.
    if (ServiceManager::GetInstance()) return;
    GameObject* manager = GameObject::Create("ServiceManager");
    GameObject* config = GameObject::Create("ConfigurationService", manager->transform());
    config->AddComponent<ConfigurationService>();
    BuildAudioServices(manager->transform());
    manager->AddComponent<ServiceManager>();
}

void RegisterScenes() {
    SceneManager::Register("Ocean", 4, BuildOceanScene);
    SceneManager::Register("IntroScene", 0, BuildIntroScene);
    SceneManager::Register("islands", 2, BuildIslandScene);
    SceneManager::Register("MainMenu", 5, BuildMainMenuScene);
    // A new game (build index 1) starts on the raft's first minutes, where quest 0 runs; a
    // continued one (3) on the raft at sea.
    SceneManager::Register("Start", 1, BuildStartScene);
    SceneManager::RegisterBuildIndexAlias(3, "Ocean");
    // Developers look at the island creatures on their own there.
    if (Application::developerMode()) SceneManager::Register(kCreatureYardScene, -1, BuildCreatureYardScene);
}

}  // namespace content
