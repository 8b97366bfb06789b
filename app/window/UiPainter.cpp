/*
 * Paint walks the draw list in order, narrows the clip rectangle where a command needs it and
 * hands the command to Image or Text. Image turns a sprite name into a cached GL texture and sends
 * its shape to Polygon, going through Radial when the fill is a sweep around the centre. Text lays
 * out lines with WrapLines, which the layout measure also uses, so both break at newlines the same
 * way. They share one font pointer: until LoadFonts has set it, text measures as zero and is not
 * drawn.
 */
#include "app/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/Gl.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The atlas is baked at this size and scaled for other sizes; large enough that HUD numbers
// stay crisp when scaled down.
constexpr float kAtlasFontPixels = 32.0f;

// Owned by ImGui's font atlas; this is only a pointer to it, null before LoadFonts and after
// UnloadFonts.
ImFont* g_font = nullptr;

ImU32 ToU32(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Lines of a text as they will be drawn: explicit breaks first, then word wrap inside `wrap`
// pixels (no wrapping for a width of 0 or less).
std::vector<std::pair<const char*, const char*>> WrapLines(ImFont* font, float size, const std::string& text,
                                                            float wrap) {
    // The pairs point into `text`, so the string must outlive the result. An empty text gives one
    // empty line, and "a\n" gives two, the second empty.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = text.c_str();
    const char* end = p + text.size();
    // CalcWordWrapPositionA takes a scale, not a size: a 16 pixel text from a font baked at 32
    // passes 0.5.
    float scale = size / font->FontSize;
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* s = p;
        if (s == lineEnd) lines.emplace_back(s, s);
        while (s < lineEnd) {
            const char* cut = wrap > 0 ? font->CalcWordWrapPositionA(scale, s, lineEnd, wrap) : lineEnd;
            if (cut == s) cut = s + 1;   // a glyph wider than the box still takes one line
            const char* trimmed = cut;
            while (trimmed > s && trimmed[-1] == ' ') --trimmed;
            lines.emplace_back(s, trimmed);
            s = cut;
            while (s < lineEnd && *s == ' ') ++s;
        }
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }
    return lines;
}

// Passes a wrap of 0, so only explicit breaks count. A line is exactly fontSize high, as in Text:
// "a\nb" at size 20 measures 40 high.
Vector2 MeasureWithFont(std::string_view text, float fontSize) {
    if (!g_font) return {0, 0};
    std::string copy(text);
    auto lines = WrapLines(g_font, fontSize, copy, 0);
    float width = 0;
    for (auto [b, e] : lines) width = std::max(width, g_font->CalcTextSizeA(fontSize, FLT_MAX, 0, b, e).x);
    return {width, float(lines.size()) * fontSize};
}

struct SpriteTexture {
    GLuint texture = 0;
    uint64_t version = 0;
};

}  // namespace

struct UiPainter::Impl {
    // Keyed by sprite name. The entries own their GL textures, so the GL context must still be
    // current when the destructor deletes them.
    std::unordered_map<std::string, SpriteTexture> textures;
    // Paint sets this and `white` before it draws a command; the drawing methods rely on both.
    ImDrawList* draw = nullptr;
    ImVec2 white{0, 0};

    ~Impl() {
        for (auto& [name, t] : textures)
            if (t.texture) glDeleteTextures(1, &t.texture);
    }

    // The texture of a registered sprite, uploaded when new or changed; 0 for unknown names.
    GLuint Texture(const std::string& name) {
        const SpriteImage* image = Sprites::Get(name);
        auto it = textures.find(name);
        // A sprite that has left the registry takes its texture with it. The returned 0 makes
        // Image draw a plain rectangle in the command's colour.
        if (!image) {
            if (it != textures.end()) {
                glDeleteTextures(1, &it->second.texture);
                textures.erase(it);
            }
            return 0;
        }
        SpriteTexture& t = textures[name];
        // Testing the texture as well as the version makes a fresh entry upload even when the
        // image's version equals the default 0. A changed image reuses the same texture name.
        if (t.texture && t.version == image->version) return t.texture;
        if (!t.texture) glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        // GL's default minifying filter expects mipmaps; only level 0 is uploaded, so without this
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows are tightly packed; a larger alignment left set elsewhere could skip bytes between
        // them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        t.version = image->version;
        return t.texture;
    }

    // A convex polygon around its first point, with texture coordinates taken from where each
    // point lies in `rect` (or the atlas's white pixel for a plain colour).
    void Polygon(const std::vector<ImVec2>& points, const UiRect& rect, GLuint texture, ImU32 color) {
        if (points.size() < 3) return;
        if (texture) draw->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
        int n = int(points.size());
        // The reserved counts must match what is written below: a quad takes 6 indices and 4
        // vertices.
        draw->PrimReserve((n - 2) * 3, n);
        // Read after the reservation, which may restart vertex numbering, and before PrimWriteVtx,
        // which advances it.
        ImDrawIdx base = ImDrawIdx(draw->_VtxCurrentIdx);
        for (const ImVec2& p : points) {
            ImVec2 uv = white;
            if (texture)
                uv = ImVec2(rect.width > 0 ? (p.x - rect.x) / rect.width : 0, rect.height > 0 ? (p.y - rect.y) / rect.height : 0);
            draw->PrimWriteVtx(p, uv, color);
        }
        // A quad becomes the triangles 0,1,2 and 0,2,3.
        for (int i = 1; i + 1 < n; ++i) {
            draw->PrimWriteIdx(base);
            draw->PrimWriteIdx(ImDrawIdx(base + i));
            draw->PrimWriteIdx(ImDrawIdx(base + i + 1));
        }
        if (texture) draw->PopTextureID();
    }

    void Image(const UiDrawCommand& c) {
        GLuint texture = c.sprite.empty() ? 0 : Texture(c.sprite);
        ImU32 color = ToU32(c.color);
        const UiRect& r = c.rect;
        float fill = std::clamp(c.fillAmount, 0.0f, 1.0f);
        // The method is tested first, so an image without a fill is drawn whole even when its
        // fillAmount is 0.
        if (c.fill == UiFillMethod::None || fill >= 1.0f) {
            Polygon({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}, r,
                    texture, color);
            return;
        }
        if (fill <= 0.0f) return;
        if (c.fill == UiFillMethod::Horizontal || c.fill == UiFillMethod::Vertical) {
            // Only the polygon shrinks; texture coordinates still come from the full rect, so the
            // sprite is cut off, not squashed. With x 10, width 100 and fill 0.25, origin 0 covers
            // 10 to 35 and origin 1 covers 85 to 110.
            float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
            if (c.fill == UiFillMethod::Horizontal) {
                if (c.fillOrigin == 1) x0 = x1 - r.width * fill;
                else x1 = x0 + r.width * fill;
            } else {
                // Screen y grows downwards: origin 0 is the bottom edge.
                if (c.fillOrigin == 1) y1 = y0 + r.height * fill;
                else y0 = y1 - r.height * fill;
            }
            Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, r, texture, color);
            return;
        }
        Radial(c, r, fill, texture, color);
    }

    void Radial(const UiDrawCommand& c, const UiRect& r, float fill, GLuint texture, ImU32 color) {
        // Angles in screen space (y down), where growing angles turn clockwise on screen.
        static constexpr float kOriginAngles[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};   // bottom, right, top, left
        float start = kOriginAngles[std::clamp(c.fillOrigin, 0, 3)];
        // From the top (-pi/2), a clockwise fill of 0.25 sweeps pi/2 and ends at 0, covering the
        // upper right quarter.
        float sweep = fill * 2 * kPi * (c.fillClockwise ? 1.0f : -1.0f);
        ImVec2 center(r.x + r.width / 2, r.y + r.height / 2);
        float hw = r.width / 2, hh = r.height / 2;
        // Follows the ray from the centre to the nearer of the side it meets horizontally and the
        // one it meets vertically. A component near zero never meets its side, hence FLT_MAX
        // instead of a division.
        auto onEdge = [&](float angle) {
            float cx = std::cos(angle), sy = std::sin(angle);
            float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : FLT_MAX,
                               std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : FLT_MAX);
            return ImVec2(center.x + cx * t, center.y + sy * t);
        };
        // Steps along the sweep, plus the rectangle's corners inside it, so the edge is exact.
        std::vector<float> angles;
        // 64 steps for a full turn, 16 for a quarter, at least 2.
        int steps = std::max(2, int(std::ceil(std::fabs(sweep) / (2 * kPi) * 64)));
        for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
        float cornerBase = std::atan2(hh, hw);
        for (float corner : {cornerBase, kPi - cornerBase, kPi + cornerBase, 2 * kPi - cornerBase}) {
            // The corner angles lie between 0 and 2 pi, but a sweep can run below zero or past a
            // full turn. In a square, the upper right corner at 7pi/4 falls within a sweep from
            // -pi/2 to 0 only as -pi/4.
            for (float turn : {-2 * kPi, 0.0f, 2 * kPi}) {
                float a = corner + turn;
                float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
                if (a > lo && a < hi) angles.push_back(a);
            }
        }
        std::sort(angles.begin(), angles.end());
        // Sorting mixes the corners in among the steps; reversing lets a counterclockwise sweep
        // begin at its start angle again.
        if (sweep < 0) std::reverse(angles.begin(), angles.end());
        // A fan from the centre; split into pieces of at most a quarter turn so each stays convex.
        std::vector<ImVec2> piece{center};
        float pieceStart = angles.front();
        for (size_t i = 0; i < angles.size(); ++i) {
            piece.push_back(onEdge(angles[i]));
            bool last = i + 1 == angles.size();
            if (last || std::fabs(angles[i] - pieceStart) >= kPi / 2) {
                Polygon(piece, r, texture, color);
                // The next piece begins at the edge point that closed this one, so the two share a
                // side without a gap.
                piece.assign({center, piece.back()});
                pieceStart = angles[i];
            }
        }
    }

    void Text(const UiDrawCommand& c) {
        if (c.text.empty() || !g_font) return;
        float size = std::max(1.0f, c.fontSize);
        auto lines = WrapLines(g_font, size, c.text, c.rect.width);
        float lineHeight = size;
        float total = lineHeight * float(lines.size());
        // Alignments are numbered row by row: 5 gives column 2 and row 1, right and middle.
        int align = static_cast<int>(c.align);
        int column = align % 3, row = align / 3;   // left/centre/right, upper/middle/lower
        float y = c.rect.y;
        // Text taller than its rect sticks out: 50 pixels of lines in a height of 20 start 15
        // above it when centred.
        if (row == 1) y += (c.rect.height - total) / 2;
        if (row == 2) y += c.rect.height - total;
        ImU32 color = ToU32(c.color);
        for (auto [b, e] : lines) {
            float width = g_font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
            float x = c.rect.x;
            if (column == 1) x += (c.rect.width - width) / 2;
            if (column == 2) x += c.rect.width - width;
            // Whole pixels keep glyphs sharp, while y itself stays unrounded so that no error
            // builds up. An empty line draws nothing but still advances y.
            if (b != e) draw->AddText(g_font, size, ImVec2(std::round(x), std::round(y)), color, b, e);
            y += lineHeight;
        }
    }
};

UiPainter::UiPainter() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
UiPainter::~UiPainter() = default;

void UiPainter::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    };
    g_font = nullptr;
    // The first file that exists and loads wins; one that fails to load passes the turn to the
    // next.
    for (const char* path : candidates) {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        ImFontConfig config;
        config.OversampleH = 2;
        g_font = io.Fonts->AddFontFromFileTTF(path, kAtlasFontPixels, &config, io.Fonts->GetGlyphRangesCyrillic());
        if (g_font) break;
    }
    if (!g_font) {
        ImFontConfig config;
        config.SizePixels = 13.0f;
        g_font = io.Fonts->AddFontDefault(&config);
    }
    // Built now rather than at the first frame, so text layout can measure with it at once.
    io.Fonts->Build();
    Text::SetMeasure(&MeasureWithFont);
}

void UiPainter::UnloadFonts() {
    // Removed before the font pointer is cleared, so layout stops using a measure that depends on
    // it.
    Text::SetMeasure(nullptr);
    g_font = nullptr;
}

void UiPainter::Paint(const UiDrawList& list) {
    Impl& p = *impl_;
    // This list belongs to the current ImGui frame, so it is fetched anew at each call.
    p.draw = ImGui::GetBackgroundDrawList();
    p.white = ImGui::GetFontTexUvWhitePixel();
    ImVec2 display = ImGui::GetIO().DisplaySize;
    for (const UiDrawCommand& c : list) {
        // A clip that covers the whole display cuts nothing, and skipping it avoids needless
        // breaks in the draw list's batches. On a 1280 by 720 display, a clip from 0,0 of that
        // size is not pushed.
        bool clipped = c.clip.x > 0 || c.clip.y > 0 || c.clip.x + c.clip.width < display.x ||
                       c.clip.y + c.clip.height < display.y;
        if (clipped)
            p.draw->PushClipRect(ImVec2(c.clip.x, c.clip.y), ImVec2(c.clip.x + c.clip.width, c.clip.y + c.clip.height), true);
        if (c.kind == UiDrawCommand::Kind::Image) p.Image(c);
        else p.Text(c);
        if (clipped) p.draw->PopClipRect();
    }
}

}  // namespace app
