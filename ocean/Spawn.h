#pragma once
// The pooled spawner: every `_spawnTime` seconds it takes a burst of 0 to `_maxCreateInstance`
// - 1 objects from the pool and sets them off from TopPoint (shifted sideways by -15 to 14
// whole units) towards -z at `_speed`. Each frame it moves its objects and hands back to the
// pool those that have come `_liveDistance` from TopPoint or are no longer active.
//
// An object destroyed while drifting (the hook's pickup) reads as an empty handle: it is dropped
// from the list and never touched again; the pool makes a copy in its place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "ocean/Resource.h"
#include "ocean/ResourcesPool.h"

class Spawn : public engine::Component {
public:
    static inline engine::Vector3 TopPoint{0, 0.3f, 50};
    static inline engine::Vector3 BotPoint{0, 0.3f, -50};
    static inline engine::Vector3 RightPoint{50, 0.3f, 0};
    static inline engine::Vector3 LeftPoint{-50, 0.3f, 0};

    engine::Ref<ResourcesPool> _resourcesPool;
    std::vector<engine::Ref<Resource>> _resList;
    float _speed = 1.0f;
    float _spawnTime = 1.0f;
    int _maxCreateInstance = 5;
    float _liveDistance = 75.0f;
    float _spawnTimer = 0.0f;

    // Arms the first burst for the first frame and fetches the pool.
    void Start() override;
    void Update() override;

private:
    void CreateObject(ResourcesPool& pool);
    void MoveObjects(ResourcesPool* pool);
};
