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

static thread_local CloneScope* currentScope = nullptr;

CloneScope::CloneScope() : previous_(currentScope) { currentScope = this; }
CloneScope::~CloneScope() { currentScope = previous_; }
CloneScope* CloneScope::Current() { return currentScope; }
void CloneScope::Note(RefBase* ref) { refs_.push_back(ref); }
void CloneScope::Forget(RefBase* ref) {
    auto it = std::find(refs_.rbegin(), refs_.rend(), ref);
    if (it != refs_.rend()) *it = nullptr;
}
void CloneScope::Map(const Object* original, Object* copy) { map_.emplace_back(original, copy); }
void CloneScope::Apply() {
    std::sort(map_.begin(), map_.end());
    // Retargeting assigns handles, which must not be noted again.
    currentScope = previous_;
    for (RefBase* ref : refs_) {
        if (!ref || !ref->target_ || !ref->object()) continue;
        auto it = std::lower_bound(map_.begin(), map_.end(), std::make_pair(static_cast<const Object*>(ref->target_), static_cast<Object*>(nullptr)));
        if (it != map_.end() && it->first == ref->target_) ref->retarget(it->second);
    }
    refs_.clear();
    currentScope = this;
}

RefBase::RefBase(const RefBase& other) : target_(other.target_), slot_(other.slot_), generation_(other.generation_) {
    if (auto* scope = CloneScope::Current(); scope && target_) scope->Note(this);
}
RefBase& RefBase::operator=(const RefBase& other) {
    target_ = other.target_;
    slot_ = other.slot_;
    generation_ = other.generation_;
    if (auto* scope = CloneScope::Current(); scope && target_) scope->Note(this);
    return *this;
}
RefBase::~RefBase() {
    if (auto* scope = CloneScope::Current()) scope->Forget(this);
}

}  // namespace engine
