#include "engine/core/EngineSystems.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavWorld.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiInternal.h"

namespace engine {

// Within each moment of the frame the systems run in this order, and the order is what it is
// for these reasons:
//  1. Physics: the only system of the physics step; it steps the world and delivers the trigger
//     and collision callbacks right after FixedUpdate.
//  2. Navigation, after Update and the routines: agents move with the paths and destinations
//     that this frame's Update set.
//  3. Animation, after navigation: animators sample once agents are where this frame put them.
//  4. Particles, after LateUpdate: emitters have their final poses.
//  5. Audio, after LateUpdate: sources and the listener have their final poses when mixed.
//  6. UI, last before the interface pass: canvases are laid out over everything that moved this
//     frame, and the pass opens right before OnGUI; at the end of the frame it closes it.
//  7. Scene loading, at the end of the frame: asynchronous loads move on after this frame's
//     requested load was applied.
// Every system exists before the first frame, whether anything has used it yet or not, so no
// frame ever sees the list change while it walks it.
std::vector<EngineSystem*> EngineSystemsInOrder() {
    return {
        &physics_detail::PhysicsWorld::Get(),
        &nav_detail::NavWorld::Get(),
        &AnimationSystem::Get(),
        &ParticleSimulation::Get(),
        &AudioSystem::Get(),
        &UiService::Get(),
        &SceneLoadingSystem(),
    };
}

}  // namespace engine
