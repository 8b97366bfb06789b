#include "content/scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManagerGameObjectExtension.h"

using namespace engine;

namespace content {

// The ocean scene with the raft. For now: the services, the bus and a camera at standing height.
void BuildOceanScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({0, 1.7f, 0});
    cameraObject->AddComponent<Camera>();
}

}  // namespace content
