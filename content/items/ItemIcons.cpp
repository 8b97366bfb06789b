/*
 * Paints item icons as RGBA bytes: PaintItemIcon lays a two-tone category tile, looks the item's
 * itemPreview up in a table of drawing functions and runs the match on a Painter. A drawing is a
 * list of shape calls, each blended over the pixels already there, so the order of calls is the
 * depth order and later shapes cover earlier ones. The shapes go through Fill, which turns a
 * distance function into edge coverage and hands covered pixels to Blend. Take empties the
 * Painter, so it has to come last. Plank, Fish, Steam and the like are parts that several table
 * entries combine.
 */
#include "content/items/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace content {

namespace {

// Channels run from 0 to 1, and alpha is kept apart rather than multiplied into r, g and b.
// Leaving out the fourth value gives an opaque colour: {0.30f, 0.30f, 0.27f} has a = 1.
struct Colour {
    float r, g, b, a = 1.0f;
};

// Palette.
const Colour kWood{0.66f, 0.45f, 0.24f}, kDarkWood{0.45f, 0.29f, 0.14f}, kPale{0.86f, 0.72f, 0.50f};
const Colour kMetal{0.70f, 0.73f, 0.76f}, kDarkMetal{0.42f, 0.45f, 0.49f}, kRust{0.62f, 0.36f, 0.20f};
const Colour kWater{0.30f, 0.62f, 0.95f}, kPlastic{0.28f, 0.78f, 0.86f}, kLeaf{0.32f, 0.70f, 0.28f};
const Colour kDarkLeaf{0.18f, 0.48f, 0.18f}, kFish{0.70f, 0.76f, 0.82f}, kRawFish{0.93f, 0.62f, 0.60f};
const Colour kCooked{0.76f, 0.46f, 0.20f}, kFire{1.0f, 0.55f, 0.12f}, kFlame{1.0f, 0.86f, 0.30f};
const Colour kStone{0.60f, 0.60f, 0.62f}, kMud{0.42f, 0.30f, 0.20f}, kSand{0.92f, 0.82f, 0.56f};
const Colour kWhite{0.96f, 0.96f, 0.94f}, kCloth{0.90f, 0.86f, 0.76f}, kRope{0.80f, 0.66f, 0.40f};
const Colour kRed{0.80f, 0.22f, 0.20f}, kBrick{0.72f, 0.33f, 0.22f}, kPurple{0.55f, 0.16f, 0.38f};
const Colour kPotato{0.82f, 0.66f, 0.38f}, kGlass{0.72f, 0.90f, 0.96f, 0.85f}, kPaper{0.25f, 0.45f, 0.78f};
// kSteam lets 30% of what lies under it show, and kGlass 15%, so both take on some of the tile's
// colour.
const Colour kDark{0.12f, 0.12f, 0.14f}, kSteam{1.0f, 1.0f, 1.0f, 0.7f};

// Paints shapes given in tile units (0 to 1, x right, y down) onto RGBA pixels, edges smoothed
// over one pixel. Each shape is a signed distance: below zero inside.
class Painter {
public:
    // All bytes start at 0, so a pixel that no shape reaches stays fully transparent. The sides
    // are widened before they are multiplied, so the product is not formed in int; size 64 gives
    // 64 * 64 * 4 = 16384 bytes.
    explicit Painter(int size) : size_(size), rgba_(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0) {}

    // Moves the pixels out instead of copying them. The buffer is empty afterwards, so no shape
    // may be painted after this call.
    std::vector<uint8_t> Take() { return std::move(rgba_); }

    // Samples the distance function once per pixel of the whole image, however small the shape is:
    // 4096 calls per shape at size 64. A distance function must return tile units, since the
    // scaling to pixels happens here.
    void Fill(const std::function<float(float, float)>& distance, Colour c) {
        const float unit = static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // The added half samples the middle of the pixel: at size 64, column 0 is read at
                // 0.5 / 64 = 0.0078.
                const float u = (static_cast<float>(x) + 0.5f) / unit, v = (static_cast<float>(y) + 0.5f) / unit;
                // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel
                // outside. A centre a quarter pixel inside gets 0.5 + 0.25 = 0.75, and a colour
                // with alpha 0.5 brings that to 0.375.
                const float a = std::clamp(0.5f - distance(u, v) * unit, 0.0f, 1.0f) * c.a;
                if (a > 0.0f) Blend(x, y, c, a);
            }
    }

    void Disc(float cx, float cy, float r, Colour c) {
        Fill([=](float u, float v) { return std::hypot(u - cx, v - cy) - r; }, c);
    }
    // A positive turn is clockwise on screen, because y grows downwards; the palm leaf's -0.7
    // therefore lifts its right end.
    void Ellipse(float cx, float cy, float rx, float ry, Colour c, float turn = 0.0f) {
        const float cs = std::cos(turn), sn = std::sin(turn);
        Fill([=](float u, float v) {
            const float dx = u - cx, dy = v - cy;
            // Turns the point back by `turn` rather than turning the shape, so the formula below
            // can treat the axes as upright.
            const float px = dx * cs + dy * sn, py = -dx * sn + dy * cs;
            // An approximate distance, exact along the shorter axis only. Towards the ends of the
            // longer axis it grows too slowly and the edge gets softer: with radii 0.36 and 0.14
            // it grows at 0.14 / 0.36 = 0.39 of the true rate there, so the fade takes about 2.6
            // pixels.
            return (std::hypot(px / rx, py / ry) - 1.0f) * std::min(rx, ry);
        }, c);
    }
    // r is the middle of the band, which reaches width / 2 to both sides: r 0.28 with width 0.07
    // covers radii 0.245 to 0.315.
    void Ring(float cx, float cy, float r, float width, Colour c) {
        Fill([=](float u, float v) { return std::fabs(std::hypot(u - cx, v - cy) - r) - width / 2; }, c);
    }
    // A ring from angle a0 to a1 (radians, 0 to the right, growing clockwise on screen).
    void Arc(float cx, float cy, float r, float width, float a0, float a1, Colour c) {
        Fill([=](float u, float v) {
            // atan2 answers between -pi and pi, and the loop below only raises the angle, so a0
            // must not lie below -pi. For an arc from 1.6 to 4.6, a point at -2.0 becomes 4.28 and
            // counts as inside the sweep.
            float a = std::atan2(v - cy, u - cx);
            while (a < a0) a += 6.2831853f;
            // Past the sweep, the nearest part of the arc is one of its two end points. Measuring
            // to them gives the stroke round caps that reach width / 2 beyond a0 and a1.
            if (a > a1) {
                const float e0 = std::hypot(u - (cx + r * std::cos(a0)), v - (cy + r * std::sin(a0)));
                const float e1 = std::hypot(u - (cx + r * std::cos(a1)), v - (cy + r * std::sin(a1)));
                return std::min(e0, e1) - width / 2;
            }
            return std::fabs(std::hypot(u - cx, v - cy) - r) - width / 2;
        }, c);
    }
    // A box of half sizes hw, hh turned by `turn` radians, corners rounded by `round`.
    void Box(float cx, float cy, float hw, float hh, Colour c, float turn = 0.0f, float round = 0.0f) {
        const float cs = std::cos(turn), sn = std::sin(turn);
        Fill([=](float u, float v) {
            const float dx = u - cx, dy = v - cy;
            // Folding with fabs lets one corner stand for all four. The box is first shrunk by
            // `round` and grown back below, so hw and hh are the full half sizes, rounding
            // included, and `round` should not exceed the smaller of them.
            const float px = std::fabs(dx * cs + dy * sn) - (hw - round), py = std::fabs(-dx * sn + dy * cs) - (hh - round);
            // The first term is the distance outside the shrunk box and is 0 inside it; the second
            // is negative inside and 0 outside. Taking off `round` pushes the outline out evenly,
            // which is what curves the corners.
            return std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - round;
        }, c);
    }
    // A stroke with round ends.
    void Line(float x1, float y1, float x2, float y2, float width, Colour c) {
        Fill([=](float u, float v) {
            const float ax = u - x1, ay = v - y1, bx = x2 - x1, by = y2 - y1;
            // t is the place of the nearest point along the stroke, from 0 at the first end to 1
            // at the second. Clamping it is what makes the ends round, and the 1e-9 floor keeps a
            // stroke of no length from dividing by zero, so it comes out as a dot.
            const float t = std::clamp((ax * bx + ay * by) / std::max(bx * bx + by * by, 1e-9f), 0.0f, 1.0f);
            return std::hypot(ax - bx * t, ay - by * t) - width / 2;
        }, c);
    }
    // Takes the largest of the three signed edge distances, which is below zero only when the
    // point is on the inner side of every edge. The corners must differ from each other, because
    // an edge of zero length would divide by zero.
    void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, Colour c) {
        Fill([=](float u, float v) {
            auto edge = [&](float ax, float ay, float bx, float by) {
                const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
                return ((u - ax) * ey - (v - ay) * ex) / len;
            };
            const float area = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
            // The sign of the area tells which way round the corners were given. Flipping the
            // edges by it lets callers list corners in either order: (0,0), (1,0), (0,1) has area
            // 1 and s = 1, and swapping the last two gives s = -1.
            const float s = area > 0 ? 1.0f : -1.0f;
            return std::max({s * edge(x1, y1, x2, y2), s * edge(x2, y2, x3, y3), s * edge(x3, y3, x1, y1)});
        }, c);
    }

private:
    // Lays the colour over the pixel with the usual "over" rule. Painting white at a = 0.5 on
    // opaque black gives out = 0.5 + 1 * 0.5 = 1 and a channel of 0.5, stored as 128. On an empty
    // pixel `under` is 0, so the colour is kept as it is and only alpha carries the coverage.
    void Blend(int x, int y, Colour c, float a) {
        uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4];
        const float under = p[3] / 255.0f;
        const float out = a + under * (1 - a);
        auto mix = [&](uint8_t& to, float value) {
            // Dividing by `out` takes the alpha back out of the colour, since the buffer stores
            // them separately; the floor guards the division when `out` is close to 0.
            const float mixed = (value * a + (to / 255.0f) * under * (1 - a)) / std::max(out, 1e-6f);
            to = static_cast<uint8_t>(std::lround(255 * std::clamp(mixed, 0.0f, 1.0f)));
        };
        mix(p[0], c.r);
        mix(p[1], c.g);
        mix(p[2], c.b);
        p[3] = static_cast<uint8_t>(std::lround(255 * out));
    }

    int size_;
    std::vector<uint8_t> rgba_;
};

// The names are compared exactly, and a category not listed here gets the grey-brown tile instead
// of an error. Keep the channels at 0.8 or below, as PaintItemIcon multiplies them by 1.25 for the
// inner tile.
Colour Tile(const std::string& category) {
    if (category == "Equipment") return {0.22f, 0.30f, 0.40f};
    if (category == "Consumable") return {0.22f, 0.36f, 0.24f};
    if (category == "BuildingBlock") return {0.36f, 0.27f, 0.18f};
    return {0.30f, 0.30f, 0.27f};
}

// Shared pictures.
void Plank(Painter& p, float cy, Colour c = kWood) {
    // The board covers cy - 0.08 to cy + 0.08, and its grain moves with it, so stacked planks need
    // centres at least 0.16 apart to stay separate.
    p.Box(0.5f, cy, 0.36f, 0.08f, c, 0, 0.02f);
    p.Line(0.2f, cy - 0.02f, 0.6f, cy - 0.02f, 0.012f, kDarkWood);
    p.Line(0.4f, cy + 0.03f, 0.78f, cy + 0.03f, 0.012f, kDarkWood);
}
// The fish has a fixed place around y = 0.5, so a picture that uses it must arrange its other
// shapes to suit. The tail's tip at x = 0.66 lies under the body, which reaches 0.71, so no gap
// shows between them.
void Fish(Painter& p, Colour body, bool cooked) {
    p.Triangle(0.66f, 0.5f, 0.86f, 0.34f, 0.86f, 0.66f, body);
    p.Ellipse(0.44f, 0.5f, 0.27f, 0.15f, body);
    p.Disc(0.27f, 0.46f, 0.03f, cooked ? kDarkWood : kDark);
    if (cooked) {
        for (float x : {0.38f, 0.48f, 0.58f}) p.Line(x, 0.4f, x - 0.04f, 0.6f, 0.025f, kDarkWood);
    } else {
        // Angles 1.0 to 2.1 lie around straight down (1.57), so this is a shallow curve on the
        // lower body, near y = 0.6.
        p.Arc(0.44f, 0.5f, 0.1f, 0.02f, 1.0f, 2.1f, {1, 1, 1, 0.5f});
    }
}
// Both wisps are left halves of a circle, from the bottom (about 1.57) round to the top (about
// 4.71). They fill y from about 0.1 to 0.26, and callers draw them last so the translucent white
// lies over the picture.
void Steam(Painter& p) {
    p.Arc(0.4f, 0.2f, 0.06f, 0.025f, 1.6f, 4.6f, kSteam);
    p.Arc(0.58f, 0.16f, 0.06f, 0.025f, 1.6f, 4.6f, kSteam);
}
// Lays the sheet and its fold lines, so it must be called before the drawing that goes on it.
// Where two half-transparent lines cross, white is blended twice and covers 1 - 0.5 * 0.5 = 0.75.
void Paper(Painter& p) {
    p.Box(0.5f, 0.5f, 0.32f, 0.36f, kPaper, 0.0f, 0.03f);
    for (float y : {0.28f, 0.72f}) p.Line(0.24f, y, 0.76f, y, 0.012f, {1, 1, 1, 0.5f});
    for (float x : {0.28f, 0.72f}) p.Line(x, 0.2f, x, 0.8f, 0.012f, {1, 1, 1, 0.5f});
}
// cy is the base of the flame and s its scale; the tip stands at cy - 0.34 * s, so cy 0.6 with s
// 1.2 reaches up to 0.192. The yellow core goes on after the orange, and its 0.02 drop does not
// scale with s.
void Flame(Painter& p, float cx, float cy, float s) {
    p.Triangle(cx - 0.13f * s, cy, cx + 0.13f * s, cy, cx, cy - 0.34f * s, kFire);
    p.Disc(cx, cy, 0.13f * s, kFire);
    p.Triangle(cx - 0.07f * s, cy + 0.02f, cx + 0.07f * s, cy + 0.02f, cx, cy - 0.2f * s, kFlame);
    p.Disc(cx, cy + 0.02f, 0.07f * s, kFlame);
}
// x is the mast. The cloth hangs to its right as far as x + 0.32 and ends 0.06 above the foot, so
// x has to leave that much room on the tile.
void Sail(Painter& p, float x, float top, float bottom) {
    p.Line(x, top, x, bottom, 0.04f, kDarkWood);
    p.Triangle(x + 0.03f, top + 0.02f, x + 0.03f, bottom - 0.06f, x + 0.32f, bottom - 0.06f, kCloth);
}
// A trapezoid made of two triangles that share the diagonal from the upper left to the lower right
// corner. The cup and the ingot are built the same way.
void Hull(Painter& p, float cy) {
    p.Triangle(0.14f, cy, 0.86f, cy, 0.72f, cy + 0.16f, kWood);
    p.Triangle(0.14f, cy, 0.72f, cy + 0.16f, 0.28f, cy + 0.16f, kWood);
    p.Line(0.16f, cy + 0.02f, 0.84f, cy + 0.02f, 0.03f, kDarkWood);
}

using Picture = std::function<void(Painter&)>;

// The table is built once, on the first call, and shared from then on. Keys must match itemPreview
// exactly, and if a key is listed twice the map keeps the first entry and drops the later one.
const std::map<std::string, Picture>& Pictures() {
    static const std::map<std::string, Picture> pictures = {
        {"item_plank", [](Painter& p) { Plank(p, 0.5f); }},
        {"item_plastic", [](Painter& p) {
             // A crumpled sheet of blue plastic with its creases.
             p.Box(0.5f, 0.52f, 0.3f, 0.24f, kPlastic, 0.25f, 0.06f);
             p.Triangle(0.62f, 0.22f, 0.86f, 0.4f, 0.7f, 0.5f, {0.2f, 0.62f, 0.72f});
             p.Line(0.3f, 0.4f, 0.62f, 0.7f, 0.02f, {1, 1, 1, 0.6f});
             p.Line(0.44f, 0.3f, 0.38f, 0.72f, 0.02f, {0.2f, 0.62f, 0.72f});
         }},
        {"item_palm_leaf", [](Painter& p) {
             p.Ellipse(0.5f, 0.5f, 0.36f, 0.14f, kLeaf, -0.7f);
             p.Line(0.24f, 0.76f, 0.76f, 0.24f, 0.025f, kDarkLeaf);
             // t walks along the midrib, and each vein runs 0.1 right and 0.1 down from it: t =
             // 0.5 starts at (0.5, 0.5) and ends at (0.6, 0.6).
             for (float t : {0.35f, 0.5f, 0.65f}) p.Line(0.24f + 0.52f * t, 0.76f - 0.52f * t, 0.24f + 0.52f * t + 0.1f, 0.76f - 0.52f * t + 0.1f, 0.015f, kDarkLeaf);
         }},
        {"item_rope", [](Painter& p) {
             p.Ring(0.5f, 0.5f, 0.28f, 0.07f, kRope);
             p.Ring(0.5f, 0.5f, 0.16f, 0.07f, kRope);
             p.Ring(0.5f, 0.5f, 0.22f, 0.015f, kDarkWood);
             p.Line(0.72f, 0.66f, 0.86f, 0.86f, 0.06f, kRope);
         }},
        {"item_scrap", [](Painter& p) {
             p.Triangle(0.18f, 0.62f, 0.5f, 0.24f, 0.7f, 0.7f, kDarkMetal);
             p.Box(0.6f, 0.56f, 0.18f, 0.1f, kRust, 0.5f);
             p.Disc(0.42f, 0.52f, 0.03f, kDark);
             p.Line(0.26f, 0.7f, 0.8f, 0.74f, 0.03f, kMetal);
         }},
        {"item_stone", [](Painter& p) {
             p.Ellipse(0.5f, 0.56f, 0.3f, 0.22f, kStone);
             p.Ellipse(0.42f, 0.48f, 0.12f, 0.06f, {1, 1, 1, 0.3f});
         }},
        {"item_nail", [](Painter& p) {
             p.Line(0.3f, 0.3f, 0.68f, 0.68f, 0.05f, kMetal);
             p.Triangle(0.64f, 0.72f, 0.72f, 0.64f, 0.8f, 0.8f, kMetal);
             // The head runs at a right angle to the shaft and goes on after it, covering the
             // shaft's blunt end.
             p.Line(0.2f, 0.36f, 0.36f, 0.2f, 0.07f, kDarkMetal);
         }},
        {"item_cloth", [](Painter& p) {
             p.Box(0.5f, 0.5f, 0.3f, 0.26f, kCloth, 0.15f, 0.04f);
             p.Triangle(0.7f, 0.72f, 0.84f, 0.78f, 0.76f, 0.6f, kCloth);
             p.Line(0.26f, 0.42f, 0.72f, 0.5f, 0.015f, {0.7f, 0.64f, 0.52f});
         }},
        {"item_raw_fish", [](Painter& p) { Fish(p, kRawFish, false); }},
        {"item_mud", [](Painter& p) {
             p.Ellipse(0.5f, 0.62f, 0.34f, 0.16f, kMud);
             p.Disc(0.4f, 0.5f, 0.12f, kMud);
             p.Disc(0.6f, 0.52f, 0.1f, kMud);
             p.Disc(0.44f, 0.46f, 0.03f, {1, 1, 1, 0.25f});
         }},
        {"item_cooked_potato", [](Painter& p) {
             p.Ellipse(0.5f, 0.58f, 0.28f, 0.18f, kCooked);
             p.Line(0.36f, 0.56f, 0.64f, 0.6f, 0.03f, kDarkWood);
             Steam(p);
         }},
        {"item_cooked_fish", [](Painter& p) {
             Fish(p, kCooked, true);
             Steam(p);
         }},
        {"item_fireplace", [](Painter& p) {
             p.Line(0.2f, 0.78f, 0.8f, 0.66f, 0.08f, kDarkWood);
             p.Line(0.2f, 0.66f, 0.8f, 0.78f, 0.08f, kWood);
             Flame(p, 0.5f, 0.6f, 1.2f);
         }},
        {"item_rain_catcher", [](Painter& p) {
             p.Triangle(0.16f, 0.3f, 0.84f, 0.3f, 0.5f, 0.58f, kCloth);
             p.Line(0.5f, 0.58f, 0.5f, 0.7f, 0.04f, kDarkWood);
             p.Box(0.5f, 0.78f, 0.16f, 0.08f, kWood, 0, 0.02f);
             for (float x : {0.3f, 0.5f, 0.7f}) p.Ellipse(x, 0.16f, 0.025f, 0.05f, kWater);
         }},
        {"item_cup_of_water", [](Painter& p) {
             p.Triangle(0.28f, 0.26f, 0.72f, 0.26f, 0.62f, 0.8f, kWhite);
             p.Triangle(0.28f, 0.26f, 0.62f, 0.8f, 0.38f, 0.8f, kWhite);
             // The water repeats the cup's shape a little smaller, from y = 0.4 down, so a white
             // wall stays visible around it and above it.
             p.Triangle(0.31f, 0.4f, 0.69f, 0.4f, 0.6f, 0.76f, kWater);
             p.Triangle(0.31f, 0.4f, 0.6f, 0.76f, 0.4f, 0.76f, kWater);
             p.Ellipse(0.5f, 0.16f, 0.03f, 0.06f, kWater);
         }},
        {"item_coconut", [](Painter& p) {
             p.Disc(0.5f, 0.54f, 0.28f, kDarkWood);
             for (float x : {0.42f, 0.58f}) p.Disc(x, 0.44f, 0.035f, kDark);
             p.Disc(0.5f, 0.58f, 0.035f, kDark);
             p.Ellipse(0.62f, 0.24f, 0.14f, 0.05f, kLeaf, -0.5f);
         }},
        {"item_potato", [](Painter& p) {
             p.Ellipse(0.5f, 0.55f, 0.3f, 0.2f, kPotato, 0.3f);
             // Only the first entry spells out std::pair; it fixes the element type that the bare
             // braces after it are converted to, so it has to stay.
             for (auto [x, y] : {std::pair{0.4f, 0.5f}, {0.58f, 0.62f}, {0.6f, 0.46f}}) p.Disc(x, y, 0.022f, kDarkWood);
         }},
        {"item_beet", [](Painter& p) {
             p.Ellipse(0.4f, 0.18f, 0.05f, 0.14f, kLeaf, -0.3f);
             p.Ellipse(0.6f, 0.18f, 0.05f, 0.14f, kLeaf, 0.3f);
             p.Disc(0.5f, 0.56f, 0.24f, kPurple);
             p.Triangle(0.44f, 0.76f, 0.56f, 0.76f, 0.5f, 0.92f, kPurple);
         }},
        {"item_seaweed", [](Painter& p) {
             // Each strand is two opposite half circles: the upper one bulges right to x + 0.06
             // and the lower one left to x - 0.06, which gives the wave. The upper sweep starts at
             // a negative angle because it crosses 0, the direction pointing right.
             for (float x : {0.32f, 0.5f, 0.68f}) {
                 p.Arc(x - 0.04f, 0.36f, 0.1f, 0.05f, -1.6f, 1.6f, kDarkLeaf);
                 p.Arc(x + 0.04f, 0.64f, 0.1f, 0.05f, 1.6f, 4.7f, kDarkLeaf);
             }
         }},
        {"item_sand", [](Painter& p) {
             p.Triangle(0.14f, 0.76f, 0.86f, 0.76f, 0.5f, 0.36f, kSand);
             for (auto [x, y] : {std::pair{0.4f, 0.6f}, {0.56f, 0.52f}, {0.62f, 0.68f}, {0.46f, 0.7f}}) p.Disc(x, y, 0.015f, kPotato);
         }},
        {"item_metal_ingot", [](Painter& p) {
             p.Triangle(0.16f, 0.7f, 0.84f, 0.7f, 0.72f, 0.4f, kMetal);
             p.Triangle(0.16f, 0.7f, 0.72f, 0.4f, 0.28f, 0.4f, kMetal);
             p.Line(0.3f, 0.44f, 0.7f, 0.44f, 0.02f, kWhite);
         }},
        {"item_foundation", [](Painter& p) {
             p.Box(0.5f, 0.62f, 0.34f, 0.12f, kPlastic, 0, 0.06f);
             // The deck plank covers y 0.34 to 0.50, so its lower edge just meets the top of the
             // float drawn before it.
             Plank(p, 0.42f);
             p.Ellipse(0.5f, 0.82f, 0.36f, 0.04f, kWater);
         }},
        {"item_bolt", [](Painter& p) {
             p.Line(0.5f, 0.36f, 0.5f, 0.82f, 0.1f, kMetal);
             for (float y : {0.5f, 0.6f, 0.7f}) p.Line(0.44f, y, 0.56f, y - 0.03f, 0.015f, kDarkMetal);
             p.Box(0.5f, 0.28f, 0.18f, 0.08f, kDarkMetal, 0, 0.02f);
         }},
        {"item_floor", [](Painter& p) {
             // The exact comparison is sound here, as y is a copy of the same 0.5f literal.
             // Centres 0.2 apart and boards 0.16 high leave gaps of 0.04 for the tile to show.
             for (float y : {0.3f, 0.5f, 0.7f}) Plank(p, y, y == 0.5f ? kPale : kWood);
         }},
        {"item_brick", [](Painter& p) {
             p.Box(0.5f, 0.52f, 0.34f, 0.16f, kBrick, 0, 0.02f);
             p.Line(0.16f, 0.52f, 0.84f, 0.52f, 0.02f, kCloth);
             p.Line(0.5f, 0.36f, 0.5f, 0.52f, 0.02f, kCloth);
             p.Line(0.34f, 0.52f, 0.34f, 0.68f, 0.02f, kCloth);
             p.Line(0.66f, 0.52f, 0.66f, 0.68f, 0.02f, kCloth);
         }},
        {"item_glass", [](Painter& p) {
             p.Box(0.5f, 0.5f, 0.28f, 0.32f, kGlass, 0, 0.03f);
             p.Line(0.32f, 0.44f, 0.46f, 0.3f, 0.03f, kWhite);
             p.Line(0.36f, 0.58f, 0.58f, 0.36f, 0.02f, kWhite);
         }},
        {"item_wall", [](Painter& p) {
             // Boards 0.13 wide stand 0.15 apart, leaving gaps of 0.02; the rails go on afterwards
             // so they cross in front.
             for (float x : {0.28f, 0.43f, 0.58f, 0.73f}) p.Box(x, 0.5f, 0.065f, 0.34f, x == 0.43f ? kPale : kWood, 0, 0.015f);
             p.Line(0.18f, 0.3f, 0.82f, 0.3f, 0.04f, kDarkWood);
             p.Line(0.18f, 0.7f, 0.82f, 0.7f, 0.04f, kDarkWood);
         }},
        {"item_half_wall", [](Painter& p) {
             for (float x : {0.28f, 0.43f, 0.58f, 0.73f}) p.Box(x, 0.66f, 0.065f, 0.18f, kWood, 0, 0.015f);
             p.Line(0.16f, 0.5f, 0.84f, 0.5f, 0.06f, kDarkWood);
         }},
        {"item_pillar", [](Painter& p) {
             p.Box(0.5f, 0.5f, 0.1f, 0.34f, kWood, 0, 0.02f);
             p.Box(0.5f, 0.17f, 0.18f, 0.04f, kDarkWood);
             p.Box(0.5f, 0.83f, 0.18f, 0.04f, kDarkWood);
         }},
        {"item_stairs", [](Painter& p) {
             for (int k = 0; k < 4; ++k) {
                 // Each step is a column, 0.16 further right and 0.16 higher than the last.
                 const float x = 0.24f + 0.16f * static_cast<float>(k), top = 0.74f - 0.16f * static_cast<float>(k);
                 p.Box(x + 0.08f, (top + 0.8f) / 2, 0.08f, (0.8f - top) / 2 + 0.02f, k % 2 ? kPale : kWood);
             }
         }},
        {"item_roof", [](Painter& p) {
             p.Triangle(0.1f, 0.66f, 0.9f, 0.66f, 0.5f, 0.22f, kBrick);
             p.Line(0.12f, 0.66f, 0.5f, 0.24f, 0.05f, kDarkWood);
             p.Line(0.88f, 0.66f, 0.5f, 0.24f, 0.05f, kDarkWood);
             p.Box(0.5f, 0.76f, 0.22f, 0.1f, kWood);
         }},
        {"item_door", [](Painter& p) {
             p.Box(0.5f, 0.52f, 0.24f, 0.36f, kWood, 0, 0.03f);
             // A dark box with a slightly smaller wooden one on top leaves a dark groove 0.03
             // wide, which reads as a panel.
             p.Box(0.5f, 0.52f, 0.18f, 0.3f, kDarkWood, 0, 0.02f);
             p.Box(0.5f, 0.52f, 0.15f, 0.27f, kWood);
             p.Disc(0.6f, 0.54f, 0.035f, kFlame);
         }},
        {"item_ladder", [](Painter& p) {
             p.Line(0.34f, 0.14f, 0.34f, 0.86f, 0.06f, kWood);
             p.Line(0.66f, 0.14f, 0.66f, 0.86f, 0.06f, kWood);
             for (float y : {0.26f, 0.42f, 0.58f, 0.74f}) p.Line(0.34f, y, 0.66f, y, 0.05f, kPale);
         }},
        {"item_table", [](Painter& p) {
             p.Box(0.5f, 0.38f, 0.36f, 0.06f, kWood, 0, 0.02f);
             p.Line(0.22f, 0.42f, 0.22f, 0.8f, 0.06f, kDarkWood);
             p.Line(0.78f, 0.42f, 0.78f, 0.8f, 0.06f, kDarkWood);
         }},
        {"item_chair", [](Painter& p) {
             p.Line(0.34f, 0.16f, 0.34f, 0.84f, 0.06f, kDarkWood);
             p.Box(0.5f, 0.56f, 0.19f, 0.05f, kWood);
             p.Line(0.66f, 0.56f, 0.66f, 0.84f, 0.06f, kDarkWood);
             p.Line(0.34f, 0.26f, 0.34f, 0.5f, 0.1f, kWood);
         }},
        {"item_storage_chest", [](Painter& p) {
             p.Box(0.5f, 0.6f, 0.34f, 0.2f, kWood, 0, 0.02f);
             p.Box(0.5f, 0.34f, 0.34f, 0.09f, kDarkWood, 0, 0.06f);
             p.Line(0.16f, 0.44f, 0.84f, 0.44f, 0.03f, kDarkMetal);
             p.Box(0.5f, 0.48f, 0.05f, 0.06f, kFlame);
         }},
        {"item_bed", [](Painter& p) {
             p.Box(0.5f, 0.62f, 0.38f, 0.12f, kWood, 0, 0.02f);
             p.Box(0.54f, 0.52f, 0.3f, 0.06f, kCloth, 0, 0.03f);
             p.Ellipse(0.24f, 0.46f, 0.1f, 0.06f, kWhite);
             p.Line(0.14f, 0.36f, 0.14f, 0.82f, 0.05f, kDarkWood);
         }},
        {"item_axe", [](Painter& p) {
             p.Line(0.3f, 0.86f, 0.62f, 0.2f, 0.06f, kWood);
             p.Triangle(0.56f, 0.2f, 0.86f, 0.22f, 0.76f, 0.5f, kMetal);
             p.Line(0.56f, 0.24f, 0.7f, 0.34f, 0.06f, kDarkMetal);
         }},
        {"item_hook", [](Painter& p) {
             p.Line(0.52f, 0.1f, 0.52f, 0.46f, 0.025f, kRope);
             p.Line(0.58f, 0.22f, 0.58f, 0.64f, 0.06f, kMetal);
             // The sweep starts at the right, at (0.58, 0.62), where it meets the shank, passes
             // under the centre and ends on the left near (0.30, 0.60), where the barb is drawn.
             // Moving the shank means moving this centre too.
             p.Arc(0.44f, 0.62f, 0.14f, 0.06f, 0.0f, 3.3f, kMetal);
             p.Triangle(0.25f, 0.64f, 0.36f, 0.46f, 0.34f, 0.66f, kMetal);
         }},
        {"item_hammer", [](Painter& p) {
             p.Line(0.5f, 0.34f, 0.5f, 0.88f, 0.07f, kWood);
             p.Box(0.5f, 0.26f, 0.26f, 0.08f, kDarkMetal, 0, 0.02f);
             p.Box(0.28f, 0.26f, 0.05f, 0.1f, kMetal, 0, 0.02f);
         }},
        {"item_spear", [](Painter& p) {
             p.Line(0.18f, 0.82f, 0.7f, 0.3f, 0.05f, kWood);
             p.Triangle(0.64f, 0.26f, 0.74f, 0.36f, 0.88f, 0.12f, kMetal);
             p.Line(0.6f, 0.4f, 0.66f, 0.34f, 0.06f, kRope);
         }},
        {"item_paddle", [](Painter& p) {
             p.Line(0.2f, 0.8f, 0.58f, 0.42f, 0.05f, kWood);
             // -0.785 is minus an eighth of a turn, which lines the blade up with the shaft rising
             // at 45 degrees.
             p.Ellipse(0.68f, 0.32f, 0.2f, 0.09f, kPale, -0.785f);
         }},
        {"item_cooking_pot", [](Painter& p) {
             p.Arc(0.5f, 0.5f, 0.28f, 0.04f, 3.4f, 6.0f, kDarkMetal);   // the handle over it
             p.Box(0.5f, 0.62f, 0.28f, 0.18f, kDarkMetal, 0, 0.08f);
             // The rim covers y 0.42 to 0.50 and is drawn after the handle, so it hides the
             // handle's ends, which come down to about 0.42.
             p.Box(0.5f, 0.46f, 0.32f, 0.04f, kMetal, 0, 0.02f);
             Steam(p);
         }},
        {"item_sail", [](Painter& p) {
             Sail(p, 0.36f, 0.14f, 0.86f);
             p.Line(0.22f, 0.86f, 0.8f, 0.86f, 0.04f, kDarkWood);
         }},
        {"item_anchor", [](Painter& p) {
             p.Ring(0.5f, 0.2f, 0.07f, 0.04f, kDarkMetal);
             p.Line(0.5f, 0.27f, 0.5f, 0.8f, 0.06f, kDarkMetal);
             p.Line(0.34f, 0.36f, 0.66f, 0.36f, 0.05f, kDarkMetal);
             // The arms sweep through straight down and reach y = 0.56 + 0.26 = 0.82, just past
             // the shank's end at 0.8, so the two join.
             p.Arc(0.5f, 0.56f, 0.26f, 0.06f, 0.35f, 2.8f, kDarkMetal);
         }},
        {"item_anchor_blueprint", [](Painter& p) {
             Paper(p);
             p.Ring(0.5f, 0.32f, 0.05f, 0.03f, kWhite);
             p.Line(0.5f, 0.36f, 0.5f, 0.7f, 0.04f, kWhite);
             p.Arc(0.5f, 0.52f, 0.18f, 0.04f, 0.35f, 2.8f, kWhite);
         }},
        {"item_fishing_rod", [](Painter& p) {
             p.Line(0.16f, 0.86f, 0.74f, 0.14f, 0.04f, kWood);
             p.Line(0.16f, 0.86f, 0.3f, 0.68f, 0.07f, kDarkWood);
             p.Line(0.74f, 0.14f, 0.8f, 0.62f, 0.015f, kWhite);
             p.Arc(0.76f, 0.66f, 0.05f, 0.025f, 0.0f, 3.2f, kMetal);
             p.Disc(0.3f, 0.7f, 0.05f, kDarkMetal);
         }},
        {"item_bottle", [](Painter& p) {
             p.Box(0.5f, 0.62f, 0.16f, 0.24f, {0.35f, 0.7f, 0.45f, 0.9f}, 0, 0.07f);
             p.Box(0.5f, 0.28f, 0.06f, 0.12f, {0.35f, 0.7f, 0.45f, 0.9f}, 0, 0.02f);
             p.Box(0.5f, 0.16f, 0.07f, 0.04f, kWood);
             p.Box(0.5f, 0.64f, 0.09f, 0.12f, kCloth, 0.2f, 0.01f);   // the rolled note inside
         }},
        {"item_boat", [](Painter& p) {
             // The mast's foot at 0.6 lies below the hull's upper edge at 0.58, so the hull has to
             // be drawn second to cover it.
             Sail(p, 0.48f, 0.14f, 0.6f);
             Hull(p, 0.58f);
             p.Line(0.1f, 0.82f, 0.9f, 0.82f, 0.03f, kWater);
         }},
        {"item_cooker", [](Painter& p) {
             p.Box(0.5f, 0.64f, 0.3f, 0.2f, kStone, 0, 0.04f);
             p.Box(0.5f, 0.68f, 0.14f, 0.1f, kDark, 0, 0.02f);
             Flame(p, 0.5f, 0.74f, 0.5f);
             p.Line(0.2f, 0.42f, 0.8f, 0.42f, 0.04f, kDarkMetal);
             // The fish lies across the grill bar at y = 0.42 and, being drawn last, covers
             // whatever of the stove and flame is behind it.
             Fish(p, kRawFish, false);
         }},
        {"item_water_purifier", [](Painter& p) {
             p.Box(0.5f, 0.46f, 0.2f, 0.2f, kMetal, 0, 0.05f);
             p.Box(0.5f, 0.5f, 0.14f, 0.1f, kWater, 0, 0.02f);
             // With scale 0.6 the tip reaches 0.84 - 0.204 = 0.636, just over the tank's lower
             // edge at 0.66, so the flame licks the tank.
             Flame(p, 0.5f, 0.84f, 0.6f);
             Steam(p);
         }},
        {"item_water_purifier_blueprint", [](Painter& p) {
             Paper(p);
             p.Box(0.5f, 0.5f, 0.16f, 0.18f, {1, 1, 1, 0.9f}, 0, 0.04f);
             p.Ellipse(0.5f, 0.52f, 0.04f, 0.07f, kPaper);
         }},
        {"item_sail_blueprint", [](Painter& p) {
             Paper(p);
             p.Line(0.4f, 0.26f, 0.4f, 0.76f, 0.03f, kWhite);
             p.Triangle(0.43f, 0.28f, 0.43f, 0.7f, 0.7f, 0.7f, kWhite);
         }},
    };
    return pictures;
}

}  // namespace

// A size of 0 returns an empty vector, since there are no pixels to visit. Shapes are given in
// tile units, so the same picture works at other sizes, with its edges still about one pixel soft.
std::vector<uint8_t> PaintItemIcon(const ItemDefinition& item, int size) {
    Painter p(size);
    const Colour tile = Tile(item.itemCat);
    // The outer tile fills the whole square, and its rounded corners leave the icon's corner
    // pixels transparent.
    p.Box(0.5f, 0.5f, 0.5f, 0.5f, tile, 0.0f, 0.18f);
    // The lighter inner tile leaves a darker rim 0.04 wide, about 2.6 pixels at size 64. The
    // brightest channel in Tile, 0.40, becomes 0.50, so nothing is cut off at 1.
    p.Box(0.5f, 0.5f, 0.46f, 0.46f, {tile.r * 1.25f, tile.g * 1.25f, tile.b * 1.25f}, 0.0f, 0.15f);
    const auto& pictures = Pictures();
    if (auto found = pictures.find(item.itemPreview); found != pictures.end())
        found->second(p);
    else
        p.Ring(0.5f, 0.5f, 0.2f, 0.07f, kWhite);   // a new item still shows on its tile
    return p.Take();
}

// Asks the same table that PaintItemIcon draws from, so false means exactly that the icon falls
// back to the ring.
bool HasOwnPicture(const std::string& itemPreview) { return Pictures().contains(itemPreview); }

}  // namespace content
