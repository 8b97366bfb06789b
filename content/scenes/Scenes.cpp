#include "content/scenes/Scenes.h"

#include "content/audio/AudioObjects.h"
#include "content/islands/IslandScene.h"
#include "content/menus/MenuScenes.h"

#include "engine/Engine.h"
#include "framework/services/ConfigurationService.h"
#include "framework/services/ServiceManager.h"

using namespace engine;

namespace content {

void BuildServices() {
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
    // A new game (build index 1) and a continued one (3) both start on the raft at sea; the
    // scene-start load tells them apart by the player record.
    SceneManager::RegisterBuildIndexAlias(1, "Ocean");
    SceneManager::RegisterBuildIndexAlias(3, "Ocean");
}

}  // namespace content
