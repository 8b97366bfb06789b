#pragma once
// A list of callbacks that UI controls call when something happens to them (a click, a new
// value). Two kinds of listener, as in the engines the game is written against:
// - persistent listeners are the ones a panel is built with; Instantiate copies them with the
//   panel, and handles (Ref<T>) they hold are pointed at the copy's objects like any field;
// - runtime listeners are added while the game runs; they belong to this one control and are
//   left out of copies, so a cloned panel that adds its own listeners when it starts does not
//   also call the original's.
// Game thread only.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copy keeps the persistent listeners only (see above).
    UiEvent(const UiEvent& other) { CopyPersistent(other); }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            entries_.clear();
            CopyPersistent(other);
        }
        return *this;
    }

    // Adds a runtime listener, called after those added before it; returns an id for
    // RemoveListener. An empty function is ignored and gets id 0.
    int AddListener(Listener listener) { return Add(std::move(listener), Kind::Runtime); }
    // Removes one runtime listener by id; unknown ids are ignored.
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e.id == id && e.kind == Kind::Runtime) e.call = nullptr;
        Compact();
    }
    // Removes every runtime listener; persistent ones stay.
    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (e.kind == Kind::Runtime) e.call = nullptr;
        Compact();
    }

    // Adds a persistent listener that calls `method` on `target` while the target lives (a
    // missing target is skipped). Copies of the control call the copy of the target when the
    // target lies inside the copied hierarchy.
    template <class T>
    int AddPersistentListener(T* target, void (T::*method)(Args...)) {
        if (!target || !method) return 0;
        Ref<T> ref(target);
        return Add([ref, method](Args... args) {
                       if (T* t = ref.get()) (t->*method)(args...);
                   },
                   Kind::Persistent);
    }
    // Adds a persistent listener given as a function; handles it captures by value are
    // remapped in copies like fields.
    int AddPersistentListener(Listener listener) { return Add(std::move(listener), Kind::Persistent); }
    int GetPersistentEventCount() const { return Count(Kind::Persistent); }
    int GetRuntimeEventCount() const { return Count(Kind::Runtime); }

    // Calls every listener in the order added (persistent and runtime alike). Listeners added
    // during the call wait for the next one; listeners removed during it are skipped. A listener
    // that throws is logged and the others still run.
    void Invoke(Args... args) {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i >= entries_.size() || !entries_[i].call) continue;
            // A copy keeps the callable alive if the listener removes itself.
            Listener call = entries_[i].call;
            try {
                call(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("A UI event listener failed: ") + e.what());
            } catch (...) {
                Log::Error("A UI event listener failed with an unknown error");
            }
        }
        --depth_;
        Compact();
    }

private:
    enum class Kind { Persistent, Runtime };
    struct Entry {
        Listener call;
        Kind kind;
        int id;
    };

    int Add(Listener listener, Kind kind) {
        if (!listener) return 0;
        int id = ++nextId_;
        entries_.push_back({std::move(listener), kind, id});
        return id;
    }
    int Count(Kind kind) const {
        int n = 0;
        for (const auto& e : entries_)
            if (e.call && e.kind == kind) ++n;
        return n;
    }
    void CopyPersistent(const UiEvent& other) {
        // Reserved first: handles inside the copied callables are noted by address while a
        // panel is being copied, so the entries must not move afterwards.
        entries_.reserve(other.entries_.size());
        for (const auto& e : other.entries_)
            if (e.call && e.kind == Kind::Persistent) entries_.push_back(e);
        nextId_ = other.nextId_;
    }
    // Removed entries stay in place while listeners run, so indices do not shift under Invoke.
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.call; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
