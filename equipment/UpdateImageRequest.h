#pragma once
// What a component asks of the shared action button: an image to show, how urgent the request
// is, and what the owner wants handed back when the button is pressed. Several owners ask at
// once; the button shows the request with the best (lowest) priority and, on a press, tells
// every listener which request was on top, so only its sender reacts.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// How urgent a request for the action button is; a lower value wins the button.
enum class EPriority : int {
    Ultimate = 0,
    Legendary = 1,
    Primary = 2,
    Secondary = 3,
    Other = 4,
    None = 5,
};

class UpdateImageRequest {
public:
    std::string image;                          // name of the sprite the button shows
    EPriority priority = EPriority::None;
    engine::Ref<engine::Component> sender;      // the owner; the button sets it when the request is added
    engine::Ref<engine::Object> additions;      // what the owner wants back on a press; reads empty once gone
    bool isAbleToUse = true;

    // An empty request: no image, priority None, nothing handed back, usable.
    UpdateImageRequest() = default;
    // A request for `image` at `priority` that hands `add` back on a press (may be null).
    UpdateImageRequest(std::string image, EPriority priority, engine::Object* add)
        : image(std::move(image)), priority(priority) {
        additions = engine::Ref<engine::Object>(add);
    }

    // Stores the owner and returns this same request, so the call can be chained.
    UpdateImageRequest& SetSender(engine::Component* owner) {
        sender = owner;
        return *this;
    }
};
