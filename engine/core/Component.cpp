/*
 * Gives game components their link to the runtime. Enabling, destruction, routines and timed calls
 * are passed on to RuntimeBookkeeping, with the component's address as the owner. Named messages
 * are handled here: RegisterMessage files handlers in a table beside the components,
 * ReceiveMessage runs the matching ones, and the destructor removes them.
 */
#include "engine/core/Component.h"

#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeBookkeeping.h"
#include "engine/log/Log.h"

namespace engine {

Component::Component() = default;

const std::string& Component::name() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

// The owning object isn't copied, nor are message handlers, which are filed under the original's
// address; a copy must register its own.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), isTransform_(other.isTransform_), skipPhases_(other.skipPhases_),
      skipCallbacks_(other.skipCallbacks_), uiRoles_(other.uiRoles_) {}

namespace {
using MessageList = std::vector<std::pair<std::string, std::function<void(const std::any&)>>>;
// Few components answer messages, so their lists live beside them rather than in every one.
std::unordered_map<const Component*, MessageList>& messageTable() {
    // Never deleted, so components destroyed while the program shuts down still find the table.
    static auto* table = new std::unordered_map<const Component*, MessageList>();
    return *table;
}
}  // namespace

Component::~Component() {
    // Without this, a new component allocated at the same address would inherit the old handlers.
    // The flag spares the others the lookup.
    if (hasMessages_) messageTable().erase(this);
    RuntimeBookkeeping::ComponentGone(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    // Set before the notification, so that code reacting to it reads the new value. Setting the
    // same value again notifies nobody.
    enabled_ = value;
    RuntimeBookkeeping::ComponentEnabledChanged(this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    // Only the object's active state counts here, not whether this component is enabled. A refused
    // start returns an empty handle, which StopCoroutine ignores.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("A routine could not start because \"" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                     "\" is inactive");
        return {};
    }
    return RuntimeBookkeeping::scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(const Coroutine& routine) {
    if (routine) RuntimeBookkeeping::scheduler().Stop(routine.id);
}
void Component::StopAllCoroutines() { RuntimeBookkeeping::scheduler().StopAllOf(this); }

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
    // The due time is absolute: at time 10 a delay of 2 gives 12, and a negative delay counts as
    // 0. The -1 stands where InvokeRepeating passes its rate and marks a single call.
    RuntimeBookkeeping::scheduler().AddTimedCall(this, std::move(name), std::move(call), RuntimeBookkeeping::clock().time + std::max(0.0f, delay), -1);
}
void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate) {
    // Written as a negation so that NaN is caught too.
    if (!(rate > 0.0f)) {
        Log::Warning("InvokeRepeating needs a repeat rate above zero; \"" + name + "\" runs once");
        Invoke(std::move(name), std::move(call), delay);
        return;
    }
    RuntimeBookkeeping::scheduler().AddTimedCall(this, std::move(name), std::move(call), RuntimeBookkeeping::clock().time + std::max(0.0f, delay), rate);
}
void Component::CancelInvoke(std::string_view name) {
    // The scheduler takes an empty name to mean every call of this component, so an empty name
    // given here must not get through.
    if (name.empty()) return;
    RuntimeBookkeeping::scheduler().CancelTimedCalls(this, name);
}
void Component::CancelInvoke() { RuntimeBookkeeping::scheduler().CancelTimedCalls(this, {}); }
bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && RuntimeBookkeeping::scheduler().HasTimedCall(this, name);
}
bool Component::IsInvoking() const { return RuntimeBookkeeping::scheduler().HasTimedCall(this, {}); }

void Component::RegisterMessage(std::string name, std::function<void(const std::any&)> handler) {
    // Handlers of the same name add up and run in the order they were registered.
    messageTable()[this].emplace_back(std::move(name), std::move(handler));
    hasMessages_ = true;
}
bool Component::ReceiveMessage(std::string_view name, const std::any& arg) {
    if (!hasMessages_) return false;
    bool found = false;
    // Tells after each handler whether this component still exists.
    Ref<Component> self(this);
    // Look the list up again on every pass: a handler may destroy this component or make the
    // table grow, either of which invalidates what was found before.
    for (size_t i = 0;; ++i) {
        auto it = messageTable().find(this);
        if (it == messageTable().end() || i >= it->second.size()) break;
        if (it->second[i].first != name) continue;
        // Copied, because the handler may register another or destroy this component, and the
        // stored function would go away while running.
        auto handler = it->second[i].second;
        handler(arg);
        found = true;
        // Once the component is gone, only local variables may be used.
        if (!self) break;
    }
    return found;
}

}  // namespace engine
