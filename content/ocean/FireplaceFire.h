#pragma once
// The fire on a fireplace block: the flames, hidden in the template, and the FireController
// that shows them once the block is really placed (or loaded), never on the hammer's preview.
#include <vector>

#include "content/building/BlockMeshes.h"

namespace engine {
class GameObject;
}

namespace content {

// Adds the hidden "Fire" child drawn from `flames` (in the block's space) and its controller.
void AddFireplaceFire(engine::GameObject* block, const std::vector<BoxPart>& flames);

}  // namespace content
