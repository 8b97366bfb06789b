#include "framework/events/EventManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventManagerHelper.h"

using namespace engine;

void EventManager::Awake() {
    auto& stored = EventManagerGameObjectExtension::EventManager;
    if (!stored) {
        stored = this;
        DontDestroyOnLoad(gameObject());
        return;
    }
    if (stored.get() != this) {
        // A second bus (placed in a later scene) removes itself; the first keeps every
        // registration. Only the kept bus survives scene changes.
        Destroy(this);
    }
}

void EventManager::AddListener(std::string_view eventName, const EventHandler& handler, GameObject* receiver,
                               bool isServiceMessage) {
    HandlerList& entry = handlers.emplace(eventName);
    entry.list.push_back(handler);
    ++entry.version;
    if (isServiceMessage || !receiver) return;
    auto* helper = receiver->AddComponent<EventManagerHelper>();
    helper->Setup(std::string(eventName), handler, this);
}

void EventManager::RemoveListener(std::string_view eventName, const EventHandler& handler, GameObject* receiver,
                                  bool isServiceMessage) {
    HandlerList* entry = handlers.find(eventName);
    if (!entry) return;
    auto& list = entry->list;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found == list.end()) return;
    list.erase(found);
    ++entry->version;
    if (!isServiceMessage && receiver) {
        for (auto* helper : receiver->GetComponents<EventManagerHelper>()) {
            // Match the handler too: one receiver may hold helpers for several handlers under one
            // name, and destroying another handler's helper would leave that one unmanaged.
            if (helper->EventName() != eventName || helper->handler != handler || helper->isBeingDestroyed() ||
                !helper->isInitialized)
                continue;
            helper->Release();
            Destroy(helper);
            break;
        }
    }
    EraseIfEmpty(eventName);
}

void EventManager::EraseIfEmpty(std::string_view eventName) {
    HandlerList* entry = handlers.find(eventName);
    if (entry && entry->list.empty() && entry->dispatching == 0) handlers.erase(eventName);
}

void EventManager::PostNotification(std::string_view eventName, Component* sender, const std::any& param) {
    HandlerList* found = handlers.find(eventName);
    if (!found) return;
    // The table never erases a list while it is being walked, and lists never move, so this
    // reference stays valid even when handlers add new names.
    HandlerList& entry = *found;
    const uint64_t version = entry.version;
    ++entry.dispatching;
    for (size_t i = 0; i < entry.list.size(); ++i) {
        entry.list[i](sender, param);
        if (entry.version != version) {
            Log::Warning("The dispatch of \"" + std::string(eventName) +
                         "\" stopped early: its listener list changed while it ran");
            break;
        }
    }
    --entry.dispatching;
    if (entry.dispatching == 0 && entry.list.empty()) EraseIfEmpty(eventName);
}

size_t EventManager::HandlerCount(std::string_view eventName) const {
    HandlerList* entry = handlers.find(eventName);
    return entry ? entry->list.size() : 0;
}

size_t EventManager::SubscriptionCount() const {
    size_t count = 0;
    handlers.ForEach([&](std::string_view, const HandlerList& entry) { count += entry.list.size(); });
    return count;
}
