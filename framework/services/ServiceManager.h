#pragma once
// The persistent object that carries the game's services as children. The first manager keeps
// itself across scene changes and switches its children on; a second one removes itself. Every
// frame it gives each Service below it (active or not) one Execute call, in hierarchy order.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Service : public engine::Component {
public:
    virtual void Execute() {}
};

class ServiceManager : public engine::Component {
public:
    static engine::Ref<ServiceManager> _instance;
    static ServiceManager* GetInstance() { return _instance.get(); }

    void Awake() override;
    void Update() override;

    // The first component of type T among the manager's descendants, or nullptr.
    template <class T>
    T* GetService() const { return gameObject()->GetComponentInChildren<T>(true); }

private:
    // The services found below the manager, gathered again only when the world's shape changed
    // since (a service added, removed or moved), not every frame.
    std::vector<engine::Ref<Service>> services_;
    uint64_t servicesVersion_ = 0;
};
