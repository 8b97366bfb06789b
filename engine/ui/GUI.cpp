/*
 * Turns immediate-mode control calls into draw commands and answers clicks within the same call.
 * Each control asks InPass first, then queues its commands through Add, tinted by the shared
 * color. No control keeps state of its own: Button works out hover, hold and click from its
 * rectangle and the pointer data in UiService.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/UiInternal.h"

namespace engine {

namespace {
constexpr float kFontSize = 14.0f;

bool InPass() {
    UiService& ui = UiService::Get();
    if (ui.inGuiPass && Runtime::Get().inInterfacePass()) return true;
    // The key is the same for every control, so one warning covers them all instead of one per
    // call and frame.
    if (ui.FirstTime("\x01gui-outside-pass"))
        Log::Warning("GUI calls work only inside OnGUI; calls made elsewhere are ignored");
    return false;
}

void Add(UiDrawCommand::Kind kind, const UiRect& rect, Vector4 color, std::string_view text, UiTextAlign align) {
    UiDrawCommand& cmd = UiService::Get().NextGuiCommand();
    cmd.kind = kind;
    cmd.rect = rect;
    cmd.color = color;
    cmd.text.assign(text);
    cmd.fontSize = kFontSize;
    cmd.align = align;
}
}  // namespace

void GUI::Label(const UiRect& position, std::string_view text) {
    if (!InPass() || text.empty()) return;
    Add(UiDrawCommand::Kind::Text, position, color, text, UiTextAlign::UpperLeft);
}

void GUI::Box(const UiRect& position, std::string_view text) {
    if (!InPass()) return;
    Add(UiDrawCommand::Kind::Image, position, Vector4(0.1f, 0.1f, 0.1f, 0.7f) * color, {}, UiTextAlign::UpperLeft);
    if (!text.empty()) Add(UiDrawCommand::Kind::Text, position, color, text, UiTextAlign::UpperCenter);
}

bool GUI::Button(const UiRect& position, std::string_view text) {
    if (!InPass()) return false;
    const UiService::GuiPointer& p = UiService::Get().gui;
    const bool pressedHere = position.Contains(p.pressPosition);
    const bool clicked = p.released && pressedHere && position.Contains(p.releasePosition);
    const bool held = p.held && pressedHere;
    // Held beats hover and looks only at where the press began, so a button stays dark while the
    // pointer slides off it, though releasing there is no click.
    const float shade = held ? 0.15f : position.Contains(p.position) ? 0.35f : 0.25f;
    Add(UiDrawCommand::Kind::Image, position, Vector4(shade, shade, shade, 0.9f) * color, {}, UiTextAlign::UpperLeft);
    if (!text.empty()) Add(UiDrawCommand::Kind::Text, position, color, text, UiTextAlign::MiddleCenter);
    return clicked;
}

}  // namespace engine
