#include "building/JunctionManager.h"

#include <algorithm>
#include <cmath>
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

Junction* JunctionManager::FindPartner(Junction* junction, IJunctionObject* self, bool& toGround) const {
    toGround = false;
    const engine::Collider* own = junction->GetComponent<engine::Collider>();
    if (!own) return nullptr;
    // The box comes from the transform, so a block moved this frame is tested where it is.
    const engine::Bounds box = own->bounds();
    const Vector3 at = junction->GetPosition(ESpaceType::World);
    Junction* partner = nullptr;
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
    return partner;
}

namespace {
void SyncIfNeeded() {
    if (g_synced != g_created) {
        engine::Physics::SyncTransforms();
        g_synced = g_created;
    }
}

void RefreshPartners(JunctionManager* self) {
    for (const auto& ref : self->junctions)
        if (const Junction* junction = ref.get())
            if (const Junction* partner = junction->AttachedJunction(); partner && !partner->IsOwnedByGround())
                if (IJunctionObject* owner = partner->JunctionObject())
                    if (JunctionManager* other = owner->JunctionManager(); other && other != self) other->RefreshGraphNode();
}
}  // namespace

std::vector<IJunctionObject*> JunctionManager::AttachThis() {
    SyncIfNeeded();
    IJunctionObject* self = JunctionObject();
    std::vector<IJunctionObject*> neighbours;
    for (const auto& ref : junctions) {
        Junction* junction = ref.get();
        if (!junction) continue;
        bool toGround = false;
        Junction* partner = FindPartner(junction, self, toGround);
        if (!partner) continue;
        if (!toGround && partner->JunctionObject()) neighbours.push_back(partner->JunctionObject());
        junction->Attached = partner;
        partner->Attached = junction;
    }
    RefreshGraphNode();
    RefreshPartners(this);
    return neighbours;
}

namespace {
// The grid AttachAll files junction boxes in. Cells are larger than a junction box, so a box
// lies in at most eight of them.
constexpr float kCell = 0.5f;
// Boxes closer than this to touching, or to parting, are left to the physics world to judge.
constexpr float kDoubt = 0.02f;

struct CellKey {
    int x, y, z;
};

// Junction boxes filed by grid cell: an open-addressed table of cells, each with its boxes in
// the order they were filed, in flat arrays that are kept from one rebuild to the next.
class CellGrid {
public:
    void Clear(size_t expected) {
        size_t capacity = 64;
        while (capacity < expected * 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
        entries_.clear();
        used_ = 0;
    }
    void Add(const CellKey& key, uint32_t index) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Slot& slot = slots_[Probe(Pack(key))];
        const auto entry = static_cast<int32_t>(entries_.size());
        entries_.push_back({index, -1});
        if (slot.head < 0) {
            slot.key = Pack(key);
            slot.head = entry;
            ++used_;
        } else {
            entries_[static_cast<size_t>(slot.tail)].next = entry;
        }
        slot.tail = entry;
    }
    // Calls f(index) for the boxes filed in the cell, in filing order, until f returns false.
    template <class F>
    void ForEach(const CellKey& key, F&& f) const {
        const Slot& slot = slots_[Probe(Pack(key))];
        for (int32_t e = slot.head; e >= 0; e = entries_[static_cast<size_t>(e)].next)
            if (!f(entries_[static_cast<size_t>(e)].index)) return;
    }

private:
    struct Slot {
        uint64_t key = 0;
        int32_t head = -1;   // -1: a free slot
        int32_t tail = -1;
    };
    struct Entry {
        uint32_t index;
        int32_t next;
    };
    static uint64_t Pack(const CellKey& k) {
        auto part = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) & 0x1FFFFFu); };
        return part(k.x) | (part(k.y) << 21) | (part(k.z) << 42);
    }
    size_t Probe(uint64_t key) const {
        const size_t mask = slots_.size() - 1;
        // Every bit of the key reaches the low bits (a raft lies in x and z alike).
        uint64_t h = key;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        size_t at = static_cast<size_t>(h) & mask;
        while (slots_[at].head >= 0 && slots_[at].key != key) at = (at + 1) & mask;
        return at;
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.head >= 0) slots_[Probe(slot.key)] = slot;
    }

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    size_t used_ = 0;
};

int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

// Objects by address: which junctions are filed, and where; which managers were added.
template <class T>
class AddressIndex {
public:
    static constexpr uint32_t kAbsent = ~0u;
    void Reserve(size_t expected) {
        size_t capacity = 64;
        while (capacity < expected * 2) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }
    // Files `object` under `index`, or under the index it already has; returns whether it was new.
    bool Add(const T* object, uint32_t index) {
        if ((used_ + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(64, slots_.size() * 2));
        Slot& slot = slots_[Probe(object)];
        if (slot.key) return false;
        ++used_;
        slot = {object, index};
        return true;
    }
    uint32_t Find(const T* object) const {
        if (slots_.empty()) return kAbsent;
        const Slot& slot = slots_[Probe(object)];
        return slot.key ? slot.index : kAbsent;
    }

private:
    struct Slot {
        const T* key = nullptr;
        uint32_t index = kAbsent;
    };
    size_t Probe(const T* object) const {
        const size_t mask = slots_.size() - 1;
        uint64_t h = reinterpret_cast<uintptr_t>(object);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        size_t at = static_cast<size_t>(h) & mask;
        while (slots_[at].key && slots_[at].key != object) at = (at + 1) & mask;
        return at;
    }
    void Rehash(size_t capacity) {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(capacity, Slot{});
        for (const Slot& slot : old)
            if (slot.key) slots_[Probe(slot.key)] = slot;
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

bool AxisAligned(const engine::Transform* t) {
    const engine::Quaternion q = t->rotation();
    for (const Vector3& axis : {q * engine::Vec3::right, q * engine::Vec3::up, q * engine::Vec3::forward}) {
        const float m = std::max({std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)});
        if (m < 1.0f - 1e-5f) return false;
    }
    return true;
}

// How far apart two boxes are along the axis where they are furthest apart (negative: overlap).
float Gap(const engine::Bounds& a, const engine::Bounds& b) {
    const Vector3 d = glm::abs(a.center - b.center) - (a.extents + b.extents);
    return std::max({d.x, d.y, d.z});
}

constexpr uint32_t kNotFiled = ~0u;
// What a filed junction is linked to, as far as this run knows.
constexpr uint32_t kUnlinked = ~0u;        // nothing
constexpr uint32_t kAsTheJunctionSays = ~0u - 1;   // not set in this run, or to a junction not filed: read it
}  // namespace

// A junction box as the physics world holds it (an axis-aligned box, unless turned), with what
// the search and the link graph need of its junction, read once while the junction was at hand.
struct JunctionManager::LinkBatch::Filed {
    Junction* junction = nullptr;
    engine::Ref<Junction> ref;          // to link to without reading the junction again
    IJunctionObject* owner = nullptr;   // its block
    JunctionManager* manager = nullptr; // the block's manager, whose graph node holds the link
    uint32_t node = block_graph::kNone; // that node
    engine::Bounds box;
    Vector3 at;                          // the junction's world position
    uint32_t linked = kUnlinked;         // the filed junction this run linked it to, or see above
    bool outsider = false;               // its block is not among those being linked
    bool exact = false;                  // a box collider whose axes are the world's: its bounds are its shape
    bool ground = false;                 // owned by a ground anchor
};

struct JunctionManager::LinkBatch::State {
    struct Member {
        JunctionManager* manager;
        IJunctionObject* self;
        size_t first;   // into `own`
    };
    std::vector<Filed> filed;
    std::vector<uint32_t> own;   // per junction of the members, in order: its box or kNotFiled
    std::vector<Member> members;
    CellGrid grid;
    AddressIndex<Junction> index;
    AddressIndex<JunctionManager> added;
    bool linked = false;
    bool repeated = false;   // a manager was added twice: the graph is read back from the junctions

    uint32_t File(Junction* junction, bool outsider) {
        const engine::Collider* collider = junction->GetComponent<engine::Collider>();
        if (!collider || !collider->isActiveAndEnabled()) return kNotFiled;
        Filed f;
        f.junction = junction;
        f.ref = junction;
        f.owner = junction->JunctionObject();
        f.manager = f.owner ? f.owner->JunctionManager() : nullptr;
        f.node = f.manager ? f.manager->GraphNode() : block_graph::kNone;
        f.box = collider->bounds();
        f.at = junction->GetPosition(ESpaceType::World);
        f.linked = junction->IsAttached() ? kAsTheJunctionSays : kUnlinked;
        f.outsider = outsider;
        f.exact = collider->type() == engine::ColliderType::Box && AxisAligned(collider->transform());
        f.ground = junction->IsOwnedByGround();
        const auto at = static_cast<uint32_t>(filed.size());
        const Vector3 lo = f.box.min() - Vector3(kDoubt), hi = f.box.max() + Vector3(kDoubt);
        filed.push_back(std::move(f));
        for (int x = CellOf(lo.x); x <= CellOf(hi.x); ++x)
            for (int y = CellOf(lo.y); y <= CellOf(hi.y); ++y)
                for (int z = CellOf(lo.z); z <= CellOf(hi.z); ++z) grid.Add({x, y, z}, at);
        index.Add(junction, at);
        return at;
    }

    // Links a and b both ways, and notes it for the graph.
    void Join(Junction* a, uint32_t aIndex, Junction* b, uint32_t bIndex) {
        a->Attached = bIndex != kNotFiled ? filed[bIndex].ref : engine::Ref<Junction>(b);
        b->Attached = filed[aIndex].ref;
        filed[aIndex].linked = bIndex != kNotFiled ? bIndex : kAsTheJunctionSays;
        if (bIndex != kNotFiled) filed[bIndex].linked = aIndex;
    }
};

JunctionManager::LinkBatch::LinkBatch(size_t expectedManagers) : state_(std::make_unique<State>()) {
    const size_t expected = Junction::AwakeJunctions().size() + expectedManagers * 6;
    state_->grid.Clear(expected * 2);
    state_->index.Reserve(expected);
    state_->added.Reserve(expectedManagers);
    state_->filed.reserve(expected);
    state_->own.reserve(expectedManagers * 6);
    state_->members.reserve(expectedManagers);
}

JunctionManager::LinkBatch::~LinkBatch() = default;

void JunctionManager::LinkBatch::Add(JunctionManager* manager) {
    State& s = *state_;
    if (!manager || s.linked) return;
    if (!s.added.Add(manager, static_cast<uint32_t>(s.members.size()))) s.repeated = true;
    IJunctionObject* self = manager->JunctionObject();   // gives the junctions their owner, as AttachThis would
    manager->RefreshGraphOwner();
    s.members.push_back({manager, self, s.own.size()});
    for (const auto& ref : manager->junctions) {
        Junction* junction = ref.get();
        s.own.push_back(junction ? s.File(junction, false) : kNotFiled);
    }
}

void JunctionManager::LinkBatch::Link() {
    State& s = *state_;
    if (s.linked) return;
    s.linked = true;
    SyncIfNeeded();
    // Every other junction in the scene (the awake ones on active objects, as a scene search
    // finds them), and the ground anchors, which a box near them leaves to the physics world.
    const size_t ownFiled = s.filed.size();
    for (Junction* junction : Junction::AwakeJunctions()) {
        if (s.index.Find(junction) < ownFiled) continue;
        const engine::GameObject* go = junction->gameObject();
        if (!go->activeInHierarchy() || go->isBeingDestroyed()) continue;
        s.File(junction, true);
    }
    std::vector<engine::Bounds> anchors;
    for (GroundJunctionObject* ground : GroundJunctionObject::AwakeAnchors()) {
        const engine::GameObject* go = ground->gameObject();
        if (!go->activeInHierarchy() || go->isBeingDestroyed()) continue;
        for (engine::Collider* collider : ground->GetComponents<engine::Collider>())
            if (collider->isActiveAndEnabled()) anchors.push_back(collider->bounds());
    }

    std::vector<uint32_t> seen;
    for (const State::Member& member : s.members) {
        JunctionManager* manager = member.manager;
        IJunctionObject* self = member.self;
        for (size_t j = 0; j < manager->junctions.size(); ++j) {
            const uint32_t mineIndex = s.own[member.first + j];
            if (mineIndex == kNotFiled) continue;   // no collider: nothing to test with
            const Filed& mine = s.filed[mineIndex];
            Junction* junction = mine.junction;
            bool ask = !mine.exact;
            for (const engine::Bounds& anchor : anchors)
                if (Gap(mine.box, anchor) < kDoubt) ask = true;
            uint32_t partner = kNotFiled;
            if (!ask) {
                float bestDistance = std::numeric_limits<float>::infinity();
                seen.clear();
                const Vector3 lo = mine.box.min(), hi = mine.box.max();
                for (int x = CellOf(lo.x); x <= CellOf(hi.x) && !ask; ++x)
                    for (int y = CellOf(lo.y); y <= CellOf(hi.y) && !ask; ++y)
                        for (int z = CellOf(lo.z); z <= CellOf(hi.z) && !ask; ++z) {
                            s.grid.ForEach({x, y, z}, [&](uint32_t index) {
                                const Filed& other = s.filed[index];
                                if (other.junction == junction || (self && other.owner == self)) return true;
                                if (std::find(seen.begin(), seen.end(), index) != seen.end()) return true;
                                seen.push_back(index);
                                const float gap = Gap(mine.box, other.box);
                                if (gap >= kDoubt) return true;
                                if (other.outsider || !other.exact || gap > -kDoubt) {
                                    ask = true;
                                    return false;
                                }
                                const float d = engine::Vec3::SqrMagnitude(other.box.center - mine.at);
                                if (partner != kNotFiled && d >= bestDistance) return true;
                                partner = index;
                                bestDistance = d;
                                return true;
                            });
                        }
            }
            if (ask) {
                bool toGround = false;
                Junction* found = manager->FindPartner(junction, self, toGround);
                if (!found) continue;
                const uint32_t at = s.index.Find(found);
                // A repeated manager files its junctions twice; the graph is read back then.
                s.Join(junction, mineIndex, found, at != AddressIndex<Junction>::kAbsent && !s.repeated ? at : kNotFiled);
                continue;
            }
            if (partner == kNotFiled) continue;
            s.Join(junction, mineIndex, s.filed[partner].junction, s.repeated ? kNotFiled : partner);
        }
    }
    if (s.repeated) {
        // The nodes as the junctions now say (reading a node again gives the same node).
        for (const State::Member& member : s.members) {
            member.manager->RefreshGraphNode();
            RefreshPartners(member.manager);
        }
        return;
    }

    // Each node once: the managers linked, from what the run noted, then their partners outside
    // the run, whose nodes are read back from their junctions.
    static uint64_t stamp = 1;   // never wraps
    ++stamp;
    for (const State::Member& member : s.members) member.manager->refreshStamp_ = stamp;
    std::vector<uint32_t> links;
    std::vector<JunctionManager*> outside;
    for (const State::Member& member : s.members) {
        JunctionManager* manager = member.manager;
        links.assign(manager->junctions.size(), block_graph::kNone);
        uint32_t ground = 0;
        for (size_t j = 0; j < links.size(); ++j) {
            const uint32_t mineIndex = s.own[member.first + j];
            const uint32_t linked = mineIndex == kNotFiled ? kAsTheJunctionSays : s.filed[mineIndex].linked;
            if (linked == kUnlinked) continue;
            if (linked != kAsTheJunctionSays) {
                const Filed& other = s.filed[linked];
                if (other.ground) {
                    ++ground;
                    continue;
                }
                if (other.manager && other.manager != manager) links[j] = other.node;
                if (other.outsider && other.manager && other.manager->refreshStamp_ != stamp) {
                    other.manager->refreshStamp_ = stamp;
                    outside.push_back(other.manager);
                }
                continue;
            }
            const Junction* junction = manager->junctions[j].get();
            const Junction* partner = junction ? junction->AttachedJunction() : nullptr;
            if (!partner) continue;
            if (partner->IsOwnedByGround()) {
                ++ground;
                continue;
            }
            const IJunctionObject* owner = partner->JunctionObject();
            JunctionManager* other = owner ? owner->JunctionManager() : nullptr;
            if (other && other != manager) links[j] = other->GraphNode();
            if (other && other->refreshStamp_ != stamp) {
                other->refreshStamp_ = stamp;
                outside.push_back(other);
            }
        }
        if (manager->node_.value != block_graph::kNone) block_graph::SetLinks(manager->node_.value, links, ground);
    }
    for (JunctionManager* manager : outside) manager->RefreshGraphNode();
}

void JunctionManager::AttachAll(std::span<JunctionManager* const> managers) {
    LinkBatch batch(managers.size());
    for (JunctionManager* manager : managers) batch.Add(manager);
    batch.Link();
}

void JunctionManager::RefreshGraphOwner() {
    if (node_.value == block_graph::kNone) return;
    block_graph::Node& node = block_graph::Nodes()[node_.value];
    IJunctionObject* owner = JunctionObject();
    if (node.owner != owner) {
        node.owner = owner;
        node.block = dynamic_cast<IBlock*>(owner);
    }
}

void JunctionManager::RefreshGraphNode() {
    if (node_.value == block_graph::kNone) return;
    RefreshGraphOwner();
    static auto* buffer = new std::vector<uint32_t>();   // SetLinks copies what it needs
    std::vector<uint32_t>& links = *buffer;
    links.assign(junctions.size(), block_graph::kNone);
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
