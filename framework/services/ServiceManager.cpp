/*
 * Keeps one manager alive across scenes and runs its services each frame from a cached list,
 * rebuilt when the hierarchy version differs.
 */
#include "framework/services/ServiceManager.h"

#include "engine/core/Scene.h"

using namespace engine;

Ref<ServiceManager> ServiceManager::_instance;

void ServiceManager::Awake() {
    // A duplicate leaves here, before it can replace _instance or switch its children on.
    if (_instance && _instance.get() != this) {
        Destroy(this);
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(true);
}

void ServiceManager::Update() {
    const uint64_t version = engine::HierarchyVersion();
    if (version != servicesVersion_) {
        services_.clear();
        for (Service* s : gameObject()->GetComponentsInChildren<Service>(true)) services_.emplace_back(s);
        servicesVersion_ = version;
    }
    // By index: a service that adds another only changes the list of the next frame.
    for (size_t i = 0; i < services_.size(); ++i)
        if (Service* s = services_[i].get()) s->Execute();
}
