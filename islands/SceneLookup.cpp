/*
 * Walks the runtime's objects and stops at the first live one whose name matches exactly.
 */
#include "islands/SceneLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace islands {

GameObject* FindByName(std::string_view name) {
    GameObject* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        // Returning true moves the walk on to the next object; false ends it.
        if (go->isBeingDestroyed() || go->name() != name) return true;
        found = go;
        return false;
    }, true);
    return found;
}

}  // namespace islands
