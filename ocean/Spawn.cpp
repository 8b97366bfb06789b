/*
 * Sends out pooled objects in timed bursts and moves them every frame. CreateObject stores
 * direction, speed and start in the object's Resource and lists it in _resList; MoveObjects reads
 * those values until the trip ends and then returns the object to the pool.
 */
#include "ocean/Spawn.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

using namespace engine;

void Spawn::Start() {
    _spawnTimer = _spawnTime;
    _resList.clear();
    _resourcesPool = ResourcesPool::GetInstance();
}

void Spawn::Update() {
    ResourcesPool* pool = _resourcesPool.get();
    if (_spawnTimer >= _spawnTime) {
        int burst = Random::Range(0, _maxCreateInstance);
        if (pool)
            for (int i = 0; i < burst; ++i) CreateObject(*pool);
        // Time beyond _spawnTime is dropped and the burst's own frame adds none, so bursts come
        // slightly further apart than _spawnTime.
        _spawnTimer = 0;
    } else {
        _spawnTimer += Time::deltaTime();
    }
    MoveObjects(pool);
}

void Spawn::CreateObject(ResourcesPool& pool) {
    GameObject* obj = pool.Instantiate();
    if (!obj) return;
    obj->transform()->SetParent(transform());
    obj->transform()->set_position(TopPoint + Vector3(static_cast<float>(Random::Range(-15, 15)), 0, 0));
    Resource* resource = obj->GetComponent<Resource>();
    // The component stays on the pooled copy, so later trips find it and only overwrite its
    // values.
    if (!resource) resource = obj->AddComponent<Resource>();
    resource->set_Dir({0, 0, -1});
    resource->set_Speed(_speed);
    // The start is TopPoint without the sideways shift, so a shift of -15 counts towards the
    // distance: with _liveDistance 75 that object travels about 73.5 units, as 15² + 73.5² is
    // about 75².
    resource->set_StartPoint(TopPoint);
    resource->set_IsActive(true);
    _resList.push_back(resource);
}

void Spawn::MoveObjects(ResourcesPool* pool) {
    // Objects are collected here and handed back after the walk, so removing them cannot disturb
    // the index.
    std::vector<Resource*> recycle;
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < _resList.size();) {
        Resource* resource = _resList[i].get();
        if (!resource || resource->isBeingDestroyed()) {
            _resList.erase(_resList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        if (!resource->IsActive()) {
            recycle.push_back(resource);
            continue;
        }
        Transform* t = resource->transform();
        t->set_position(t->position() + resource->Dir() * dt * resource->Speed());
        if (Vec3::Distance(t->position(), resource->StartPoint()) >= _liveDistance) recycle.push_back(resource);
    }
    for (Resource* resource : recycle) {
        std::erase_if(_resList, [resource](const Ref<Resource>& r) { return r.get() == resource; });
        if (pool) pool->Destroy(resource->gameObject());
    }
}
