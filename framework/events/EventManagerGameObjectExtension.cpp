/*
 * Static front door to the event bus: each call fetches the bus through Bus and forwards to it.
 * The stored reference is shared with the bus's own Awake, which also fills it. Even a post or an
 * unsubscribe creates the bus when there is none.
 */
#include "framework/events/EventManagerGameObjectExtension.h"

#include "engine/core/Find.h"
#include "framework/events/EventManager.h"

using namespace engine;

Ref<::EventManager> EventManagerGameObjectExtension::EventManager;

::EventManager* EventManagerGameObjectExtension::Bus() {
    if (auto* bus = EventManager.get(); bus && !bus->isBeingDestroyed()) return bus;
    // Searching first keeps a call from creating a second bus beside one already in the scenes.
    if (auto* found = FindObjectOfType<::EventManager>()) {
        EventManager = found;
        return found;
    }
    GameObject* go = GameObject::Create("QuillmereEventSystem");
    auto* bus = go->AddComponent<::EventManager>();   // its Awake stores it and keeps it across scenes
    EventManager = bus;
    return bus;
}

void EventManagerGameObjectExtension::Subscribe(GameObject* receiver, std::string_view eventName, const EventHandler& handler) {
    // The false asks the bus to place a helper on the receiver, which ties the subscription to
    // that object's active state.
    Bus()->AddListener(eventName, handler, receiver, false);
}
void EventManagerGameObjectExtension::Subscribe(Component* receiver, std::string_view eventName, const EventHandler& handler) {
    // With a null receiver the handler is still registered, but no helper manages it.
    Bus()->AddListener(eventName, handler, receiver ? receiver->gameObject() : nullptr, false);
}
void EventManagerGameObjectExtension::Unsubscribe(GameObject* receiver, std::string_view eventName, const EventHandler& handler) {
    Bus()->RemoveListener(eventName, handler, receiver, false);
}
void EventManagerGameObjectExtension::Unsubscribe(Component* receiver, std::string_view eventName, const EventHandler& handler) {
    Bus()->RemoveListener(eventName, handler, receiver ? receiver->gameObject() : nullptr, false);
}
void EventManagerGameObjectExtension::OnEvent(Component* sender, std::string_view eventName, const std::any& param) {
    Bus()->PostNotification(eventName, sender, param);
}
