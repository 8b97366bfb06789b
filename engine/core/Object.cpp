#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

// The table outlives every object, including those owned by other statics, so it is never freed.
std::vector<ObjectTable::Entry>& ObjectTable::entries() {
    if (!table_) table_ = new std::vector<Entry>(1);  // slot 0 is never used, so a zeroed handle is empty
    return *table_;
}
std::vector<uint32_t>& ObjectTable::freeSlots() {
    static auto* slots = new std::vector<uint32_t>();
    return *slots;
}
uint32_t ObjectTable::Register(Object* object) {
    auto& table = entries();
    auto& free = freeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.size());
        table.push_back({});
    }
    table[slot].object = object;
    return slot;
}
void ObjectTable::Unregister(uint32_t slot) {
    auto& e = entries()[slot];
    e.object = nullptr;
    ++e.generation;
    freeSlots().push_back(slot);
}
size_t ObjectTable::LiveCount() { return entries().size() - 1 - freeSlots().size(); }

Object::Object() : slot_(ObjectTable::Register(this)), generation_(ObjectTable::GenerationOf(slot_)) {}
Object::Object(const Object&) : slot_(ObjectTable::Register(this)),
      generation_(ObjectTable::GenerationOf(slot_)) {}
Object::~Object() { ObjectTable::Unregister(slot_); }

CloneScope::CloneScope() : previous_(current_) { current_ = this; }
CloneScope::~CloneScope() { current_ = previous_; }
void CloneScope::Note(RefBase* ref, Retarget retarget) { refs_.push_back({ref, retarget}); }
void CloneScope::Forget(RefBase* ref) {
    // A handle that dies during the copy is most often the one noted last (a temporary).
    auto it = std::find_if(refs_.rbegin(), refs_.rend(), [ref](const Noted& n) { return n.ref == ref; });
    if (it != refs_.rend()) it->ref = nullptr;
}
void CloneScope::Map(const Object* original, Object* copy) { map_.emplace_back(original, copy); }
void CloneScope::Apply() {
    std::sort(map_.begin(), map_.end());
    // Retargeting assigns handles, which must not be noted again.
    current_ = previous_;
    for (const Noted& n : refs_) {
        if (!n.ref) continue;
        const Object* target = n.ref->object();
        if (!target) continue;
        auto it = std::lower_bound(map_.begin(), map_.end(), std::make_pair(target, static_cast<Object*>(nullptr)));
        if (it != map_.end() && it->first == target) n.retarget(n.ref, it->second);
    }
    refs_.clear();
    current_ = this;
}

}  // namespace engine
