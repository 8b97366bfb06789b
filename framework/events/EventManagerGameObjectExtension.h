#pragma once
// The way the rest of the game uses the bus. The bus is found on first use: an EventManager in
// the loaded scenes, or else a new object "QuillmereEventSystem" carrying one. It survives scene
// changes.
#include <any>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/events/EventHandler.h"

class EventManager;

class EventManagerGameObjectExtension {
public:
    // The bus instance used by all operations below (found or created on first use).
    static ::EventManager* Bus();
    // Named after its type, as the rest of the game knows it.
    static engine::Ref<::EventManager> EventManager;

    static void Subscribe(engine::GameObject* receiver, std::string_view eventName, const EventHandler& handler);
    static void Subscribe(engine::Component* receiver, std::string_view eventName, const EventHandler& handler);
    static void Unsubscribe(engine::GameObject* receiver, std::string_view eventName, const EventHandler& handler);
    static void Unsubscribe(engine::Component* receiver, std::string_view eventName, const EventHandler& handler);
    static void OnEvent(engine::Component* sender, std::string_view eventName, const std::any& param = {});
    // True when `sender` carries a component of type T.
    template <class T>
    static bool Contains(const engine::GameObject* sender) { return sender && sender->GetComponent<T>() != nullptr; }
};

// Shorthands for components, which always pass themselves as receiver and sender.
template <class T>
void Subscribe(T* self, std::string_view eventName, void (T::*method)(engine::Component*, const std::any&)) {
    EventManagerGameObjectExtension::Subscribe(static_cast<engine::Component*>(self), eventName, EventHandler(self, method));
}
template <class T>
void Unsubscribe(T* self, std::string_view eventName, void (T::*method)(engine::Component*, const std::any&)) {
    EventManagerGameObjectExtension::Unsubscribe(static_cast<engine::Component*>(self), eventName, EventHandler(self, method));
}
inline void Post(engine::Component* sender, std::string_view eventName, const std::any& param = {}) {
    EventManagerGameObjectExtension::OnEvent(sender, eventName, param);
}
