#include "framework/services/ServiceManager.h"

using namespace engine;

Ref<ServiceManager> ServiceManager::_instance;

void ServiceManager::Awake() {
    if (_instance && _instance.get() != this) {
        Destroy(this);
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(true);
}

void ServiceManager::Update() {
    for (Service* s : gameObject()->GetComponentsInChildren<Service>(true)) s->Execute();
}
