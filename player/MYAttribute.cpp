/*
 * Keeps a bounded number and tells listeners whenever it is set. Affect and SetValue both end in
 * Apply, which bounds or refuses the value, stores it and runs Notice over the list. A listener
 * holds its target as a pointer plus slot and generation, so that each call can first check that
 * the target still exists. Changes made through the list's own methods move listenerVersion_,
 * which tells a running walk to stop.
 */
#include "player/MYAttribute.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

OnAttributeChange::OnAttributeChange(engine::Object* target, std::string methodName, Callback callback)
    : callback_(std::make_shared<const Callback>(std::move(callback))), methodName_(std::move(methodName)) {
    Bind(target);
}

void OnAttributeChange::Bind(engine::Object* target) {
    target_ = target;
    slot_ = target ? target->slot() : 0;
    generation_ = target ? target->generation() : 0;
}

bool OnAttributeChange::operator==(const OnAttributeChange& o) const {
    if (target_ != o.target_ || slot_ != o.slot_ || generation_ != o.generation_)
        return false;
    // Callables cannot be compared, so two callback listeners match by target and method name even
    // if their code differs. A callback listener never equals a member-function one.
    if (callback_ || o.callback_)
        return static_cast<bool>(callback_) == static_cast<bool>(o.callback_) && methodName_ == o.methodName_;
    return methodType_ == o.methodType_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0;
}

bool OnAttributeChange::alive() const {
    if (!invoke_ && !callback_)
        return false;
    if (!target_)
        return callback_ != nullptr;
    // The stored pointer is only compared here, not followed, because the object behind it may be
    // gone.
    return engine::ObjectTable::Lookup(slot_, generation_) == target_;
}

void OnAttributeChange::operator()(const std::string& attributeName, float currentValue) const {
    if (!alive())
        return;
    if (invoke_) {
        // The call may change the list this listener lives in; work from copies.
        unsigned char key[sizeof(key_)];
        std::memcpy(key, key_, sizeof(key_));
        Invoke invoke = invoke_;
        engine::Object* target = target_;
        invoke(target, key, attributeName, currentValue);
        return;
    }
    // This second owner keeps the callable alive if it removes its own listener while running.
    auto keep = callback_;
    (*keep)(attributeName, currentValue);
}

void MYAttribute::Setup() {
    listners.clear();
    ++listenerVersion_;
    currentValue = value;
}

bool MYAttribute::Affect(float affectValue) {
    if (!std::isfinite(affectValue)) {
        engine::Log::Warning("Attribute '" + attributeName + "' refused a change that is not a finite number");
        return false;
    }
    return Apply(currentValue + affectValue);
}

bool MYAttribute::SetValue(float val) {
    if (!std::isfinite(val)) {
        engine::Log::Warning("Attribute '" + attributeName + "' refused a value that is not a finite number");
        return false;
    }
    return Apply(val);
}

bool MYAttribute::Apply(float a) {
    // Two finite floats can still add up to infinity, so the sum is checked again here.
    if (!std::isfinite(a)) {
        engine::Log::Warning("Attribute '" + attributeName + "' refused a change whose result is not a finite number");
        return false;
    }
    // With value 100 and isMax set, 90 + 20 is cut to 100. With checkEnough set, 5 - 8 is refused
    // and 5 stays; without it the result is 0.
    if (a < 0.0f) {
        if (checkEnough)
            return false;
        a = 0.0f;
    } else if (a > value && isMax) {
        a = value;
    }
    currentValue = a;
    Notice();
    return true;
}

void MYAttribute::Subscribe(const OnAttributeChange& handler, bool noticeOnSubscribe) {
    listners.push_back(handler);
    ++listenerVersion_;
    if (noticeOnSubscribe)
        handler(attributeName, currentValue);
}

void MYAttribute::Unsubscribe(const OnAttributeChange& handler) {
    auto it = std::find(listners.begin(), listners.end(), handler);
    if (it == listners.end())
        return;
    listners.erase(it);
    ++listenerVersion_;
}

void MYAttribute::Notice() {
    const uint64_t version = listenerVersion_;
    const size_t count = listners.size();
    // The name is copied: a listener may rename the attribute while it is being told.
    const std::string name = attributeName;
    for (size_t i = 0; i < count; ++i) {
        // A listener that only changes the value starts a nested walk and does not end this one:
        // the listeners after it then hear the newest number here as well.
        if (listenerVersion_ != version || listners.size() != count)
            return;
        // The call reads nothing of the listener after it starts, so the list may change inside.
        listners[i](name, currentValue);
    }
}
