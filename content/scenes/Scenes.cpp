#include "content/scenes/Scenes.h"

#include "engine/Engine.h"
#include "framework/services/ConfigurationService.h"
#include "framework/services/ServiceManager.h"

using namespace engine;

namespace content {

void BuildServices() {
    GameObject* manager = GameObject::Create("ServiceManager");
    GameObject* config = GameObject::Create("ConfigurationService", manager->transform());
    config->AddComponent<ConfigurationService>();
    manager->AddComponent<ServiceManager>();
}

void RegisterScenes() {
    SceneManager::Register("Ocean", 4, BuildOceanScene);
}

}  // namespace content
