#include "framework/events/EventManager.h"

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
    auto it = handlers.find(eventName);
    if (it == handlers.end()) it = handlers.emplace(std::string(eventName), HandlerList{}).first;
    it->second.list.push_back(handler);
    ++it->second.version;
    if (isServiceMessage || !receiver) return;
    auto* helper = receiver->AddComponent<EventManagerHelper>();
    helper->Setup(std::string(eventName), handler, this);
}

void EventManager::RemoveListener(std::string_view eventName, const EventHandler& handler, GameObject* receiver,
                                  bool isServiceMessage) {
    auto it = handlers.find(eventName);
    if (it == handlers.end()) return;
    auto& list = it->second.list;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found == list.end()) return;
    list.erase(found);
    ++it->second.version;
    if (!isServiceMessage && receiver) {
        for (auto* helper : receiver->GetComponents<EventManagerHelper>()) {
            if (helper->EventName() != eventName || helper->isBeingDestroyed()) continue;
            helper->Release();
            Destroy(helper);
            break;
        }
    }
    EraseIfEmpty(eventName);
}

void EventManager::EraseIfEmpty(std::string_view eventName) {
    auto it = handlers.find(eventName);
    if (it != handlers.end() && it->second.list.empty() && it->second.dispatching == 0) handlers.erase(it);
}

void EventManager::PostNotification(std::string_view eventName, Component* sender, const std::any& param) {
    auto it = handlers.find(eventName);
    if (it == handlers.end()) return;
    // The map never erases an entry while it is being walked, so this reference stays valid even
    // when handlers add new names (the map's nodes do not move).
    HandlerList& entry = it->second;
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
    auto it = handlers.find(eventName);
    return it == handlers.end() ? 0 : it->second.list.size();
}
