#pragma once
// Small building blocks the content's interface builders share.
#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class Button;
}  // namespace engine

namespace content {

// A UI object under `parent`, anchored at one point of it, with its pivot, size and position.
engine::GameObject* UiObject(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position);
// A UI object covering its parent, `inset` units in from every edge.
engine::GameObject* FillParent(const char* name, engine::Transform* parent, float inset = 0);

// Whether an image catches the pointer or lets taps through to what lies behind it.
enum class Pointer { PassesThrough, Catches };
// An image on `go` showing `sprite` (empty: a plain rectangle) in `color`.
engine::Image* AddImage(engine::GameObject* go, std::string_view sprite, const engine::Vector4& color,
                        Pointer pointer = Pointer::PassesThrough);

// The menus' colours, which the settings and the travel panels share: a shade over the game, a
// dark sea-blue box, lighter buttons, an amber accent and white texts.
inline constexpr engine::Vector4 kMenuShade{0.02f, 0.05f, 0.08f, 0.78f};
inline constexpr engine::Vector4 kMenuPanel{0.05f, 0.10f, 0.13f, 0.94f};
inline constexpr engine::Vector4 kMenuButton{0.18f, 0.36f, 0.44f, 0.96f};
inline constexpr engine::Vector4 kMenuAccent{0.93f, 0.72f, 0.32f, 1.0f};
inline constexpr engine::Vector4 kMenuText{1, 1, 1, 0.96f};

// The colour of most panels' texts: white, a touch see-through.
inline constexpr engine::Vector4 kTextWhite{1, 1, 1, 0.95f};
// A text on `go` showing `value` at `size`; it lets taps through to what lies behind it.
engine::Text* AddText(engine::GameObject* go, std::string_view value, int size,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      const engine::Vector4& color = kTextWhite);
// A button on `go` whose background, `sprite` (empty: a plain rectangle) in `color`, catches the
// pointer and shows the button's state.
engine::Button* AddButton(engine::GameObject* go, std::string_view sprite, const engine::Vector4& color);
// A button as above with its caption in a child "Label" covering it, so that scripted players
// find it by what it says; `label`, when given, receives the caption's text.
engine::Button* AddCaptionButton(engine::GameObject* go, std::string_view sprite, const engine::Vector4& color,
                                 std::string_view caption, int fontSize, const engine::Vector4& textColor = kTextWhite,
                                 engine::Text** label = nullptr);

}  // namespace content
