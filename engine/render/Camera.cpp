#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"

namespace engine {

Camera* Camera::main() {
    Camera* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (!go->CompareTag("MainCamera")) return true;
        if (auto* c = go->GetComponent<Camera>(); c && c->enabled()) found = c;
        return found == nullptr;
    }, false);
    return found;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

}  // namespace engine
