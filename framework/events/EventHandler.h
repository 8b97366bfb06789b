#pragma once
// A callable bound to one target object and one of its methods, called with the posting
// component (may be null) and one untyped parameter. Two handlers are equal when they have the
// same target and the same method, so a handler made anew for the same method of the same object
// equals the one registered earlier. A handler whose target has been destroyed is never called.
#include <any>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"

class EventHandler {
public:
    using Callback = std::function<void(engine::Component* sender, const std::any& param)>;

    EventHandler() = default;

    // A handler calling `method` on `target`.
    template <class T>
    EventHandler(T* target, void (T::*method)(engine::Component*, const std::any&)) {
        static_assert(sizeof(method) <= sizeof(key_), "member pointer too large");
        Bind(target);
        std::memcpy(key_, &method, sizeof(method));
        methodType_ = &typeid(method);
        invoke_ = [](engine::Object* t, const unsigned char* key, engine::Component* sender, const std::any& param) {
            void (T::*m)(engine::Component*, const std::any&);
            std::memcpy(&m, key, sizeof(m));
            (static_cast<T*>(t)->*m)(sender, param);
        };
    }

    // A handler for code that is not a member function (tests, small adapters): it equals another
    // handler with the same target and the same method name.
    EventHandler(engine::Object* target, std::string methodName, Callback callback)
        : callback_(std::make_shared<const Callback>(std::move(callback))), methodName_(std::move(methodName)) {
        Bind(target);
    }

    bool operator==(const EventHandler& o) const {
        if (target_ != o.target_ || slot_ != o.slot_ || generation_ != o.generation_) return false;
        if (callback_ || o.callback_) return static_cast<bool>(callback_) == static_cast<bool>(o.callback_) && methodName_ == o.methodName_;
        return methodType_ == o.methodType_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0;
    }
    bool operator!=(const EventHandler& o) const { return !(*this == o); }

    // The target still lives.
    bool alive() const { return target_ && engine::ObjectTable::Lookup(slot_, generation_) == target_; }
    engine::Object* target() const { return alive() ? target_ : nullptr; }

    // Calls the method; does nothing when the target is gone.
    void operator()(engine::Component* sender, const std::any& param) const {
        if (!alive()) return;
        if (invoke_) {
            // Copy the method out first: the call may change the list this handler lives in.
            unsigned char key[sizeof(key_)];
            std::memcpy(key, key_, sizeof(key_));
            auto* invoke = invoke_;
            invoke(target_, key, sender, param);
            return;
        }
        if (callback_) {
            auto keep = callback_;
            (*keep)(sender, param);
        }
    }

private:
    template <class T>
    void Bind(T* target) {
        engine::Object* o = target;
        target_ = o;
        slot_ = o ? o->slot() : 0;
        generation_ = o ? o->generation() : 0;
    }

    using Invoke = void (*)(engine::Object*, const unsigned char*, engine::Component*, const std::any&);
    engine::Object* target_ = nullptr;
    uint32_t slot_ = 0, generation_ = 0;
    Invoke invoke_ = nullptr;
    unsigned char key_[2 * sizeof(void*)] = {};
    const std::type_info* methodType_ = nullptr;
    std::shared_ptr<const Callback> callback_;
    std::string methodName_;
};
