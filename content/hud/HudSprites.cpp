#include "content/hud/HudSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/ui/Sprites.h"

namespace content {
namespace {

// A shape as a test of a point in the icon's own square: x right and y up, both from -1 to 1.
using Shape = std::function<bool(float x, float y)>;

struct Colour {
    float r, g, b, a;
};

// Paints shapes one over another, each with 4 x 4 samples per pixel so that edges come out
// smooth at the small sizes the HUD draws them.
class Painter {
public:
    explicit Painter(int size) : size_(size), pixels_(size_t(size) * size) {}

    void Fill(const Shape& inside, Colour colour) {
        constexpr int kSamples = 4;
        for (int py = 0; py < size_; ++py) {
            for (int px = 0; px < size_; ++px) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        float x = (px + (sx + 0.5f) / kSamples) / size_ * 2.0f - 1.0f;
                        float y = 1.0f - (py + (sy + 0.5f) / kSamples) / size_ * 2.0f;
                        hits += inside(x, y) ? 1 : 0;
                    }
                }
                if (hits > 0)
                    Over(pixels_[size_t(py) * size_ + px], colour, colour.a * hits / float(kSamples * kSamples));
            }
        }
    }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const Colour& c = pixels_[i];
            out[i * 4 + 0] = Byte(c.r);
            out[i * 4 + 1] = Byte(c.g);
            out[i * 4 + 2] = Byte(c.b);
            out[i * 4 + 3] = Byte(c.a);
        }
        return out;
    }

private:
    static uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

    static void Over(Colour& dst, Colour src, float alpha) {
        float outA = alpha + dst.a * (1.0f - alpha);
        if (outA <= 0.0f)
            return;
        auto mix = [&](float s, float d) { return (s * alpha + d * dst.a * (1.0f - alpha)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    int size_;
    std::vector<Colour> pixels_;   // straight (not premultiplied) colour, transparent at first
};

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// An ellipse turned by `degrees` anticlockwise.
Shape Ellipse(float cx, float cy, float rx, float ry, float degrees) {
    float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
    };
}

Shape Ring(float cx, float cy, float outer, float inner) {
    return [=](float x, float y) {
        float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

// A thick line from (ax, ay) to (bx, by) with round ends.
Shape Stick(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        float vx = bx - ax, vy = by - ay;
        float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
        float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(x, y); });
    };
}

// The classic heart curve (x² + y² - 1)³ - x²y³ <= 0, which spans about -1.14..1.14 across and
// -1..1.25 up, scaled by `scale` and lowered so that it sits in the middle of the square.
Shape Heart(float scale) {
    return [=](float x, float y) {
        float hx = x / scale, hy = (y + 0.12f * scale) / scale;
        float a = hx * hx + hy * hy - 1.0f;
        return a * a * a - hx * hx * hy * hy * hy <= 0.0f;
    };
}

// A drop pointing up: a round bottom joined to its tip by the two lines that touch the circle.
Shape Drop(float scale) {
    const float cx = 0.0f, cy = -0.28f * scale, r = 0.58f * scale, tipY = 0.9f * scale;
    const float d = tipY - cy;
    const float cosA = r / d, sinA = std::sqrt(1.0f - cosA * cosA);
    // The touching points, seen from the circle's centre, lie at the angle whose cosine is r / d
    // away from the direction of the tip.
    const float px = r * sinA, py = cy + r * cosA;
    return [=](float x, float y) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
            return true;
        if (y < py || y > tipY)
            return false;
        float halfWidth = px * (tipY - y) / (tipY - py);
        return std::abs(x) <= halfWidth;
    };
}

constexpr Colour kShade{0.08f, 0.06f, 0.06f, 0.85f};   // the dark edge that keeps icons readable on the sea
constexpr Colour kShine{1.0f, 1.0f, 1.0f, 0.55f};

// A disc with a soft edge, or a ring when innerFraction > 0, in white so images can tint it.
std::vector<uint8_t> Round(int size, float innerFraction) {
    Painter p(size);
    if (innerFraction > 0)
        p.Fill(Ring(0, 0, 1.0f, innerFraction), {1, 1, 1, 1});
    else
        p.Fill(Circle(0, 0, 1.0f), {1, 1, 1, 1});
    return p.Bytes();
}

void RegisterOnce(const char* name, int size, const std::function<std::vector<uint8_t>()>& paint) {
    if (!engine::Sprites::Has(name))
        engine::Sprites::Register(name, size, size, paint());
}

}  // namespace

std::vector<uint8_t> PaintHeartIcon() {
    Painter p(kHudIconSize);
    p.Fill(Heart(0.8f), kShade);
    p.Fill(Heart(0.7f), {0.88f, 0.16f, 0.2f, 1});
    p.Fill(Ellipse(-0.34f, 0.36f, 0.17f, 0.1f, 35), kShine);
    return p.Bytes();
}

std::vector<uint8_t> PaintDrumstickIcon() {
    Painter p(kHudIconSize);
    // The bone pokes out at the lower right; the meat is a fat oval leaning the same way.
    const float boneR = 0.1f, knobR = 0.14f;
    auto bone = [&](float grow) {
        return Union({Stick(-0.05f, 0.05f, 0.58f, -0.58f, boneR + grow), Circle(0.72f, -0.5f, knobR + grow),
                      Circle(0.5f, -0.72f, knobR + grow)});
    };
    auto meat = [&](float grow) { return Ellipse(-0.22f, 0.22f, 0.66f + grow, 0.46f + grow, -45); };
    p.Fill(bone(0.07f), kShade);
    p.Fill(bone(0), {0.96f, 0.93f, 0.84f, 1});
    p.Fill(meat(0.07f), kShade);
    p.Fill(meat(0), {0.72f, 0.38f, 0.16f, 1});
    p.Fill(Ellipse(-0.1f, 0.1f, 0.5f, 0.3f, -45), {0.83f, 0.5f, 0.22f, 1});
    p.Fill(Ellipse(-0.42f, 0.4f, 0.2f, 0.09f, -45), kShine);
    return p.Bytes();
}

std::vector<uint8_t> PaintDropIcon() {
    Painter p(kHudIconSize);
    p.Fill(Drop(1.0f), kShade);
    p.Fill(Drop(0.88f), {0.2f, 0.58f, 0.96f, 1});
    p.Fill(Ellipse(-0.2f, -0.22f, 0.1f, 0.2f, -20), kShine);
    return p.Bytes();
}

std::vector<uint8_t> PaintCoinIcon() {
    Painter p(kHudIconSize);
    p.Fill(Circle(0, 0, 0.92f), kShade);
    p.Fill(Circle(0, 0, 0.82f), {0.98f, 0.78f, 0.2f, 1});
    p.Fill(Ring(0, 0, 0.64f, 0.54f), {0.8f, 0.55f, 0.1f, 1});
    // A stamped bar in the middle, as on a coin's face.
    p.Fill(Stick(0, 0.28f, 0, -0.28f, 0.1f), {0.8f, 0.55f, 0.1f, 1});
    p.Fill(Ellipse(-0.36f, 0.4f, 0.18f, 0.08f, 40), kShine);
    return p.Bytes();
}

void RegisterHudSprites() {
    RegisterOnce(kHudDiscSprite, 128, [] { return Round(128, 0); });
    RegisterOnce(kHudRingSprite, 128, [] { return Round(128, 0.76f); });
    RegisterOnce(kHudHeartSprite, kHudIconSize, PaintHeartIcon);
    RegisterOnce(kHudFoodSprite, kHudIconSize, PaintDrumstickIcon);
    RegisterOnce(kHudWaterSprite, kHudIconSize, PaintDropIcon);
    RegisterOnce(kHudCoinSprite, kHudIconSize, PaintCoinIcon);
}

}  // namespace content
