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

private:
    static std::vector<Entry>& entries();
    static std::vector<uint32_t>& freeSlots();
    static inline std::vector<Entry>* table_ = nullptr;   // set by the first Register
};

// Remapping of handles while Instantiate copies a hierarchy: handles copied during the copy are
// noted, and once every copy exists they are pointed at the copy of their target when the target
// lies inside the copied hierarchy.
class RefBase;
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    static CloneScope* Current();
    void Note(RefBase* ref);
    void Forget(RefBase* ref);
    void Map(const Object* original, Object* copy);
    void Apply();                                   // retargets every noted handle

private:
    std::vector<RefBase*> refs_;
    std::vector<std::pair<const Object*, Object*>> map_;
    CloneScope* previous_;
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

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);
    ~RefBase();

    bool empty() const { return object() == nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    Object* object() const { return target_ ? ObjectTable::Lookup(slot_, generation_) : nullptr; }
    void reset() { target_ = nullptr; slot_ = 0; generation_ = 0; }
    bool operator==(const RefBase& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_ && (target_ != nullptr) == (o.target_ != nullptr);
    }

protected:
    void bind(Object* o) {
        target_ = o;
        slot_ = o ? o->slot() : 0;
        generation_ = o ? o->generation() : 0;
    }
    friend class CloneScope;
    virtual void retarget(Object* copy) = 0;   // called by CloneScope with the copy of the target

    Object* target_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to an object of type T (a class or an interface). Reads as nullptr once the target
// is destroyed, however the target was destroyed.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(const Ref& o) : RefBase(o), typed_(o.typed_) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { assign(o.get()); }
    Ref& operator=(const Ref& o) { RefBase::operator=(o); typed_ = o.typed_; return *this; }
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
            bind(p ? dynamic_cast<Object*>(p) : nullptr);
            if (p && !target_) typed_ = nullptr;   // an interface on something that is not an Object
        }
    }
    void retarget(Object* copy) override {
        T* typed = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) typed = static_cast<T*>(copy);
        else typed = dynamic_cast<T*>(copy);
        assign(typed);
    }
    T* typed_ = nullptr;
};

}  // namespace engine
