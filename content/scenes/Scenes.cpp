#include "content/scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManagerGameObjectExtension.h"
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

void BuildOceanScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({0, 1.7f, 0});
    cameraObject->AddComponent<Camera>();
}

void RegisterScenes() {
    SceneManager::Register("Ocean", 4, BuildOceanScene);
}

}  // namespace content
