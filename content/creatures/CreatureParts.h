#pragma once
// What the creatures' templates share beyond their painted shapes (content/prefabs/PrimitiveParts.h):
// the voices their sounds play through.
#include <string_view>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace content {

// A sound source on `on` for `clip` (none while the clip is not registered), heard in the world
// between `minDistance` and `maxDistance` and played only when the creature's scripts ask.
engine::AudioSource* Voice(engine::GameObject* on, std::string_view clip, float minDistance, float maxDistance);

}  // namespace content
