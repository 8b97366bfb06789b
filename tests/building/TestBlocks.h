#pragma once
// Small raft pieces for the building tests: a unit cube block with a junction on each of its six
// faces (small trigger boxes just covering the face centre), a ground anchor with a thin surface,
// and a scene with a building manager that places and removes blocks through the bus.
#include <string>
#include <vector>

#include "building/BuildingManager.h"
#include "building/GroundJunctionObject.h"
#include "building/JunctionManager.h"
#include "building/SimpleBuildingBlock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "tests/support/SceneFixture.h"

namespace test_blocks {

using engine::GameObject;
using engine::Vector3;

struct Face {
    EJunctionType type;
    Vector3 at;
};
inline const std::vector<Face>& CubeFaces() {
    static const std::vector<Face> faces = {
        {EJunctionType::Up, {0, 0.5f, 0}},         {EJunctionType::Bottom, {0, -0.5f, 0}},
        {EJunctionType::Left, {-0.5f, 0, 0}},      {EJunctionType::Right, {0.5f, 0, 0}},
        {EJunctionType::Upfront, {0, 0, 0.5f}},    {EJunctionType::Backfront, {0, 0, -0.5f}},
    };
    return faces;
}

// A junction child of `block` at a local position; `withCollider` false leaves it without a box.
inline Junction* AddJunction(GameObject* block, EJunctionType type, const Vector3& at, bool withCollider = true) {
    GameObject* j = GameObject::Create("Junction", block->transform());
    j->transform()->set_localPosition(at);
    if (withCollider) {
        auto* box = j->AddComponent<engine::BoxCollider>();
        box->set_size({0.2f, 0.2f, 0.2f});
        box->set_isTrigger(true);
    }
    auto* junction = j->AddComponent<Junction>();
    junction->junctionType = type;
    return junction;
}

// A unit cube block at `position` with junctions on the given faces (all six by default).
inline SimpleBuildingBlock* MakeBlock(const std::string& name, const Vector3& position,
                                      const std::vector<Face>& faces = CubeFaces()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    auto* block = go->AddComponent<SimpleBuildingBlock>();
    go->AddComponent<engine::BoxCollider>()->set_size({0.9f, 0.9f, 0.9f});
    for (const Face& f : faces) AddJunction(go, f.type, f.at);
    go->AddComponent<JunctionManager>();
    return block;
}

// A ground anchor whose thin surface touches the bottom junctions of blocks standing at `top` +
// 0.5 in y. Dynamic (it makes its own junction) unless `designerJunction`.
inline GroundJunctionObject* MakeAnchor(const Vector3& top, bool designerJunction = false, float halfWidth = 20.0f) {
    GameObject* go = GameObject::Create("Anchor");
    go->transform()->set_position(top);
    go->SetActive(false);
    auto* surface = go->AddComponent<engine::BoxCollider>();
    surface->set_size({2 * halfWidth, 0.05f, 2 * halfWidth});
    auto* anchor = go->AddComponent<GroundJunctionObject>();
    if (designerJunction) anchor->junction = AddJunction(go, EJunctionType::Up, {0, 0, 0}, false);
    go->SetActive(true);
    return anchor;
}

inline JunctionManager* ManagerOf(const IJunctionObject* owner) { return owner ? owner->JunctionManager() : nullptr; }

struct BuildingScene : testing_support::SceneFixture {
    BuildingManager* manager = nullptr;

    BuildingScene() { manager = Create("BuildingManager")->AddComponent<BuildingManager>(); }

    // Places `block` as the construction tool does.
    void Place(SimpleBuildingBlock* block) {
        Post(nullptr, EventNames::OnBlockConstruct, block->JunctionManager());
    }
    SimpleBuildingBlock* PlaceNew(const std::string& name, const Vector3& at) {
        SimpleBuildingBlock* block = MakeBlock(name, at);
        Place(block);
        return block;
    }
    // Removes `block` as the destruction tool does.
    void Remove(SimpleBuildingBlock* block) { Post(nullptr, EventNames::OnBlockDestruct, block->gameObject()); }

    // A straight line of blocks along x from `from`, one unit apart, placed in order.
    std::vector<SimpleBuildingBlock*> Line(int count, const Vector3& from = {0, 0, 0},
                                           const std::string& firstName = "Block") {
        std::vector<SimpleBuildingBlock*> line;
        for (int i = 0; i < count; ++i)
            line.push_back(PlaceNew(i == 0 ? firstName : "Block" + std::to_string(i), from + Vector3(float(i), 0, 0)));
        return line;
    }

    BuildingController* BuildingOf(const SimpleBuildingBlock* block) const { return manager->FindBuilding(block); }
    size_t BuildingCount() const { return manager->GetBuildings().size(); }
};

}  // namespace test_blocks
