/*
 * Turns bus events into edits of one request list, whose front entry decides the button's image,
 * its interactable state and what a press posts. The add and remove handlers change the list and
 * then call UpdateImage, so the picture follows the list at once. Update drops entries of
 * destroyed senders before it reads the key or the front entry, so neither acts on a request
 * without an owner.
 */
#include "equipment/MultiButtonHandle.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using namespace engine;

// The pointer form of any_cast gives nullptr on a type mismatch, so the three forms can be tried
// in turn. For a request held by value the result points into `param` itself and must not outlive
// it.
const UpdateImageRequest* MultiButtonHandle::RequestFrom(const std::any& param) {
    if (auto* p = std::any_cast<UpdateImageRequest*>(&param)) return *p;
    if (auto* p = std::any_cast<const UpdateImageRequest*>(&param)) return *p;
    return std::any_cast<UpdateImageRequest>(&param);
}

void MultiButtonHandle::Awake() {
    button = GetComponent<Button>();
    stack.clear();
    if (Button* b = button.get()) b->onClick.AddPersistentListener(this, &MultiButtonHandle::Handle);
    Subscribe(this, GameEvents::MULTIBUTTON_ADD, &MultiButtonHandle::AddImage);
    Subscribe(this, GameEvents::MULTIBUTTON_SAFEADD, &MultiButtonHandle::SafeAddImage);
    Subscribe(this, GameEvents::MULTIBUTTON_REMOVE, &MultiButtonHandle::RemoveImage);
    Subscribe(this, GameEvents::MULTIBUTTON_SAFEREMOVE, &MultiButtonHandle::SafeRemoveImage);
    // Posted after the four subscriptions, so a listener that answers with an add request finds
    // the handlers in place.
    Post(this, GameEvents::MULTIBUTTON_CREATED, this);
    UpdateImage(false);
}

void MultiButtonHandle::Update() {
    DropOrphans();
    if (Input::GetKeyDown(KeyCode::Z)) Handle();
    if (Button* b = button.get()) b->interactable = !stack.empty() && stack.front().isAbleToUse;
}

void MultiButtonHandle::Handle() {
    // A request its owner marked unusable greys the button out; key Z must not press it either.
    if (stack.empty() || !stack.front().isAbleToUse) return;
    // Handlers change the list while the click is dispatched (the owner removes its request),
    // so they are handed a copy that stays put.
    UpdateImageRequest top = stack.front();
    Post(this, GameEvents::MULTIBUTTON_CLICK, &top);
}

void MultiButtonHandle::AddImage(Component* sender, const std::any& param) {
    const UpdateImageRequest* request = RequestFrom(param);
    if (!request || !sender) return;
    stack.push_back(*request);
    // Must come before the sort in UpdateImage, after which back() may be another request.
    stack.back().SetSender(sender);
    UpdateImage(true);
}

void MultiButtonHandle::SafeAddImage(Component* sender, const std::any& param) {
    // Checked before the removal: otherwise an unreadable parameter would cost the sender its held
    // request with nothing put in its place.
    if (!RequestFrom(param) || !sender) return;
    RemoveOf(sender);
    AddImage(sender, param);
}

void MultiButtonHandle::RemoveImage(Component* sender, const std::any&) {
    RemoveOf(sender);
    UpdateImage(false);
}

void MultiButtonHandle::SafeRemoveImage(Component* sender, const std::any&) {
    if (RemoveOf(sender)) UpdateImage(false);
}

void MultiButtonHandle::UpdateImage(bool sort) {
    // Only an add or a changed priority can break the order; erasing keeps it. Adding Primary (2)
    // to a list of 0, 2, 3 gives 0, 2, 2, 3 with the new request third.
    if (sort)
        std::stable_sort(stack.begin(), stack.end(), [](const UpdateImageRequest& a, const UpdateImageRequest& b) {
            return static_cast<int>(a.priority) < static_cast<int>(b.priority);
        });
    Button* b = button.get();
    Image* image = b ? b->image() : GetComponent<Image>();
    if (image) image->sprite = stack.empty() ? defaultImage : stack.front().image;
}

bool MultiButtonHandle::RefreshRequest(Component* sender, const UpdateImageRequest& request) {
    for (UpdateImageRequest& held : stack) {
        if (held.sender.get() != sender) continue;
        bool resort = held.priority != request.priority;
        held = request;
        // The assignment above also overwrote the sender with whatever `request` carried, so the
        // owner is put back.
        held.SetSender(sender);
        UpdateImage(resort);
        return true;
    }
    return false;
}

const UpdateImageRequest* MultiButtonHandle::RequestOf(const Component* sender) const {
    for (const UpdateImageRequest& held : stack)
        if (held.sender.get() == sender) return &held;
    return nullptr;
}

bool MultiButtonHandle::RemoveOf(const Component* sender) {
    // A null sender would otherwise match an entry whose destroyed sender reads as null.
    if (!sender) return false;
    auto it = std::find_if(stack.begin(), stack.end(),
                           [&](const UpdateImageRequest& r) { return r.sender.get() == sender; });
    if (it == stack.end()) return false;
    // Takes out one entry only: a sender that was added twice still holds its second request.
    stack.erase(it);
    return true;
}

void MultiButtonHandle::DropOrphans() {
    auto gone = [](const UpdateImageRequest& r) { return !r.sender; };
    if (std::none_of(stack.begin(), stack.end(), gone)) return;
    stack.erase(std::remove_if(stack.begin(), stack.end(), gone), stack.end());
    UpdateImage(false);
}
