#pragma once
// One weighted template entry of a spawner: the template, its acceptance chance and how often
// it was chosen.
#include "engine/core/GameObject.h"

struct SpawnObject {
    engine::Ref<engine::GameObject> spawnObject;   // the template to copy
    float spawnPercent = 0.0f;                     // acceptance chance in percent (0..100)
    int spawned = 0;                               // how many times this entry was chosen
};
