#pragma once
// The pool of drifting objects that the pooled spawner hands out: `_count` copies of each
// template, made when the pool is created, inactive under the pool's object until handed out.
// The latest pool created is the singleton.
//
// A copy may be destroyed while handed out (the hook's pickup takes it into the inventory). The
// pool then forgets it and makes a fresh copy of the same template in its place, the next time
// it hands one out, so the pool keeps its size and never touches a destroyed object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ResourcesPool : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _templates;   // templates to pool, designer-set
    int _count = 50;                                            // copies of each template at start

    std::vector<engine::Ref<engine::GameObject>> _pool;             // every live copy
    std::vector<engine::Ref<engine::GameObject>> _activeElements;   // copies handed out
    std::vector<engine::Ref<engine::GameObject>> _freeElements;     // copies ready to hand out

    // The singleton: the latest pool created, or nullptr once it is gone.
    static ResourcesPool* GetInstance();

    // Becomes the singleton and fills the pool with `_count` copies of each template.
    void Awake() override;

    // For each template in order, `count` inactive copies at the pool's origin, added to the pool
    // and to the free list. Nothing for a count of 0 or less; empty templates are skipped.
    void InitPool(int count);
    // Hands out a random free copy, active, its yaw turned a further 0 to 89 degrees. When none
    // is free the pool first grows by `_count / 10` copies of each template. nullptr only when the
    // pool has no templates to make copies of.
    engine::GameObject* Instantiate();
    // Takes back a copy it handed out: inactive, under the pool again at its origin. Anything
    // else (not handed out, already taken back, destroyed) is ignored.
    void Destroy(engine::GameObject* obj);

private:
    void AddCopy(size_t templateIndex);
    // Drops destroyed copies from the lists and makes a fresh copy of each one's template.
    void Refill();

    std::vector<size_t> _templateOf;   // beside _pool: the template each copy was made from
    static engine::Ref<ResourcesPool> _instance;
};
