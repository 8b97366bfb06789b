#pragma once
// A named number that a living thing keeps (health, food, water, coins, air): a current value,
// an optional upper bound, an optional refusal to drop below zero, and listeners told after
// every change. Designers author the records (content/data/attributes.json); every
// AttributeController works on its own copies.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

// A listener of attribute changes: a method of a target object called with the attribute's name
// and its current value. Two listeners are equal when they have the same target and method, so
// a listener made anew for the same method of the same object removes the registered one.
// A listener whose target has been destroyed stays in its list but is never called again.
class OnAttributeChange {
public:
    using Callback = std::function<void(const std::string& attributeName, float currentValue)>;

    OnAttributeChange() = default;

    // A listener calling `method` on `target` (any engine object, usually a component).
    template <class T>
    OnAttributeChange(T* target, void (T::*method)(const std::string&, float)) {
        static_assert(std::is_base_of_v<engine::Object, T>, "a listener's target is an engine object");
        static_assert(sizeof(method) <= sizeof(key_), "member pointer too large");
        Bind(target);
        std::memcpy(key_, &method, sizeof(method));
        methodType_ = &typeid(method);
        invoke_ = [](engine::Object* t, const unsigned char* key, const std::string& name, float value) {
            void (T::*m)(const std::string&, float);
            std::memcpy(&m, key, sizeof(m));
            (static_cast<T*>(t)->*m)(name, value);
        };
    }

    // A listener for code that is not a member function (tests, small adapters). It equals
    // another such listener with the same target and the same method name. With no target it is
    // never considered gone.
    OnAttributeChange(engine::Object* target, std::string methodName, Callback callback);

    bool operator==(const OnAttributeChange& o) const;
    bool operator!=(const OnAttributeChange& o) const { return !(*this == o); }

    // False once the target was destroyed; a default-made listener is never alive.
    bool alive() const;
    // Calls the listener; does nothing when it is not alive.
    void operator()(const std::string& attributeName, float currentValue) const;

private:
    void Bind(engine::Object* target);
    using Invoke = void (*)(engine::Object*, const unsigned char*, const std::string&, float);

    engine::Object* target_ = nullptr;
    uint32_t slot_ = 0, generation_ = 0;
    Invoke invoke_ = nullptr;
    unsigned char key_[2 * sizeof(void*)] = {};
    const std::type_info* methodType_ = nullptr;
    std::shared_ptr<const Callback> callback_;
    std::string methodName_;
};

class MYAttribute {
public:
    std::string attributeName;   // looked up by this, exactly (case-sensitive)
    std::string shortName;       // short label for display
    float value = 0.0f;          // the start value, and the upper bound when isMax is set
    bool isMax = false;
    bool checkEnough = false;    // a change that would go below zero is refused
    std::vector<OnAttributeChange> listners;   // in subscription order
    float currentValue = 0.0f;

    const std::string& Name() const { return attributeName; }
    void set_Name(std::string name) { attributeName = std::move(name); }
    const std::string& ShortName() const { return shortName; }
    float Value() const { return currentValue; }
    float PrimaryValue() const { return value; }
    bool isLimited() const { return isMax; }

    // Empties the listener list and sets the current value to the start value.
    void Setup();
    // Adds `affectValue` to the current value: below zero the change is refused (false, nothing
    // told) when checkEnough is set, else the value stops at zero; above `value` it stops there
    // when isMax is set. Then every listener is told and true returned, even when the value did
    // not change. A change that is not a finite number, or whose result is not, is refused with
    // a log line and returns false.
    bool Affect(float affectValue);
    // Sets the current value, with the same bounds, notices and refusals as Affect.
    bool SetValue(float val);
    // Appends `handler` (twice if subscribed twice); tells it the current value at once when
    // noticeOnSubscribe is set.
    void Subscribe(const OnAttributeChange& handler, bool noticeOnSubscribe);
    // Removes the first listener equal to `handler`; nothing happens when there is none.
    void Unsubscribe(const OnAttributeChange& handler);
    // Tells every listener (name, current value), in order. When a listener subscribes or
    // unsubscribes a listener of this attribute, the walk stops before the next listener: the
    // ones after it hear nothing of this change (they do of the next). The change itself stands.
    void Notice();

private:
    bool Apply(float a);
    uint64_t listenerVersion_ = 0;   // moves on with every change of the listener list
};
