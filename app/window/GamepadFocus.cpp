/*
 * Finds and moves the control that a gamepad acts on. Move scans the scene's selectables, drops
 * those that fail Reachable and keeps the best scored one in focused_, which Rect and Adjust then
 * read. The focus is tested again on use, so a control hidden or covered since the last step
 * counts as no focus for Move and Rect. AddFocusFrame stands apart and turns a rectangle into four
 * draw commands.
 */
#include "app/window/GamepadFocus.h"

#include <cmath>
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace app {
namespace {

// Whether a click in the middle of the control would reach it: the topmost raycast target there
// is the control or one of its children.
bool Reachable(engine::Selectable* s, int width, int height, engine::UiRect& rect) {
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    auto* rt = s->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    rect = rt->screenRect();
    glm::vec2 c = rect.center();
    if (c.x < 0 || c.y < 0 || c.x >= float(width) || c.y >= float(height)) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    engine::PointerEventData data;
    // The rectangle counts y from the top, the raycast from the bottom: in a window 720 high, a
    // centre at y 100 is cast at 620.
    data.position = {c.x, float(height) - c.y};
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    if (hits.empty() || !hits.front().gameObject) return false;
    return hits.front().gameObject->transform()->IsChildOf(s->transform());
}

}  // namespace

std::optional<engine::UiRect> GamepadFocus::Move(FocusDirection direction, int width, int height) {
    engine::UiRect from{};
    bool hasFrom = Reachable(focused_.get(), width, height, from);
    // Without a usable focus the distances run from the top-left corner and the direction is
    // ignored.
    glm::vec2 origin = hasFrom ? from.center() : glm::vec2(0.0f);
    glm::vec2 dir = direction == FocusDirection::Up     ? glm::vec2(0, -1)
                    : direction == FocusDirection::Down ? glm::vec2(0, 1)
                    : direction == FocusDirection::Left ? glm::vec2(-1, 0)
                                                        : glm::vec2(1, 0);
    engine::Selectable* best = nullptr;
    engine::UiRect bestRect{};
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>()) {
        engine::UiRect r{};
        if (s == focused_.get() || !Reachable(s, width, height, r)) continue;
        glm::vec2 d = r.center() - origin;
        float score = std::fabs(d.x) + std::fabs(d.y);
        if (hasFrom) {
            // Controls behind, level or within a pixel ahead are out. Pressing Down at (100, 100),
            // a control at (100, 160) scores 60 and one at (130, 140) scores 40 + 2 * 30 = 100, so
            // the farther but straight one wins.
            float along = glm::dot(d, dir);
            if (along <= 1.0f) continue;
            // Straight ahead is cheaper than off to the side.
            score = along + 2.0f * std::fabs(glm::dot(d, glm::vec2(dir.y, dir.x)));
        }
        if (score < bestScore) {
            bestScore = score;
            best = s;
            bestRect = r;
        }
    }
    // Nothing lies that way: the focus stays where it is.
    if (!best) return hasFrom ? std::optional<engine::UiRect>(from) : std::nullopt;
    focused_ = best;
    return bestRect;
}

std::optional<engine::UiRect> GamepadFocus::Rect(int width, int height) const {
    engine::UiRect r{};
    if (!Reachable(focused_.get(), width, height, r)) return std::nullopt;
    return r;
}

bool GamepadFocus::Adjust(float share) {
    auto* slider = dynamic_cast<engine::Slider*>(focused_.get());
    if (!slider) return false;
    slider->set_value(slider->value() + share * (slider->maxValue - slider->minValue));
    return true;
}

void AddFocusFrame(engine::UiDrawList& list, const engine::UiRect& r) {
    constexpr float kLine = 3.0f;
    const glm::vec4 colour{1.0f, 0.85f, 0.3f, 1.0f};
    // The bars lie outside the rectangle, and the top and bottom ones cover the corners: around
    // 100 by 40 they are 106 wide, the side ones 40 high.
    const engine::UiRect edges[] = {
        {r.x - kLine, r.y - kLine, r.width + 2 * kLine, kLine},
        {r.x - kLine, r.y + r.height, r.width + 2 * kLine, kLine},
        {r.x - kLine, r.y, kLine, r.height},
        {r.x + r.width, r.y, kLine, r.height},
    };
    for (const auto& e : edges) {
        engine::UiDrawCommand c;
        c.rect = e;
        c.color = colour;
        list.push_back(c);
    }
}

}  // namespace app
