/*
 * Runs one depth-first walk over each root canvas and lets a small visitor decide its purpose:
 * layout alone, hit testing or drawing. Each object copies its parent's state, adds its own frame,
 * alpha and clip, is visited, and then lays out its children before they are walked. The walk
 * itself fits, places and tints, so a raycast or a draw also updates the layout. Objects are
 * visited back to front, an order that drawing keeps and raycasts reverse. Immediate-mode commands
 * live in their own buffer, emptied at each late frame, and are appended after the canvases, so
 * they lie on top.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInternal.h"

namespace engine {

namespace {

UiRect ToScreen(const UiBox& box) {
    return UiScreen::FromWorldRect({box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y});
}

// An untouched UiBox reaches 1e9 on each side, so the 1e8 limits leave room for float rounding.
// One side brought in by a mask or scroll view is enough to return false.
bool Unclipped(const UiBox& clip) { return clip.min.x <= -1e8f && clip.min.y <= -1e8f && clip.max.x >= 1e8f && clip.max.y >= 1e8f; }

// Layout happens inside VisitNode, so a walk made just for layout needs a visitor that does
// nothing.
class LayoutOnly final : public UiWalker {
public:
    void Visit(GameObject*, const UiParts&, const UiNodeState&) override {}
};

// Later visits lie in front, so top is overwritten by each hit and ends as the frontmost one. The
// optional list receives the hits back to front.
class HitWalker final : public UiWalker {
public:
    explicit HitWalker(Vector2 point, std::vector<GameObject*>* all) : point_(point), all_(all) {}
    GameObject* top = nullptr;

    void Visit(GameObject* go, const UiParts& parts, const UiNodeState& state) override {
        if (!state.blocksRaycasts || parts.graphicCount == 0 || !state.clip.Contains(point_)) return;
        if (!UiBox::Of(state.frame).Contains(point_)) return;
        for (int i = 0; i < parts.graphicCount; ++i) {
            if (!parts.graphics[i]->raycastTarget) continue;
            top = go;
            if (all_) all_->push_back(go);
            // Returning after the first raycast target reports an object once, even if several of
            // its graphics are targets.
            return;
        }
    }

private:
    Vector2 point_;
    std::vector<GameObject*>* all_;
};

// Overwrites the commands already in the list and appends when they run out, so their strings can
// keep their storage between frames. The caller trims what is left beyond count.
class DrawWalker final : public UiWalker {
public:
    DrawWalker(UiDrawList& out, size_t& count) : out_(out), count_(count) {}

    void Visit(GameObject*, const UiParts& parts, const UiNodeState& state) override {
        if (parts.graphicCount == 0) return;
        const UiBox box = UiBox::Of(state.frame);
        if (box.Intersect(state.clip).Empty()) return;
        for (int i = 0; i < parts.graphicCount; ++i) {
            Graphic* g = parts.graphics[i];
            Vector4 color = g->drawColor();
            color.a *= state.alpha;
            // Written as a negation so that a NaN alpha is skipped along with zero and negative
            // ones.
            if (!(color.a > 0.0f)) continue;
            if (auto* image = dynamic_cast<Image*>(g)) {
                UiDrawCommand& cmd = Next(box, state, color);
                cmd.kind = UiDrawCommand::Kind::Image;
                if (image->sprite.empty() || Sprites::Has(image->sprite)) {
                    cmd.sprite.assign(image->sprite);
                } else {
                    if (UiService::Get().FirstTime(image->sprite))
                        Log::Warning("Unknown sprite \"" + image->sprite + "\" is drawn as a plain rectangle");
                    cmd.sprite.clear();
                }
                cmd.fill = UiFillMethod::None;
                if (image->type == ImageType::Filled) {
                    switch (image->fillMethod) {
                        case FillMethod::Horizontal: cmd.fill = UiFillMethod::Horizontal; break;
                        case FillMethod::Vertical: cmd.fill = UiFillMethod::Vertical; break;
                        case FillMethod::Radial360: cmd.fill = UiFillMethod::Radial360; break;
                    }
                }
                cmd.fillAmount = image->fillAmount();
                cmd.fillOrigin = image->fillOrigin;
                cmd.fillClockwise = image->fillClockwise;
                // A reused command may have held a text before, so fields an image does not need
                // are reset as well.
                cmd.text.clear();
                cmd.fontSize = 14;
                cmd.align = UiTextAlign::UpperLeft;
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                // Tested before Next, because Next already counts the command as part of the
                // output.
                if (text->text.empty()) continue;
                UiDrawCommand& cmd = Next(box, state, color);
                cmd.kind = UiDrawCommand::Kind::Text;
                cmd.sprite.clear();
                cmd.fill = UiFillMethod::None;
                cmd.fillAmount = 1;
                cmd.fillOrigin = 0;
                cmd.fillClockwise = true;
                cmd.text.assign(text->text);
                // Font sizes are in canvas units: 14 at a vertical scale of 2 becomes 28 pixels.
                // The absolute value keeps a mirrored object's size positive.
                cmd.fontSize = static_cast<float>(text->fontSize) * std::abs(state.frame.scale.y);
                cmd.align = text->alignment;
            }
        }
    }

private:
    // Fills the fields shared by images and texts; the caller must set the rest, which may be
    // stale. The reference holds until the next call, which can grow the list and move its
    // elements.
    UiDrawCommand& Next(const UiBox& box, const UiNodeState& state, Vector4 color) {
        if (count_ == out_.size()) out_.emplace_back();
        UiDrawCommand& cmd = out_[count_++];
        cmd.rect = ToScreen(box);
        cmd.color = color;
        cmd.clip = Unclipped(state.clip) ? UiRect{0, 0, 1e9f, 1e9f} : ToScreen(state.clip);
        return cmd;
    }
    UiDrawList& out_;
    size_t& count_;
};

}  // namespace

// ---- service ----------------------------------------------------------------------------------

UiService& UiService::Get() {
    static UiService service;
    return service;
}

UiService::UiService() = default;
// The runtime that lists this service is never destroyed, so it is still there to let it go at exit.
UiService::~UiService() { Runtime::Get().RemoveSystem(this); }

// A canvas already listed keeps its place, which decides the order among canvases with equal
// sortingOrder.
void UiService::Register(Canvas* canvas) {
    for (auto& ref : canvases_)
        if (ref.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiService::Unregister(Canvas* canvas) {
    // Handles whose canvas no longer exists are dropped in the same pass.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& ref) { return !ref || ref.get() == canvas; });
}

// Rebuilds the shared sorted_ list on each call, so a visitor must not call this while a caller
// loops over the result.
const std::vector<Canvas*>& UiService::RootCanvases() {
    sorted_.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject()->isBeingDestroyed() || !c->isRootCanvas()) continue;
        sorted_.push_back(c);
    }
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer every frame.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

// The root starts from the default state: alpha 1, interactable, blocking raycasts and no clip.
void UiService::Walk(Canvas* canvas, UiWalker& walker) {
    UiNodeState root;
    root.sortingOrder = canvas->sortingOrder;
    VisitNode(canvas->gameObject(), root, true, walker);
}

// The order of steps matters: the frame comes first because clips and layout use it, the state is
// complete before the visitor sees it, and children come last because they inherit it. An inactive
// or dying object ends the walk for its whole subtree.
void UiService::VisitNode(GameObject* go, const UiNodeState& parent, bool isRoot, UiWalker& walker) {
    if (!go->activeSelf() || go->isBeingDestroyed()) return;
    const UiParts parts = UiParts::Of(go);
    UiNodeState state = parent;
    if (isRoot) {
        state.frame = UiTreeAccess::CanvasFrame(*parts.canvas);
        UiTreeAccess::WriteCanvasTransform(*parts.canvas);
    } else {
        // Fitted before the frame is computed, so that the frame can take up the fitted size in
        // this same walk.
        if (parts.fitter && parts.rect) UiTreeAccess::Fit(parts.fitter, parts.rect, parent.frame.size);
        state.frame = UiTreeAccess::ChildFrame(parent.frame, go, parts.rect, UiTreeAccess::Mirror::Write);
    }
    if (const CanvasGroup* group = parts.group) {
        // A NaN or infinite alpha counts as fully opaque, which keeps it from spreading to the
        // whole subtree.
        const float alpha = std::isfinite(group->alpha) ? Mathf::Clamp01(group->alpha) : 1.0f;
        // With a parent alpha of 0.5 and a group alpha of 0.5, the result is 0.25, or 0.5 when
        // parent groups are ignored.
        if (group->ignoreParentGroups) {
            state.alpha = alpha;
            state.interactable = group->interactable;
            state.blocksRaycasts = group->blocksRaycasts;
        } else {
            state.alpha *= alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    const UiBox own = UiBox::Of(state.frame);
    // The scroll view above named this object as its viewport, so clipping starts here. Clearing
    // the pointer affects this subtree alone, since siblings have their own copy of the state.
    if (go == parent.pendingViewport) {
        state.clip = state.clip.Intersect(own);
        state.pendingViewport = nullptr;
    }
    if (parts.mask) state.clip = state.clip.Intersect(own);
    // Without a viewport, or when it is the object itself, the scroll view clips to its own
    // rectangle. Otherwise the clip waits until the walk reaches the viewport, so objects outside
    // it, such as siblings, stay unclipped by it.
    if (parts.scroll) {
        const RectTransform* view = parts.scroll->viewport.get();
        const GameObject* viewObject = view ? view->gameObject() : go;
        if (viewObject == go) state.clip = state.clip.Intersect(own);
        else state.pendingViewport = viewObject;
    }
    // Tints are set before the visit, so a draw walk picks up the current state's color for a
    // graphic on this object or further down.
    if (parts.hasSelectable) {
        for (const auto& c : go->components()) {
            if (!(c->uiRoles() & UiRole::Selectable) || !c->enabled()) continue;
            // The role bit makes the cast down from Component valid, because only a UiBehaviour
            // sets roles.
            auto* selectable = static_cast<Selectable*>(static_cast<UiBehaviour*>(c.get()));
            if (Graphic* target = selectable->tintTarget()) UiTreeAccess::SetTint(target, selectable->StateColor(state.interactable));
        }
    }
    walker.Visit(go, parts, state);
    // Places the children before the loop below computes their frames; running it later would
    // leave them one walk behind.
    if (parts.layout && parts.rect) parts.layout->SetLayout(state.frame.size);
    for (size_t i = 0; i < go->children().size(); ++i) VisitNode(go->children()[i].get(), state, false, walker);
}

void UiService::LayoutAll() {
    LayoutOnly walker;
    for (Canvas* c : RootCanvases()) Walk(c, walker);
}

// Goes through the canvases from last to first, since the last in the sorted order is drawn on
// top. Without a list it stops at the first canvas with a hit.
GameObject* UiService::Raycast(Vector2 worldPoint, std::vector<RaycastResult>* all) {
    if (all) all->clear();
    std::vector<GameObject*> hits;
    const std::vector<Canvas*>& canvases = RootCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        hits.clear();
        HitWalker walker(worldPoint, all ? &hits : nullptr);
        Walk(canvas, walker);
        if (!all) {
            if (walker.top) return walker.top;
            continue;
        }
        // Hits were gathered back to front, so reading them backwards puts the topmost first:
        // visits A, B, C are reported as C, B, A.
        for (size_t h = hits.size(); h-- > 0;) {
            RaycastResult r;
            r.gameObject = hits[h];
            r.screenPosition = worldPoint;
            r.sortingOrder = canvas->sortingOrder;
            all->push_back(r);
        }
    }
    return all && !all->empty() ? all->front().gameObject.get() : nullptr;
}

void UiService::BuildDrawList(UiDrawList& out) {
    size_t count = 0;
    DrawWalker walker(out, count);
    for (Canvas* c : RootCanvases()) Walk(c, walker);
    for (size_t i = 0; i < guiCount_; ++i) {
        if (count == out.size()) out.emplace_back();
        out[count++] = guiCommands_[i];
    }
    // Cuts off commands left from a longer frame: if the list held 10 and 7 were written, the last
    // 3 go.
    out.resize(count);
}

// Reused commands keep their old kind, rect, color, fontSize and align, so the caller must set
// those. The reference can dangle after the next call, which may grow the buffer.
UiDrawCommand& UiService::NextGuiCommand() {
    if (guiCount_ == guiCommands_.size()) guiCommands_.emplace_back();
    UiDrawCommand& cmd = guiCommands_[guiCount_++];
    cmd.sprite.clear();
    cmd.text.clear();
    cmd.fill = UiFillMethod::None;
    cmd.fillAmount = 1;
    cmd.fillOrigin = 0;
    cmd.fillClockwise = true;
    cmd.clip = {0, 0, 1e9f, 1e9f};
    return cmd;
}

void UiService::GuiPress(Vector2 screen) {
    gui.pressed = true;
    gui.held = true;
    gui.pressPosition = screen;
    gui.position = screen;
}
void UiService::GuiRelease(Vector2 screen) {
    gui.released = true;
    gui.held = false;
    gui.releasePosition = screen;
    gui.position = screen;
}
void UiService::GuiMove(Vector2 screen) { gui.position = screen; }

void UiService::ReadDevicesForGui() {
    // While a finger is down, the first touch drives the pointer and the return keeps the mouse
    // from overriding it.
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        const Vector2 p = UiScreen::FromInput(t.position);
        GuiMove(p);
        if (t.phase == TouchPhase::Began) GuiPress(p);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) GuiRelease(p);
        return;
    }
    const Vector3 m = Input::mousePosition();
    const Vector2 p = UiScreen::FromInput({m.x, m.y});
    // An idle mouse does not take the position from the scripted pointer.
    if (p != lastDeviceMouse_) GuiMove(p);
    lastDeviceMouse_ = p;
    if (Input::GetMouseButtonDown(0)) GuiPress(p);
    if (Input::GetMouseButtonUp(0)) GuiRelease(p);
}

// The string is built just for a new key; a known one is found through the string_view, which
// suits a check made on every draw.
bool UiService::FirstTime(std::string_view key) {
    if (warned_.find(key) != warned_.end()) return false;
    warned_.emplace(key);
    return true;
}

// The command count is reset here and not at the end of the frame, so the finished commands stay
// available to BuildDrawList until the next late frame. Devices are read before the pass opens, so
// its controls see this frame's press and release.
void UiService::OnLateFrame() {
    LayoutAll();
    guiCount_ = 0;
    GUI::color = Vector4(1.0f);
    ReadDevicesForGui();
    inGuiPass = true;
}

// Press and release last for one pass, while held and the position carry over to the next frame.
void UiService::OnEndOfFrame() {
    inGuiPass = false;
    gui.pressed = false;
    gui.released = false;
}

void UiService::OnReset() {
    canvases_.clear();
    sorted_.clear();
    guiCount_ = 0;
    gui = GuiPointer{};
    inGuiPass = false;
    warned_.clear();
    lastDeviceMouse_ = Vector2(0.0f);
    GUI::color = Vector4(1.0f);
}

// ---- public functions -------------------------------------------------------------------------

namespace UiScreen {
// Flips y between a bottom-left and a top-left origin; at a height of 1080, 100 becomes 980.
// ToInput is the same flip, so each undoes the other.
Vector2 FromInput(Vector2 inputPosition) { return {inputPosition.x, static_cast<float>(Screen::height()) - inputPosition.y}; }
Vector2 ToInput(Vector2 screenPosition) { return {screenPosition.x, static_cast<float>(Screen::height()) - screenPosition.y}; }
UiRect FromWorldRect(const UiRect& w) {
    // The top edge becomes the new y: a rectangle at y 100 with height 50 on a 1080 screen starts
    // at 930.
    return {w.x, static_cast<float>(Screen::height()) - (w.y + w.height), w.width, w.height};
}
}  // namespace UiScreen

UiDrawList BuildUiDrawList() {
    UiDrawList out;
    UiService::Get().BuildDrawList(out);
    return out;
}

// Passing the same list each frame reuses its commands, unlike the overload that returns a new
// one.
void BuildUiDrawList(UiDrawList& out) { UiService::Get().BuildDrawList(out); }

// Raycast expects a bottom-left origin, so the point is flipped first.
GameObject* UiRaycast(Vector2 screenPosition) { return UiService::Get().Raycast(UiScreen::ToInput(screenPosition), nullptr); }

}  // namespace engine
