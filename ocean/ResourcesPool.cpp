/*
 * Keeps each copy in _pool and also in either the active or the free list; Instantiate moves it to
 * the first and Destroy moves it back. _templateOf matches _pool index by index, so the two must
 * grow and shrink together. Refill opens each hand-out, so destroyed copies are gone from the
 * lists before one is picked.
 */
#include "ocean/ResourcesPool.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

using namespace engine;

Ref<ResourcesPool> ResourcesPool::_instance;

namespace {
// A copy the hook took is gone, or goes at the end of this frame.
bool Lost(const Ref<GameObject>& copy) { return !copy || copy->isBeingDestroyed(); }
}  // namespace

ResourcesPool* ResourcesPool::GetInstance() { return _instance.get(); }

void ResourcesPool::Awake() {
    _instance = this;
    // A negative _count would become a huge size_t in the cast, hence the floor of 0.
    size_t room = static_cast<size_t>(std::max(_count, 0)) * _templates.size();
    _pool.reserve(room);
    _activeElements.reserve(room);
    _freeElements.reserve(room);
    InitPool(_count);
}

void ResourcesPool::AddCopy(size_t templateIndex) {
    GameObject* original = _templates[templateIndex].get();
    if (!original) return;
    GameObject* copy = engine::Instantiate(original, transform());
    if (!copy) return;
    copy->transform()->set_localPosition({0, 0, 0});
    copy->SetActive(false);
    _pool.push_back(copy);
    _templateOf.push_back(templateIndex);
    _freeElements.push_back(copy);
}

void ResourcesPool::InitPool(int count) {
    if (count <= 0) return;
    for (size_t t = 0; t < _templates.size(); ++t)
        for (int k = 0; k < count; ++k) AddCopy(t);
}

void ResourcesPool::Refill() {
    std::vector<size_t> lost;
    for (size_t i = 0; i < _pool.size();) {
        if (!Lost(_pool[i])) {
            ++i;
            continue;
        }
        // The template index is noted before the erase, which removes the only record of it. The
        // loop index stays put because the next entry moves into this place.
        lost.push_back(_templateOf[i]);
        _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(i));
        _templateOf.erase(_templateOf.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Copies enter _pool together with the free list, so when _pool has lost none the other two
    // lists need no sweep.
    if (lost.empty()) return;
    std::erase_if(_activeElements, Lost);
    std::erase_if(_freeElements, Lost);
    // Replacements go to the free list even when the lost copy was handed out, so they are ready
    // at once.
    for (size_t t : lost) AddCopy(t);
}

GameObject* ResourcesPool::Instantiate() {
    Refill();
    // A _count of 50 adds 5 copies of each template, and these stay in the pool afterwards.
    if (_freeElements.empty()) InitPool(_count / 10);
    if (_freeElements.empty()) return nullptr;
    size_t index = static_cast<size_t>(Random::Range(0, static_cast<int>(_freeElements.size())));
    GameObject* obj = _freeElements[index].get();
    Transform* t = obj->transform();
    Vector3 euler = t->localEulerAngles();
    euler.y += static_cast<float>(Random::Range(0, 90));
    t->set_localEulerAngles(euler);
    _freeElements.erase(_freeElements.begin() + static_cast<std::ptrdiff_t>(index));
    _activeElements.push_back(obj);
    obj->SetActive(true);
    return obj;
}

void ResourcesPool::Destroy(GameObject* obj) {
    if (!obj) return;
    auto it = std::find_if(_activeElements.begin(), _activeElements.end(),
                           [obj](const Ref<GameObject>& r) { return r.get() == obj; });
    // Without this test a copy returned twice would stand in the free list twice and could be
    // handed out to two users.
    if (it == _activeElements.end()) return;
    _activeElements.erase(it);
    _freeElements.push_back(obj);
    obj->SetActive(false);
    // Spawn puts copies under its own object. The parent must change before the local position is
    // cleared, or the copy would land at the spawner's origin.
    obj->transform()->SetParent(transform());
    obj->transform()->set_localPosition({0, 0, 0});
}
