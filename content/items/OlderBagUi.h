#pragma once
// The older item model's developer view, built only in developer mode: the bag window with its
// grid, the three-tab craft panel (tools, household, building) with the chosen item, its
// requirement rows and the CRAFT button, the requirement message of the chosen item, a fading
// "No room in the bag" message for a craft the bag cannot take, and the instrument strip of the
// bag's usable entries. Key F6 opens and closes it (the pointer is handed over while it is open).
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The root "OlderBag" under `canvas` (hidden until F6), with its icon registry.
engine::GameObject* BuildOlderBagUi(engine::Transform* canvas);

}  // namespace content
