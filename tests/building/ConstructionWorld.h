#pragma once
// Small building scenes for the construction tests: platform blocks with a junction on each
// face, a recorder of bus events, and rays cast straight down onto a point.
#include <any>
#include <string>
#include <vector>

#include "building/JunctionManager.h"
#include "building/SimpleBuildingBlock.h"
#include "building/construction/RenderedObject.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "tests/support/SceneFixture.h"

namespace construction_test {

// Layer of the blocks' own colliders; rays in the tests aim at it only.
inline constexpr int kBlockLayer = 0;
inline constexpr uint32_t kBlockMask = 1u << kBlockLayer;

// A 1 x 0.2 x 1 platform centred on `position`, with junctions Up, Bottom, Left, Right, Upfront
// and Backfront on its faces (in that order), a renderer with its own material and
// SimpleRenderedObject.
inline JunctionManager* MakePlatform(const std::string& name, const engine::Vector3& position) {
    using engine::Vector3;
    engine::GameObject* block = engine::GameObject::Create(name);
    block->transform()->set_position(position);
    block->AddComponent<engine::BoxCollider>()->set_size({1.0f, 0.2f, 1.0f});
    auto* renderer = block->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(std::make_shared<engine::Material>("Wood"));
    struct Face {
        EJunctionType type;
        Vector3 at;
    };
    const Face faces[] = {{EJunctionType::Up, {0, 0.1f, 0}},     {EJunctionType::Bottom, {0, -0.1f, 0}},
                          {EJunctionType::Left, {-0.5f, 0, 0}},  {EJunctionType::Right, {0.5f, 0, 0}},
                          {EJunctionType::Upfront, {0, 0, 0.5f}}, {EJunctionType::Backfront, {0, 0, -0.5f}}};
    for (const Face& face : faces) {
        engine::GameObject* j = engine::GameObject::Create("Junction", block->transform());
        j->transform()->set_localPosition(face.at);
        j->set_layer(12);
        auto* box = j->AddComponent<engine::BoxCollider>();
        box->set_size({0.1f, 0.05f, 0.1f});
        box->set_isTrigger(true);
        j->AddComponent<Junction>()->junctionType = face.type;
    }
    block->AddComponent<SimpleBuildingBlock>();
    block->AddComponent<SimpleRenderedObject>();
    return block->AddComponent<JunctionManager>();
}

inline Junction* JunctionOf(JunctionManager* block, EJunctionType type) {
    for (const auto& j : block->Junctions())
        if (j && j->Type() == type) return j.get();
    return nullptr;
}

// Records every post of the named events with its parameter.
class EventRecorder : public engine::Component {
public:
    struct Entry {
        std::string name;
        std::any param;
    };
    std::vector<Entry> posts;

    void Listen(std::string_view name) {
        std::string key(name);
        EventManagerGameObjectExtension::Subscribe(
            gameObject(), name,
            EventHandler(this, "record:" + key, [this, key](engine::Component*, const std::any& p) {
                posts.push_back({key, p});
            }));
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : posts) n += e.name == name;
        return n;
    }
    // The parameter of the last post of `name` as T; `fallback` when there is none.
    template <class T>
    T Last(std::string_view name, T fallback = {}) const {
        for (auto it = posts.rbegin(); it != posts.rend(); ++it)
            if (it->name == name)
                if (auto* v = std::any_cast<T>(&it->param)) return *v;
        return fallback;
    }
};

inline EventRecorder* MakeRecorder(std::initializer_list<std::string_view> names) {
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<EventRecorder>();
    for (auto n : names) recorder->Listen(n);
    return recorder;
}

// A hit on what lies straight below `point` (from 5 m above), on the given layers.
inline engine::RaycastHit HitBelow(const engine::Vector3& point, uint32_t mask = kBlockMask, float height = 5.0f) {
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast(point + engine::Vector3(0, height, 0), engine::Vec3::down, hit, 100.0f, mask));
    return hit;
}

inline engine::Ray RayBelow(const engine::Vector3& point, float height = 5.0f) {
    return engine::Ray(point + engine::Vector3(0, height, 0), engine::Vec3::down);
}

}  // namespace construction_test
