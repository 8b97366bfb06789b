#pragma once
// Draws the UI model's draw list with Dear ImGui's background draw list: rectangles and sprites
// (uploaded as GL textures, re-uploaded when the sprite registry changes), filled images
// (horizontal, vertical and radial fills as polygons), text with alignment and word wrap, and
// clipping. Create it after ImGui and its OpenGL backend are set up; destroy it before them.
#include <memory>

#include "engine/ui/UiDrawList.h"

namespace app {

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Loads the interface font (a system sans-serif when one is installed, ImGui's own
    // otherwise) into ImGui's atlas and installs its measure for UI text layout. Call once,
    // before the first ImGui frame.
    static void LoadFonts();
    // Puts the UI model's own text measure back; call before the ImGui context goes.
    static void UnloadFonts();

    // Adds the commands to this ImGui frame's background draw list, in order.
    void Paint(const engine::UiDrawList& list);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
