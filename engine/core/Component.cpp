#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

Component::Component() { name_.clear(); }

Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), enabled_(other.enabled_), isTransform_(other.isTransform_) {}

Component::~Component() = default;

void Component::FixedUpdate() { Runtime::Get().NotOverridden(this, Phase::FixedUpdate); }
void Component::Update() { Runtime::Get().NotOverridden(this, Phase::Update); }
void Component::LateUpdate() { Runtime::Get().NotOverridden(this, Phase::LateUpdate); }
void Component::OnGUI() { Runtime::Get().NotOverridden(this, Phase::OnGUI); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime::Get().ComponentEnabledChanged(this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("A routine could not start because \"" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                     "\" is inactive");
        return {};
    }
    return Runtime::Get().scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(const Coroutine& routine) {
    if (routine) Runtime::Get().scheduler().Stop(routine.id);
}
void Component::StopAllCoroutines() { Runtime::Get().scheduler().StopAllOf(this); }

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
    Runtime& rt = Runtime::Get();
    rt.scheduler().AddTimedCall(this, std::move(name), std::move(call), rt.clock.time + std::max(0.0f, delay), -1);
}
void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate) {
    if (!(rate > 0.0f)) {
        Log::Warning("InvokeRepeating needs a repeat rate above zero; \"" + name + "\" runs once");
        Invoke(std::move(name), std::move(call), delay);
        return;
    }
    Runtime& rt = Runtime::Get();
    rt.scheduler().AddTimedCall(this, std::move(name), std::move(call), rt.clock.time + std::max(0.0f, delay), rate);
}
void Component::CancelInvoke(std::string_view name) {
    if (name.empty()) return;
    Runtime::Get().scheduler().CancelTimedCalls(this, name);
}
void Component::CancelInvoke() { Runtime::Get().scheduler().CancelTimedCalls(this, {}); }
bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && Runtime::Get().scheduler().HasTimedCall(this, name);
}
bool Component::IsInvoking() const { return Runtime::Get().scheduler().HasTimedCall(this, {}); }

void Component::RegisterMessage(std::string name, std::function<void(const std::any&)> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}
bool Component::ReceiveMessage(std::string_view name, const std::any& arg) {
    bool found = false;
    for (size_t i = 0; i < messages_.size(); ++i)
        if (messages_[i].first == name) {
            auto handler = messages_[i].second;
            handler(arg);
            found = true;
        }
    return found;
}

}  // namespace engine
