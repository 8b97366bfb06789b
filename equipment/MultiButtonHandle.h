#pragma once
// The shared, context-sensitive action button. Components ask for it over the event bus with an
// UpdateImageRequest (parameter: UpdateImageRequest*, or a request by value), each with a
// priority; the button keeps a copy of every request in ascending priority (stable: among equal
// priorities the earlier stays first), shows the image of the first, and when pressed (its click
// or key Z) posts "MULTIBUTTON_CLICK" with a pointer to a copy of the first request, so that only
// its sender reacts. It is interactable while the first request's isAbleToUse is set, and a
// press (click or Z) does nothing while it is not.
//
// Requests of senders that have since been destroyed are dropped each frame: nobody is left to
// remove them or to react to a press.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "equipment/UpdateImageRequest.h"

class MultiButtonHandle : public engine::Component {
public:
    std::string defaultImage;                 // sprite shown while no request is held
    std::vector<UpdateImageRequest> stack;    // ascending priority
    engine::Ref<engine::Button> button;       // the UI button it sits on

    // Takes the button on its own object, binds its click, subscribes the four handlers and posts
    // "MULTIBUTTON_CREATED" with itself.
    void Awake() override;
    void Update() override;

    // The press: posts "MULTIBUTTON_CLICK" with the first request; nothing while none is held or
    // the first one is not usable (isAbleToUse false).
    void Handle();
    // "MULTIBUTTON_ADD": appends a copy of the request with `sender` as its sender, then re-sorts.
    // No check for an earlier request of the same sender; a request without a sender is ignored.
    void AddImage(engine::Component* sender, const std::any& param);
    // "MULTIBUTTON_SAFEADD": replaces the sender's request (if any) by this one; for posters that
    // ask every frame.
    void SafeAddImage(engine::Component* sender, const std::any& param);
    // "MULTIBUTTON_REMOVE": removes the sender's request; `param` is not read. Nothing happens when
    // the sender holds none.
    void RemoveImage(engine::Component* sender, const std::any& param);
    // "MULTIBUTTON_SAFEREMOVE": the same, for senders that are not sure they hold one.
    void SafeRemoveImage(engine::Component* sender, const std::any& param);
    // Re-sorts when asked, then shows the first request's image, or defaultImage when empty.
    void UpdateImage(bool sort);

    // Copies the fields of `request` into the sender's held request in place (its place in the
    // list kept unless the priority changed); false when the sender holds none. For owners that
    // change a request already handed over (a tool that becomes usable or not).
    bool RefreshRequest(engine::Component* sender, const UpdateImageRequest& request);
    // The request on top, or nullptr.
    const UpdateImageRequest* Top() const { return stack.empty() ? nullptr : &stack.front(); }
    // The first held request of `sender`, or nullptr.
    const UpdateImageRequest* RequestOf(const engine::Component* sender) const;

    // Reads a request out of an event parameter (UpdateImageRequest*, const UpdateImageRequest*
    // or a request by value); nullptr for anything else.
    static const UpdateImageRequest* RequestFrom(const std::any& param);

private:
    bool RemoveOf(const engine::Component* sender);
    void DropOrphans();
};
