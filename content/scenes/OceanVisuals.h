#pragma once
// The look of the ocean scene: a sunny sky with haze at the horizon, the sea, a small raft with
// a few things on it, and a sample HUD. Gameplay objects come from their own builders.

namespace engine {
class GameObject;
class Transform;
}

namespace content {

// Sky, fog, ambient light and the sun, and the weather system whose clock moves them through
// the day (an object named "WeatherSystem").
void BuildOceanSky();
// The sea surface at height 0.
void BuildOceanWater();
// A 3 x 3 raft of wooden floor blocks, 1.5 m wide, floating on the waves with a barrel and two
// crates on it. Returns the raft's root; its top surface is at local height kRaftDeckHeight.
engine::Transform* BuildSampleRaft();
inline constexpr float kRaftDeckHeight = 0.2f;
// A barrel, a crate and planks drifting near the raft (part of the sample raft too).
void BuildDriftingThings();
// Keeps `object` riding the waves: its height follows the water under its middle and it leans
// by `leanFactor` of the slope between points `span` metres apart.
void FloatOnTheWaves(engine::GameObject* object, float span, float leanFactor);
// Three round bars (health, food, water) at the bottom-left, a hotbar strip and an aiming dot.
void BuildSampleHud();

}  // namespace content
