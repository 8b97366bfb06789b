#pragma once
// The common base of the UI components. Each says which roles it plays, so the UI passes sort
// an object's components with one look at each instead of one search per role.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

namespace UiRole {
inline constexpr uint16_t Rect = 1u << 0;
inline constexpr uint16_t Canvas = 1u << 1;
inline constexpr uint16_t Group = 1u << 2;
inline constexpr uint16_t Graphic = 1u << 3;
inline constexpr uint16_t Selectable = 1u << 4;
inline constexpr uint16_t LayoutGroup = 1u << 5;
inline constexpr uint16_t LayoutElement = 1u << 6;
inline constexpr uint16_t Fitter = 1u << 7;
inline constexpr uint16_t ScrollRect = 1u << 8;
inline constexpr uint16_t Mask = 1u << 9;
}  // namespace UiRole

// Only UiBehaviour sets Component::uiRoles, so a component with roles is a UiBehaviour.
class UiBehaviour : public Component {
public:
    // True while the component is enabled on an active object (the moment it may get events).
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    explicit UiBehaviour(uint16_t roles) { set_uiRoles(roles); }
    UiBehaviour(const UiBehaviour&) = default;
};

}  // namespace engine
