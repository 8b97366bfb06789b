#include "content/scenes/Scenes.h"

#include "content/audio/AudioObjects.h"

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
}

}  // namespace content
