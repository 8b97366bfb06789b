#pragma once
// The bus's map from event name to handler list: open addressing over a power-of-two table with
// the hashes kept, so a post costs one short hash and usually one string comparison. Lists live
// on the heap and never move, so a dispatch may hold on to its list while handlers add names.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <class List>
class EventTable {
public:
    EventTable() = default;
    EventTable(EventTable&&) noexcept = default;
    EventTable& operator=(EventTable&&) noexcept = default;
    // Copies hold copies of the lists (a copied bus starts with the same registrations).
    EventTable(const EventTable& o) : mask_(o.mask_), used_(o.used_), count_(o.count_) {
        slots_.resize(o.slots_.size());
        for (size_t i = 0; i < o.slots_.size(); ++i) {
            const Slot& s = o.slots_[i];
            slots_[i] = Slot{s.hash, s.name, s.list ? std::make_unique<List>(*s.list) : nullptr, s.tombstone};
        }
    }
    EventTable& operator=(const EventTable& o) {
        if (this != &o) *this = EventTable(o);
        return *this;
    }

    // The list of `name`, or nullptr.
    List* find(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        uint64_t h = Hash(name);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.list) {
                if (!s.tombstone) return nullptr;
                continue;
            }
            if (s.hash == h && s.name == name) return s.list.get();
        }
    }
    // The list of `name`, created empty when missing.
    List& emplace(std::string_view name) {
        if (List* l = find(name)) return *l;
        if ((used_ + 1) * 4 >= slots_.size() * 3) Grow();
        uint64_t h = Hash(name);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.list) continue;
            if (!s.tombstone) ++used_;
            s = Slot{h, std::string(name), std::make_unique<List>(), false};
            ++count_;
            return *s.list;
        }
    }
    bool erase(std::string_view name) {
        if (slots_.empty()) return false;
        uint64_t h = Hash(name);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.list) {
                if (!s.tombstone) return false;
                continue;
            }
            if (s.hash == h && s.name == name) {
                s = Slot{0, {}, nullptr, true};
                --count_;
                return true;
            }
        }
    }
    size_t size() const { return count_; }
    // Calls f(name, list) for every entry, in no particular order.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.list) f(std::string_view(s.name), *s.list);
    }

private:
    struct Slot {
        uint64_t hash = 0;
        std::string name;
        std::unique_ptr<List> list;
        bool tombstone = false;
    };
    // Event names are short and differ in their ends, so the length and the first and last eight
    // bytes make a good key in constant time; a collision costs one more probe, never a wrong find.
    static uint64_t Hash(std::string_view s) {
        uint64_t a = 0, b = 0;
        const size_t n = s.size();
        if (n >= 8) {
            std::memcpy(&a, s.data(), 8);
            std::memcpy(&b, s.data() + n - 8, 8);
        } else if (n > 0) {
            std::memcpy(&a, s.data(), n);
        }
        uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (n * 0x165667B19E3779F9ull);
        return h ^ (h >> 32);   // the table uses the low bits
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (Slot& s : old) {
            if (!s.list) continue;
            for (size_t i = s.hash & mask_;; i = (i + 1) & mask_)
                if (!slots_[i].list) {
                    slots_[i] = std::move(s);
                    ++used_;
                    break;
                }
        }
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;    // slots holding a list or a tombstone
    size_t count_ = 0;
};
