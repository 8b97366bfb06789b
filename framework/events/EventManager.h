#pragma once
// The game's publish/subscribe bus, keyed by exact, case-sensitive event names. A poster names an
// event, passes itself as sender and one untyped parameter; every handler registered under that
// name is called at once, in registration order. Subscriptions are tied to a receiver object by
// an EventManagerHelper placed on it, which suspends the subscription while the receiver is
// inactive and removes it when the receiver is destroyed.
//
// A dispatch walks the live list. If the list of the event being dispatched changes during the
// walk (a handler subscribes or unsubscribes under the same name, or deactivates a receiver), the
// walk stops before the next call with a warning in the log: the handlers not yet reached are not
// called for this post. Posts from inside a handler are dispatched completely before the outer
// walk goes on.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/events/EventHandler.h"
#include "framework/events/EventTable.h"

class EventManager : public engine::Component {
public:
    struct HandlerList {
        std::vector<EventHandler> list;
        uint64_t version = 0;        // bumped by every change of `list`
        int dispatching = 0;         // walks in progress over this list
    };
    // Event name → handlers. An entry exists only while its list is non-empty (an entry emptied
    // during its own dispatch goes when that dispatch ends).
    EventTable<HandlerList> handlers;

    void Awake() override;

    // Appends `handler` under `eventName` (no duplicate check). Unless `isServiceMessage`, also
    // places an EventManagerHelper for this subscription on `receiver`.
    void AddListener(std::string_view eventName, const EventHandler& handler, engine::GameObject* receiver,
                     bool isServiceMessage);
    // Removes the first handler equal to `handler`; nothing happens when there is none. Unless
    // `isServiceMessage`, also destroys the receiver's helper for `eventName` and that handler.
    void RemoveListener(std::string_view eventName, const EventHandler& handler, engine::GameObject* receiver,
                        bool isServiceMessage);
    // Calls every handler of `eventName` with (sender, param); an unknown name does nothing.
    void PostNotification(std::string_view eventName, engine::Component* sender, const std::any& param);

    // How many handlers are registered under a name (0 when there is no entry).
    size_t HandlerCount(std::string_view eventName) const;
    bool HasEntry(std::string_view eventName) const { return handlers.find(eventName) != nullptr; }
    // How many handlers are registered under every name together.
    size_t SubscriptionCount() const;

private:
    void EraseIfEmpty(std::string_view eventName);
};
