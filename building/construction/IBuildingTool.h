#pragma once
// The building tools as their drivers see them. A dynamic tool moves a preview object of its
// own (the construction tool); a static tool previews an object already in the scene (the
// destruction tool).
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"

class IBuildingTool {
public:
    virtual ~IBuildingTool() = default;
    // A ray from the screen's middle and what it hit.
    virtual void RayUpdate(const engine::Ray& ray, const engine::RaycastHit& hit) = 0;
    virtual void Use() = 0;
};

class IDynamicBuildingTool : public IBuildingTool {};
class IStaticBuildingTool : public IBuildingTool {};
