/*
 * Lists a scene's roots as plain pointers, which the scene keeps owning, and passes on the
 * runtime's hierarchy counter.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

uint64_t HierarchyVersion() { return Runtime::Get().hierarchyVersion(); }

}  // namespace engine
