/*
 * Paints the inventory's artwork into RGBA byte buffers, four bytes a pixel, and hands them to the
 * sprite registry by name. Backgrounds start as a rounded square computed from a signed distance;
 * the action button's faces then get a symbol blended over that same buffer. Registration goes
 * through a name check first, so a repeated call paints only what is absent. Item icons come last
 * and depend on the catalogue loaded at that moment, so a later load needs another call.
 */
#include "content/items/InventorySprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/items/ItemContent.h"
#include "content/items/ItemIcons.h"
#include "engine/ui/Sprites.h"

using namespace engine;

namespace content {
namespace {

struct Rgb {
    float r, g, b;
};

// A rounded square of `size` pixels; with `ring` > 0 only a border that many pixels wide.
std::vector<uint8_t> RoundedSquare(int size, float radius, float ring, Rgb fill = {1, 1, 1}) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded square (negative inside).
            float px = std::fabs(x + 0.5f - half) - (half - radius);
            float py = std::fabs(y + 0.5f - half) - (half - radius);
            // Signed distance to the outline, in pixels. With size 64 and radius 9, the middle of
            // the left edge has px 8.5 and a negative py, giving 8.5 - 9 = -0.5 and so alpha 0.5;
            // the corner pixel gives about 12.0 - 9 = 3.0 and stays transparent.
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - radius;
            float alpha = std::clamp(-outside, 0.0f, 1.0f);
            // Fades out whatever lies deeper than the ring: at 3.5, distances -0.5, -1.5, -2.5 and
            // -3.5 give alpha 0.5, 1, 1 and 0.
            if (ring > 0) alpha *= std::clamp(outside + ring, 0.0f, 1.0f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(std::lround(255 * fill.r));
            p[1] = static_cast<uint8_t>(std::lround(255 * fill.g));
            p[2] = static_cast<uint8_t>(std::lround(255 * fill.b));
            p[3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    return rgba;
}

// Paints a shape over an icon: 0 disc, 1 diamond, 2 bar pair, 3 triangle, 4 arrow down, 5 box.
void Shape(std::vector<uint8_t>& rgba, int size, int shape, Rgb colour, float scale = 0.3f) {
    const float c = size / 2.0f, r = size * scale;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float inside = 0;
            switch (shape) {
                case 0: inside = r - std::hypot(dx, dy); break;
                case 1: inside = r - (std::fabs(dx) + std::fabs(dy)); break;
                // Taking the absolute value of dx twice folds both bars onto one, centred 0.45 r
                // from the middle.
                case 2: inside = std::min(r * 0.9f - std::fabs(dy), r * 0.22f - std::fabs(std::fabs(dx) - r * 0.45f)); break;
                // Y grows downward, so this triangle has its flat side on top and its tip at the
                // bottom. The 0.6 brings the slanted sides back to roughly one unit per pixel,
                // which keeps their soft edge about a pixel wide.
                case 3: inside = std::min(dy + r * 0.8f, r * 0.8f - dy - 1.6f * std::fabs(dx)) * 0.6f; break;
                // The outer max joins the shaft and the head, which meet at dy = 0.1 r.
                case 4: inside = std::max(std::min(r * 0.25f - std::fabs(dx), std::min(dy + r, r * 0.1f - dy)),
                                          std::min(dy - r * 0.1f, r - dy - 1.2f * std::fabs(dx)) * 0.6f);
                        break;
                default: inside = std::min(r - std::fabs(dx), r * 0.8f - std::fabs(dy)); break;
            }
            float a = std::clamp(inside, 0.0f, 1.0f);
            if (a <= 0) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            auto mix = [a](uint8_t& to, float v) { to = static_cast<uint8_t>(std::lround(to * (1 - a) + 255 * v * a)); };
            mix(p[0], colour.r);
            mix(p[1], colour.g);
            mix(p[2], colour.b);
            // Keeps the larger alpha, so a soft shape edge cannot punch a translucent rim into an
            // opaque background.
            p[3] = std::max(p[3], static_cast<uint8_t>(std::lround(255 * a)));
        }
}

// The painter runs before this returns, and only for a new name; its buffer must hold size * size
// * 4 bytes.
void RegisterOnce(const std::string& name, int size, const std::function<std::vector<uint8_t>()>& paint) {
    if (!Sprites::Has(name)) Sprites::Register(name, size, size, paint());
}

}  // namespace

void RegisterInventorySprites() {
    RegisterOnce("inv/slot", 64, [] { return RoundedSquare(64, 9, 0, {0.16f, 0.22f, 0.26f}); });
    // White sprites get their colour from the image that draws them, so one can serve several
    // tints.
    RegisterOnce("inv/frame", 64, [] { return RoundedSquare(64, 9, 3.5f); });
    RegisterOnce("inv/panel", 64, [] { return RoundedSquare(64, 14, 0); });
    RegisterOnce("inv/button", 64, [] { return RoundedSquare(64, 12, 0); });
    RegisterOnce("inv/empty", 16, [] { return std::vector<uint8_t>(16 * 16 * 4, 0); });
    RegisterOnce("inv/bar", 8, [] { return RoundedSquare(8, 3, 0); });
    // A radius of half the size turns the square into a disc.
    RegisterOnce("inv/action_idle", 128, [] {
        auto rgba = RoundedSquare(128, 64, 0, {0.18f, 0.26f, 0.30f});
        Shape(rgba, 128, 0, {0.45f, 0.55f, 0.60f}, 0.18f);
        return rgba;
    });
    RegisterOnce("inv/take", 128, [] {
        auto rgba = RoundedSquare(128, 64, 0, {0.92f, 0.72f, 0.30f});
        Shape(rgba, 128, 4, {1, 1, 1}, 0.32f);
        return rgba;
    });
    RegisterOnce("inv/use", 128, [] {
        auto rgba = RoundedSquare(128, 64, 0, {0.36f, 0.62f, 0.78f});
        Shape(rgba, 128, 5, {1, 1, 1}, 0.28f);
        return rgba;
    });
    for (const ItemDefinition& def : ItemDefinitions()) {
        if (def.itemPreview.empty()) continue;
        // Capturing def by reference works because the painter is not kept. Items sharing a
        // preview name share the first one's icon.
        RegisterOnce(def.itemPreview, kItemIconSize, [&def] { return PaintItemIcon(def, kItemIconSize); });
    }
}

}  // namespace content
