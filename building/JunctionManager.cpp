#include "building/JunctionManager.h"

#include <limits>

#include "building/GroundJunctionObject.h"
#include "building/IBlock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

namespace {
// Junction managers made since colliders were last brought up to date. A block made and moved in
// this frame has colliders where it was made until the next physics step; a walk over every
// collider is only needed then, not on every placement.
uint64_t g_created = 0;
uint64_t g_synced = 0;

float SqrDistance(const Junction* j, const Vector3& point) {
    return engine::Vec3::SqrMagnitude(j->GetPosition(ESpaceType::World) - point);
}
}  // namespace

JunctionManager::~JunctionManager() { block_graph::Remove(node_.value); }

void JunctionManager::Awake() {
    ++g_created;
    if (node_.value == block_graph::kNone) node_.value = block_graph::Add(this);
    junctionObject_ = GetComponent<IJunctionObject>();
    junctions.clear();
    for (Junction* j : gameObject()->GetComponentsInChildren<Junction>()) {
        junctions.emplace_back(j);
        if (junctionObject_) j->Setup(junctionObject_.get());
    }
    if (junctions.empty()) engine::Log::Error("Junction not found on junction object!");
}

Junction* JunctionManager::Selected() const {
    if (selected < 0 || selected >= static_cast<int>(junctions.size())) return nullptr;
    return junctions[selected].get();
}

IJunctionObject* JunctionManager::JunctionObject() const {
    if (!junctionObject_) {
        junctionObject_ = GetComponent<IJunctionObject>();
        // The owner came after the manager: give the junctions their owner now.
        if (junctionObject_)
            for (const auto& j : junctions)
                if (j && !j->JunctionObject()) j->Setup(junctionObject_.get());
    }
    return junctionObject_.get();
}

bool JunctionManager::IsConnectedTo(const Junction* junction) const {
    if (!junction) return false;
    for (const auto& j : junctions)
        if (j && j->AttachedJunction() == junction) return true;
    return false;
}

void JunctionManager::SelectNext() {
    ++selected;
    if (selected >= static_cast<int>(junctions.size())) selected = 0;
}

void JunctionManager::SelectClosest(const Junction* junction) { selected = GetClosestId(junction); }

int JunctionManager::GetClosestId(const Junction* junction) const {
    if (junctions.empty() || !junction) return -1;
    const EJunctionType wanted = Opposite(junction->Type());
    bool onlyOpposite = false;
    for (const auto& j : junctions)
        if (j && j->Type() == wanted) onlyOpposite = true;
    const Vector3 target = junction->GetPosition(ESpaceType::World);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < junctions.size(); ++i) {
        const Junction* j = junctions[i].get();
        if (!j || (onlyOpposite && j->Type() != wanted)) continue;
        const float d = SqrDistance(j, target);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Junction* JunctionManager::GetClosest(const Vector3& point) const {
    Junction* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : junctions) {
        Junction* j = ref.get();
        if (!j) continue;
        const float d = SqrDistance(j, point);
        if (!best || bestDistance > d) {
            best = j;
            bestDistance = d;
        }
    }
    return best;
}

Junction* JunctionManager::GetClosest(const Junction* other) const {
    return other ? GetClosest(other->GetPosition(ESpaceType::World)) : nullptr;
}

Junction* JunctionManager::GetClosestUnattached(const Vector3& point) const {
    Junction* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : junctions) {
        Junction* j = ref.get();
        if (!j || j->IsAttached()) continue;
        const float d = SqrDistance(j, point);
        if (!best || d < bestDistance) {
            best = j;
            bestDistance = d;
        }
    }
    return best;
}

Junction* JunctionManager::GetClosestUnattached(const Junction* other) const {
    return other ? GetClosestUnattached(other->GetPosition(ESpaceType::World)) : nullptr;
}

bool JunctionManager::TryGetClosest(const Vector3& point, Junction*& result) const {
    result = GetClosest(point);
    return result != nullptr;
}
bool JunctionManager::TryGetClosest(const Junction* other, Junction*& result) const {
    result = GetClosest(other);
    return result != nullptr;
}
bool JunctionManager::TryGetClosestUnattached(const Vector3& point, Junction*& result) const {
    result = GetClosestUnattached(point);
    return result != nullptr;
}
bool JunctionManager::TryGetClosestUnattached(const Junction* junction, Junction*& result) const {
    result = GetClosestUnattached(junction);
    return result != nullptr;
}

std::vector<IJunctionObject*> JunctionManager::AttachThis() {
    if (g_synced != g_created) {
        engine::Physics::SyncTransforms();
        g_synced = g_created;
    }
    IJunctionObject* self = JunctionObject();
    std::vector<IJunctionObject*> neighbours;
    for (const auto& ref : junctions) {
        Junction* junction = ref.get();
        if (!junction) continue;
        const engine::Collider* own = junction->GetComponent<engine::Collider>();
        if (!own) continue;
        // The box comes from the transform, so a block moved this frame is tested where it is.
        const engine::Bounds box = own->bounds();
        const Vector3 at = junction->GetPosition(ESpaceType::World);
        Junction* partner = nullptr;
        bool toGround = false;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (engine::Collider* other : engine::Physics::OverlapBox(box.center, box.extents, engine::Quat::identity,
                                                                   engine::Physics::AllLayers,
                                                                   engine::QueryTriggerInteraction::Collide)) {
            Junction* candidate = other->GetComponent<Junction>();
            GroundJunctionObject* ground = other->GetComponent<GroundJunctionObject>();
            // A block never links to itself: its own faces may touch at their edges.
            if (candidate && (candidate == junction || (self && candidate->JunctionObject() == self))) candidate = nullptr;
            if (!candidate && ground) candidate = ground->ForceGetJunction();
            if (!candidate) continue;
            // One candidate is expected; should the content offer more, the nearest wins.
            const float d = engine::Vec3::SqrMagnitude(other->bounds().center - at);
            if (partner && d >= bestDistance) continue;
            partner = candidate;
            toGround = ground != nullptr || candidate->IsOwnedByGround();
            bestDistance = d;
        }
        if (!partner) continue;
        if (!toGround && partner->JunctionObject()) neighbours.push_back(partner->JunctionObject());
        junction->Attached = partner;
        partner->Attached = junction;
    }
    RefreshGraphNode();
    for (const auto& ref : junctions)
        if (const Junction* junction = ref.get())
            if (const Junction* partner = junction->AttachedJunction(); partner && !partner->IsOwnedByGround())
                if (IJunctionObject* owner = partner->JunctionObject())
                    if (::JunctionManager* other = owner->JunctionManager(); other && other != this) other->RefreshGraphNode();
    return neighbours;
}

void JunctionManager::RefreshGraphNode() {
    if (node_.value == block_graph::kNone) return;
    block_graph::Node& node = block_graph::Nodes()[node_.value];
    IJunctionObject* owner = JunctionObject();
    if (node.owner != owner) {
        node.owner = owner;
        node.block = dynamic_cast<IBlock*>(owner);
    }
    std::vector<uint32_t> links(junctions.size(), block_graph::kNone);
    uint32_t ground = 0;
    for (size_t i = 0; i < junctions.size(); ++i) {
        const Junction* junction = junctions[i].get();
        const Junction* partner = junction ? junction->AttachedJunction() : nullptr;
        if (!partner) continue;
        if (partner->IsOwnedByGround()) {
            ++ground;
            continue;
        }
        const IJunctionObject* other = partner->JunctionObject();
        const ::JunctionManager* manager = other ? other->JunctionManager() : nullptr;
        if (manager && manager != this) links[i] = manager->GraphNode();
    }
    block_graph::SetLinks(node_.value, links, ground);
}

void JunctionManager::DetachThis() {
    std::vector<::JunctionManager*> partners;
    for (const auto& ref : junctions) {
        Junction* junction = ref.get();
        if (!junction || !junction->IsAttached()) continue;
        Junction* partner = junction->AttachedJunction();
        // A partner linked to someone else since keeps that link.
        if (partner->AttachedJunction() == junction) partner->Attached = nullptr;
        junction->Attached = nullptr;
        if (IJunctionObject* owner = partner->JunctionObject())
            if (::JunctionManager* other = owner->JunctionManager(); other && other != this) partners.push_back(other);
    }
    RefreshGraphNode();
    for (::JunctionManager* other : partners) other->RefreshGraphNode();
}
