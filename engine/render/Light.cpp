/*
 * Picks the directional light that lights the scene: the configured sun while it is active and
 * enabled, otherwise the first match in a walk over the objects.
 */
#include "engine/render/Light.h"

#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

namespace engine {

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::Sun() {
    if (Light* sun = RenderSettings::sun(); sun && sun->isActiveAndEnabled()) return sun;
    Light* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        for (Light* l : go->GetComponents<Light>()) {
            if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
                found = l;
                // Returning false ends the walk, so the first match wins.
                return false;
            }
        }
        return true;
    }, false);
    return found;
}

}  // namespace engine
