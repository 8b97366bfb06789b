#include "ocean/WaterSpawnObject.h"

#include "building/JunctionManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

using namespace engine;

void WaterSpawnObject::Awake() { Y = transform()->position().y; }

void WaterSpawnObject::Update() {
    transform()->Translate(direction_ * speed_ * Time::deltaTime(), Space::World);
}

bool WaterSpawnObject::IsRaftBlock(const Collider* other) {
    return other && other->GetComponent<JunctionManager>() != nullptr;
}

void WaterSpawnObject::OnTriggerEnter(Collider* other) {
    if (!IsRaftBlock(other)) return;
    StopAllCoroutines();
    StartCoroutine(Sink());
}

void WaterSpawnObject::OnTriggerExit(Collider* other) {
    if (!IsRaftBlock(other)) return;
    StopAllCoroutines();
    StartCoroutine(Rise());
}

Routine WaterSpawnObject::Sink() {
    while (transform()->position().y > Y - kDiveDepth) {
        transform()->Translate({0, -kSinkStep, 0}, Space::Self);
        co_await FixedStep();
    }
}

Routine WaterSpawnObject::Rise() {
    while (transform()->position().y < Y) {
        transform()->Translate({0, kRiseStep, 0}, Space::Self);
        co_await FixedStep();
    }
}
