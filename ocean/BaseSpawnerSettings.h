#pragma once
// Spawner settings: designer-made data objects that a spawner component refers to. They say how
// often a wave comes, how many objects it brings, where they appear and how long they live, and
// they prepare the spawner and every object it makes. The values come from content.
#include <cstdint>

namespace engine {
class GameObject;
}

// The kinds of spawner settings.
enum class ESpawnerType : int32_t { Water = 0 };

class BaseSpawnerSettings {
public:
    float delay = 0.0f;       // mean wait between two waves, seconds
    float delayBias = 0.0f;   // half-width of the uniform jitter applied to delay, seconds
    int minAtTime = 0;        // fewest objects in one wave (inclusive)
    int maxAtTime = 0;        // upper bound of the objects in one wave (exclusive)
    int lifetime = 0;         // seconds after which a spawned object is destroyed
    float width = 0.0f;       // extent of the spawn rectangle along world x
    float height = 0.0f;      // extent of the spawn rectangle along world z

    virtual ~BaseSpawnerSettings() = default;

    float Delay() const { return delay; }
    float DelayBias() const { return delayBias; }
    int MinAtTime() const { return minAtTime; }
    int MaxAtTime() const { return maxAtTime; }
    float Width() const { return width; }
    float Height() const { return height; }

    // The kind of these settings.
    virtual ESpawnerType Type() const = 0;
    // Places or prepares the spawner's own object.
    virtual void SetupSpawner(engine::GameObject* spawnerGO) = 0;
    // Prepares one freshly spawned object: this version destroys it `lifetime` seconds from now.
    // Nothing happens for a null object.
    virtual void SetupSpawnedObject(engine::GameObject* spawned);
};
