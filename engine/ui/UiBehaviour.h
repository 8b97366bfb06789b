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

class UiBehaviour : public Component {
public:
    uint16_t uiRoles() const { return roles_; }
    // True while the component is enabled on an active object (the moment it may get events).
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    explicit UiBehaviour(uint16_t roles) : roles_(roles) {}
    UiBehaviour(const UiBehaviour&) = default;

private:
    uint16_t roles_;
};

}  // namespace engine
