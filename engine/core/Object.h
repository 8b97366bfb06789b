#pragma once
// Every scene object and component is an Object: it has a name and a slot in the object table.
// Game code keeps references across frames only as handles (Ref<T>: slot + generation). When an
// object is destroyed its slot's generation moves on, so every handle to it reads as empty: a
// "missing object" that callers skip. Raw pointers are valid only within the current call.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// The process-wide table of live objects. Slots are reused; generations never repeat.
class ObjectTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Register(Object* object);       // returns the slot
    static void Unregister(uint32_t slot);          // bumps the slot's generation
    static uint32_t GenerationOf(uint32_t slot) { return (*table_)[slot].generation; }
    // Valid for any slot a live object once had; handles only hold such slots.
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        const Entry& e = (*table_)[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static size_t LiveCount();
    // Asks the cache early for the slot's entry (a walk over thousands of handles reads them all
    // over the table).
    static void Prefetch(uint32_t slot) {
        if (table_ && slot < table_->size()) __builtin_prefetch(table_->data() + slot);
    }

private:
    static std::vector<Entry>& entries();
    static std::vector<uint32_t>& freeSlots();
    static inline std::vector<Entry>* table_ = nullptr;   // set by the first Register
};

// Remapping of handles while Instantiate copies a hierarchy: handles copied on this thread during
// the copy are noted, and once every copy exists they are pointed at the copy of their target
// when the target lies inside the copied hierarchy.
class RefBase;
class CloneScope {
public:
    using Retarget = void (*)(RefBase* ref, Object* copy);
    CloneScope();
    ~CloneScope();
    static CloneScope* Current() { return current_; }
    void Note(RefBase* ref, Retarget retarget);
    void Forget(RefBase* ref);
    void Map(const Object* original, Object* copy);
    void Apply();                                   // retargets every noted handle

private:
    struct Noted {
        RefBase* ref;
        Retarget retarget;
    };
    std::vector<Noted> refs_;
    std::vector<std::pair<const Object*, Object*>> map_;
    CloneScope* previous_;
    // Only the thread that instantiates remaps: handles copied elsewhere meanwhile stay as they are.
    static inline thread_local CloneScope* current_ = nullptr;
};

class Object {
public:
    Object();
    Object(const Object& other);                    // a copy is a new object with its own slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Scene objects have their own name; a component answers with its object's name.
    virtual const std::string& name() const = 0;
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // Unique for the life of the process (slot and generation together).
    uint64_t GetInstanceID() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

// The untyped part of a handle: the slot and generation of its target. Slot 0 is never used, so
// an empty handle is all zeros.
class RefBase {
public:
    bool empty() const { return object() == nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    Object* object() const { return slot_ ? ObjectTable::Lookup(slot_, generation_) : nullptr; }
    void reset() { slot_ = 0; generation_ = 0; }
    // Asks the cache early for what reading the handle will look at.
    void prefetch() const { ObjectTable::Prefetch(slot_); }
    bool operator==(const RefBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

protected:
    void bind(const Object* o) {
        slot_ = o ? o->slot() : 0;
        generation_ = o ? o->generation() : 0;
    }
    friend class CloneScope;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to an object of type T (a class or an interface). Reads as nullptr once the target
// is destroyed, however the target was destroyed. A plain value of two words with no virtual
// table: reading one is a table look-up and a generation check; copying one costs a single test
// more than copying two words, for the copies Instantiate makes.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(const Ref& o) : RefBase(o), typed_(o.typed_) { NoteCopy(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { assign(o.get()); }
    ~Ref() {
        if (CloneScope* scope = CloneScope::Current()) [[unlikely]] scope->Forget(this);
    }
    Ref& operator=(const Ref& o) {
        RefBase::operator=(o);
        typed_ = o.typed_;
        NoteCopy();
        return *this;
    }
    Ref& operator=(T* p) { assign(p); return *this; }
    Ref& operator=(std::nullptr_t) { reset(); typed_ = nullptr; return *this; }

    T* get() const { return object() ? typed_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return RefBase::operator==(o); }
    bool operator==(const T* p) const { return get() == p; }

private:
    void assign(T* p) {
        typed_ = p;
        if constexpr (std::is_base_of_v<Object, T>) {
            bind(p);
        } else {
            const Object* o = p ? dynamic_cast<const Object*>(p) : nullptr;
            bind(o);
            if (!o) typed_ = nullptr;   // an interface on something that is not an Object
        }
    }
    void NoteCopy() {
        if (CloneScope* scope = CloneScope::Current(); scope && typed_) [[unlikely]] scope->Note(this, &Retarget);
    }
    static void Retarget(RefBase* ref, Object* copy) {
        T* typed = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) typed = static_cast<T*>(copy);
        else typed = dynamic_cast<T*>(copy);
        static_cast<Ref*>(ref)->assign(typed);
    }
    T* typed_ = nullptr;
};

}  // namespace engine
