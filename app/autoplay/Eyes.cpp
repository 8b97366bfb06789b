#include "app/autoplay/Eyes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace app::autoplay {

namespace {
// The grid the eyes sweep when they look for something: fine enough to find a box a few
// metres away on a 1280 x 720 screen.
constexpr int kColumns = 32, kRows = 18;
// Where the tutorial panel stands when it is shown: the top left corner, in pixels.
constexpr float kPanelRight = 470, kPanelBottom = 130;
}  // namespace

std::string Eyes::Readable(std::string_view text, bool foldCase) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += foldCase ? char(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return out;
}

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
    const float left = std::max(r.x, c.x), top = std::max(r.y, c.y);
    const float right = std::min(r.x + r.width, c.x + c.width), bottom = std::min(r.y + r.height, c.y + c.height);
    return {(left + right) / 2, (top + bottom) / 2};
}

const engine::UiDrawCommand* Eyes::ImageAt(glm::vec2 point) const {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
        if (it->kind == engine::UiDrawCommand::Kind::Image && it->color.a > 0.05f && it->rect.Contains(point) &&
            it->clip.Contains(point))
            return &*it;
    return nullptr;
}

Sight Eyes::At(glm::vec2 point) const {
    Sight sight;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return sight;
    const engine::Ray ray = camera->ScreenPointToRay({point.x, float(height_) - point.y, 0});
    sight.direction = ray.direction;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 200.0f)) return sight;
    sight.hit = true;
    sight.distance = hit.distance;
    for (engine::GameObject* go = hit.gameObject(); go;) {
        sight.names += (sight.names.empty() ? "" : "/") + go->name();
        engine::Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return sight;
}

std::optional<glm::vec2> Eyes::Find(std::string_view part, float range) const {
    const std::string wanted = Readable(part, true);
    std::optional<glm::vec2> best;
    float bestDistance = 1e9f;
    const glm::vec2 middle{float(width_) / 2, float(height_) / 2};
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const glm::vec2 p{(float(column) + 0.5f) * float(width_) / kColumns, (float(row) + 0.5f) * float(height_) / kRows};
            const Sight s = At(p);
            if (!s.hit || s.distance > range) continue;
            if (Readable(s.names, true).find(wanted) == std::string::npos) continue;
            const float d = glm::length(p - middle);
            if (d < bestDistance) bestDistance = d, best = p;
        }
    return best;
}

}  // namespace app::autoplay
