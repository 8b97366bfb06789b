#pragma once
// The face a junction sits on. Opposite faces carry opposite values, so the face that fits a
// junction of type t is the one of type -t.
#include <cstdint>

enum class EJunctionType : int32_t {
    Up = -1,
    Bottom = 1,
    Left = -2,
    Right = 2,
    Upfront = -3,
    Backfront = 3,
    None = 4,
};

// Where a junction's position is measured from.
enum class ESpaceType { World = 0, Local = 1 };

// The face type that fits onto `type` (Up <-> Bottom, Left <-> Right, Upfront <-> Backfront).
constexpr EJunctionType Opposite(EJunctionType type) {
    return static_cast<EJunctionType>(-static_cast<int32_t>(type));
}
