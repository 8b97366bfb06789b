/*
 * Answers questions about one frame from two sources: the interface's draw list, which Open
 * rebuilds, and rays cast into the world through the main camera. Open has to come first in a
 * frame, because the other lookups use the list and screen size it stores. Commands are handed out
 * as pointers into that list, so they must not be kept past the next Open. The list runs from
 * bottom to top, so the topmost-match lookups walk it backwards. The world searches all go through
 * At.
 */
#include "app/autoplay/Eyes.h"

#include <algorithm>
#include <cmath>

#include "app/ReadText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace app::autoplay {

namespace {
// The grid the eyes sweep when they look for something: fine enough to find a box a few
// metres away on a 1280 x 720 screen.
// Where the tutorial panel stands when it is shown: the top left corner, in pixels.
constexpr float kPanelRight = 470, kPanelBottom = 130;
}  // namespace

std::string Eyes::Readable(std::string_view text, bool foldCase) { return ReadText(text, foldCase); }

void Eyes::Open(int width, int height) {
    width_ = width;
    height_ = height;
    engine::BuildUiDrawList(list_);
}

std::vector<const engine::UiDrawCommand*> Eyes::Texts() const {
    std::vector<const engine::UiDrawCommand*> out;
    for (const auto& c : list_)
        if (c.kind == engine::UiDrawCommand::Kind::Text && c.color.a > 0.05f && !Readable(c.text, false).empty())
            out.push_back(&c);
    return out;
}

const engine::UiDrawCommand* Eyes::Text(std::string_view label, Match match) const {
    const std::string wanted = Readable(label, true);
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
        if (it->kind != engine::UiDrawCommand::Kind::Text || it->color.a <= 0.05f) continue;
        const glm::vec2 m = Middle(*it);
        if (m.x < 0 || m.y < 0 || m.x >= float(width_) || m.y >= float(height_)) continue;
        const std::string shown = Readable(it->text, true);
        if (match == Match::Whole ? shown == wanted : shown.find(wanted) != std::string::npos) return &*it;
    }
    return nullptr;
}

const engine::UiDrawCommand* Eyes::PanelLine() const {
    for (const engine::UiDrawCommand* c : Texts()) {
        // The panel's text is larger than the counts and labels that share the corner.
        if (c->fontSize < 17 || c->color.a < 0.9f || c->rect.width < 300 || c->rect.height < 60) continue;
        const glm::vec2 m = Middle(*c);
        if (m.x < kPanelRight && m.y >= 0 && m.y < kPanelBottom) return c;
    }
    return nullptr;
}

glm::vec2 Eyes::Middle(const engine::UiDrawCommand& cmd) const {
    const engine::UiRect& r = cmd.rect;
    const engine::UiRect& c = cmd.clip;
    // Cuts the text's rectangle to its clip before halving. A text from x 100 to 300 with a clip
    // ending at 180 gives (100 + 180) / 2 = 140; its plain centre, 200, lies in the hidden part.
    const float left = std::max(r.x, c.x), top = std::max(r.y, c.y);
    const float right = std::min(r.x + r.width, c.x + c.width), bottom = std::min(r.y + r.height, c.y + c.height);
    return {(left + right) / 2, (top + bottom) / 2};
}

bool Eyes::Shows(glm::vec2 point, std::string_view sprite) const {
    return std::any_of(list_.begin(), list_.end(), [&](const engine::UiDrawCommand& c) {
        return c.kind == engine::UiDrawCommand::Kind::Image && c.sprite == sprite && c.color.a > 0.05f &&
               c.rect.Contains(point) && c.clip.Contains(point);
    });
}

const engine::UiDrawCommand* Eyes::ImageAt(glm::vec2 point) const {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
        if (it->kind == engine::UiDrawCommand::Kind::Image && it->color.a > 0.05f && it->rect.Contains(point) &&
            it->clip.Contains(point))
            return &*it;
    return nullptr;
}

std::vector<glm::vec2> Eyes::HotbarSlots() const {
    auto digit = [](const std::string& text) { return text.size() == 1 && text[0] >= '1' && text[0] <= '9'; };
    std::vector<glm::vec2> out;
    const auto texts = Texts();
    for (const auto& c : list_) {
        if (c.kind != engine::UiDrawCommand::Kind::Image || c.sprite != "inv/slot") continue;
        // A slot counts as a hotbar button when a lone digit from 1 to 9 starts less than 10
        // pixels right of and below its top left corner.
        for (const auto* t : texts)
            if (digit(Readable(t->text, false)) && t->rect.y >= c.rect.y && t->rect.y - c.rect.y < 10 &&
                t->rect.x >= c.rect.x && t->rect.x - c.rect.x < 10) {
                out.push_back(c.rect.center());
                break;
            }
    }
    // TakeFromHotbar turns an index in this list into a key (index 0 is key 1), so the order has
    // to be the one on screen, not the one drawn.
    std::sort(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    return out;
}

std::vector<glm::vec2> Eyes::GridSlots() const {
    const std::vector<glm::vec2> hotbar = HotbarSlots();
    std::vector<glm::vec2> out;
    for (const auto& c : list_) {
        if (c.kind != engine::UiDrawCommand::Kind::Image || c.sprite != "inv/slot" || c.color.a < 0.05f) continue;
        const glm::vec2 m = c.rect.center();
        // Hotbar buttons use the same sprite and come back from HotbarSlots only as centres, so
        // they are told apart by position: within one pixel means the same slot.
        if (std::none_of(hotbar.begin(), hotbar.end(), [&](glm::vec2 h) { return glm::length(h - m) < 1; }))
            out.push_back(m);
    }
    return out;
}

std::optional<float> Eyes::Bar(std::string_view icon) const {
    for (const auto& c : list_) {
        if (c.kind != engine::UiDrawCommand::Kind::Image || c.sprite != icon || c.color.a < 0.05f) continue;
        const glm::vec2 m = c.rect.center();
        // The bar is the first image in the list that has a fill method and covers the icon's
        // centre. With no match at all the result is empty, and Survive takes a missing food or
        // water bar as full.
        for (const auto& ring : list_)
            if (ring.kind == engine::UiDrawCommand::Kind::Image && ring.fill != engine::UiFillMethod::None &&
                ring.rect.Contains(m))
                return ring.fillAmount;
    }
    return std::nullopt;
}

const engine::UiDrawCommand* Eyes::PictureBeside(const engine::UiDrawCommand& text) const {
    for (const auto& c : list_)
        if (c.kind == engine::UiDrawCommand::Kind::Image && !c.sprite.empty() && c.color.a > 0.05f &&
            std::abs(c.rect.y - text.rect.y) < 12 && c.rect.x < text.rect.x && text.rect.x - c.rect.x < 64)
            return &c;
    return nullptr;
}

Sight Eyes::At(glm::vec2 point) const {
    Sight sight;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return sight;
    // Screen points count y from the top, the camera's from the bottom: y 100 on a 720 pixel high
    // screen becomes 620.
    const engine::Ray ray = camera->ScreenPointToRay({point.x, float(height_) - point.y, 0});
    // Stored before the cast, so a ray that meets nothing still tells its direction; Gather
    // compares two such directions to work out a turn.
    sight.direction = ray.direction;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 200.0f)) return sight;
    sight.hit = true;
    sight.distance = hit.distance;
    if (engine::GameObject* seen = hit.gameObject())
        if (const auto* renderer = seen->GetComponent<engine::Renderer>())
            if (const auto material = renderer->sharedMaterial()) {
                const engine::Vector4 c = material->color();
                sight.color = {c.x, c.y, c.z, c.w};
            }
    // Climbs from the object hit to its root. Fish relies on the inner name coming first: it tests
    // that the names start with the panel's own.
    for (engine::GameObject* go = hit.gameObject(); go;) {
        sight.names += (sight.names.empty() ? "" : "/") + go->name();
        engine::Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return sight;
}

std::optional<glm::vec2> Eyes::Find(std::string_view part, float range) const { return Search(part, range, false); }

float Eyes::Heading(glm::vec3 d) { return std::atan2(d.x, d.z) * 57.29578f; }

// Differences of headings need this to turn the short way: from 170 to -170 is -340, which becomes
// 20.
float Eyes::Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

glm::vec2 Eyes::Centre(glm::vec2 point, std::string_view part) const {
    const std::string wanted = Readable(part, true);
    auto meets = [&](float x) {
        const Sight s = At({x, point.y});
        return s.hit && Readable(s.names, true).find(wanted) != std::string::npos;
    };
    // Walks outwards 3 pixels at a time and stops at the first ray that misses. From 640, with
    // hits as far as 631 and 655, the result is 643. With no hit on either side the point comes
    // back unchanged.
    constexpr float kStep = 3;
    float left = point.x, right = point.x;
    while (left - kStep >= 0 && meets(left - kStep)) left -= kStep;
    while (right + kStep < float(width_) && meets(right + kStep)) right += kStep;
    return {(left + right) / 2, point.y};
}

std::optional<glm::vec2> Eyes::Nearest(std::string_view part, float range) const { return Search(part, range, true); }

std::optional<glm::vec2> Eyes::FindSmall(std::string_view part, float range) const {
    return Search(part, range, false, kColumns * 3, kRows * 3);
}

std::optional<glm::vec2> Eyes::Search(std::string_view part, float range, bool nearest, int columns, int rows) const {
    const std::string wanted = Readable(part, true);
    std::optional<glm::vec2> best;
    float bestDistance = 1e9f;
    const glm::vec2 middle{float(width_) / 2, float(height_) / 2};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Each ray goes through the middle of its cell: at 1280 x 720 with 32 x 18 cells the
            // points are 40 pixels apart, the first at (20, 20). A smaller thing can slip between
            // them.
            const glm::vec2 p{(float(column) + 0.5f) * float(width_) / float(columns), (float(row) + 0.5f) * float(height_) / float(rows)};
            const Sight s = At(p);
            if (!s.hit || s.distance > range) continue;
            if (Readable(s.names, true).find(wanted) == std::string::npos) continue;
            // The score is metres from the camera or pixels from the screen's middle. The range
            // applies in both cases, and on a tie the earlier point stays.
            const float d = nearest ? s.distance : glm::length(p - middle);
            if (d < bestDistance) bestDistance = d, best = p;
        }
    return best;
}

}  // namespace app::autoplay
