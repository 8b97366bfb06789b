#pragma once
// The building tools as the scenes and the player meet them: the centre-of-screen raycasters
// and the preview controller of a scene, the hammer's template, and the hooks through which the
// player's controls and the inventory recognise raft blocks, ladders, blocks and the hammer.

namespace content {

// The raycasters (aiming at blocks on the default layer, past the junction layer) and the
// preview controller with its two tints. Idempotent per scene.
void BuildBuildingTools();
// "Tool:Hammer": the hammer with the construction tool it drives.
void RegisterHammerTemplate();
// A raft block is a collider under a JunctionManager; a ladder carries LadderController; a block
// item's copy hands over its JunctionManager; the hammer's template carries the construction
// tool.
void InstallBuildingLinks();

}  // namespace content
