#pragma once
// What the scripted player sees: the texts and pictures of the interface as the window draws them
// this frame, and the world as the camera shows it, one ray from a screen point at a time. It
// reads nothing else of the game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.h"

namespace app::autoplay {

// What a ray from a screen point meets first.
struct Sight {
    bool hit = false;
    std::string names;      // the object's name and its parents', inner first, joined by '/'
    float distance = 0;     // metres from the camera
    glm::vec3 direction{0, 0, 1};   // the ray's direction in the world
    glm::vec4 color{0, 0, 0, 0};    // the colour it is drawn in (nothing when it draws none)
};

class Eyes {
public:
    // Looks at the screen of width x height pixels as it is now.
    void Open(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Every text shown (not fully transparent), in drawing order.
    std::vector<const engine::UiDrawCommand*> Texts() const;
    // The topmost shown text that reads `label` (spaces folded, case ignored); with Match::Part,
    // the topmost one that contains it. nullptr when none is on screen.
    enum class Match { Whole, Part };
    const engine::UiDrawCommand* Text(std::string_view label, Match match = Match::Whole) const;
    // The tutorial panel's line: the text of the panel at the screen's top left, or nullptr
    // while the panel is away.
    const engine::UiDrawCommand* PanelLine() const;
    // The point to click on a text: the middle of the part of it that shows.
    glm::vec2 Middle(const engine::UiDrawCommand& c) const;
    // Whether a picture named `sprite` shows under a screen point, whatever lies over it.
    bool Shows(glm::vec2 point, std::string_view sprite) const;
    // The topmost picture (an image or a plain rectangle) under a screen point.
    const engine::UiDrawCommand* ImageAt(glm::vec2 point) const;
    const engine::UiDrawList& all() const { return list_; }
    // The hotbar's buttons (each carries its key's digit in its top left corner), left to right,
    // and the open inventory's own slots: every shown slot that is not a hotbar button.
    std::vector<glm::vec2> HotbarSlots() const;
    std::vector<glm::vec2> GridSlots() const;
    // How full the HUD's round bar with `icon` inside is (0 to 1), or nothing while it is away.
    std::optional<float> Bar(std::string_view icon) const;
    // The picture just left of a text, as an ingredient's icon sits beside its count.
    const engine::UiDrawCommand* PictureBeside(const engine::UiDrawCommand& text) const;

    // The world through a screen point (pixels, origin top-left).
    Sight At(glm::vec2 point) const;
    // A screen point whose ray meets an object whose names contain `part` (case ignored) within
    // `range` metres, searched on a grid over the screen, nearest to the middle first.
    std::optional<glm::vec2> Find(std::string_view part, float range) const;
    // Find on a grid three times finer, for something small far off (a float's indicator); it
    // costs nine times the rays.
    std::optional<glm::vec2> FindSmall(std::string_view part, float range) const;
    // The middle of the run of screen points, along the row through `point`, whose rays meet
    // `part`: a finer aim than the search grid gives.
    glm::vec2 Centre(glm::vec2 point, std::string_view part) const;
    // The same search, but the point where that object is nearest the camera.
    std::optional<glm::vec2> Nearest(std::string_view part, float range) const;

    // The heading of a direction in degrees (0 along +z, 90 along +x), and an angle brought into
    // -180..180.
    static float Heading(glm::vec3 direction);
    static float Wrap(float degrees);

    // Texts compare as a person reads them: runs of spaces fold into one, the ends are trimmed.
    static std::string Readable(std::string_view text, bool foldCase);

private:
    std::optional<glm::vec2> Search(std::string_view part, float range, bool nearest, int columns = kColumns,
                                    int rows = kRows) const;
    static constexpr int kColumns = 32, kRows = 18;   // the search grid
    engine::UiDrawList list_;
    int width_ = 1280, height_ = 720;
};

}  // namespace app::autoplay
