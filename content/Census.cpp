/*
 * Reports the event bus's handler count by looking at the shared bus pointer directly, with zero
 * for null.
 */
#include "content/Census.h"

#include "framework/events/EventManager.h"
#include "framework/events/EventManagerGameObjectExtension.h"

namespace content {

size_t EventSubscriptions() {
    const ::EventManager* bus = EventManagerGameObjectExtension::EventManager.get();
    return bus ? bus->SubscriptionCount() : 0;
}

}  // namespace content
