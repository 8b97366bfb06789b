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
    ++blocksOverhead_;
    StopAllCoroutines();
    StartCoroutine(Sink());
}

void WaterSpawnObject::OnTriggerExit(Collider* other) {
    if (!IsRaftBlock(other)) return;
    // Passing from one block to the next, the first block may leave after the next one came:
    // the resource rises only once no block is overhead, not through the middle of the deck.
    if (blocksOverhead_ > 0) --blocksOverhead_;
    if (blocksOverhead_ > 0) return;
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
