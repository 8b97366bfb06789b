/*
 * Makes the trigger walls as children of this object, so their positions are relative to the
 * centre of the area.
 */
#include "building/construction/BuildingBorders.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace {
struct Wall {
    const char* name;
    engine::Vector3 position, size, center;
};
}  // namespace

void BuildingBorders::Start() {
    const engine::Vector3 L = buildingLimit;
    if (engine::Vec3::Equal(L, engine::Vec3::zero)) return;
    // The side walls stand at 1.1 times the half-extent, and their box centre is raised by L.y so
    // that they start at the floor. With L = (10, 5, 10) and scale 1 the right wall is at x = 11
    // and reaches from y = 0 to 10, and the lid lies at y = 10.
    const Wall walls[] = {
        {"leftSide", {-1.1f * L.x, 0, 0}, {0.5f, 2 * L.y, 2 * L.z}, {0, L.y, 0}},
        {"rightSide", {1.1f * L.x, 0, 0}, {0.5f, 2 * L.y, 2 * L.z}, {0, L.y, 0}},
        {"forwardSide", {0, 0, 1.1f * L.z}, {2 * L.x, 2 * L.y, 0.5f}, {0, L.y, 0}},
        {"backwardSide", {0, 0, -1.1f * L.z}, {2 * L.x, 2 * L.y, 0.5f}, {0, L.y, 0}},
        {"upSide", {0, 2 * L.y, 0}, {2 * L.x, 0.5f, 2 * L.z}, {0, 0.1f, 0}},
    };
    const engine::Vector3 scale = transform()->localScale();
    for (const Wall& wall : walls) {
        engine::GameObject* go = engine::GameObject::Create(wall.name, transform());
        go->transform()->set_localPosition(wall.position);
        go->set_layer(kWallLayer);
        go->AddComponent<BuildStopProxi>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(wall.size * scale);
        box->set_center(wall.center);
    }
}
