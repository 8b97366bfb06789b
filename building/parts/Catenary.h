#pragma once
// A rope hung between two objects, rebuilt every frame as a chain of stretched primitive shapes
// along a catenary curve. The rope object also carries a MeshFilter (with a MeshRenderer) and a
// MeshCollider; both get the new mesh, named "Marrowline", each frame.
//
// The points lie wireResolution apart along the straight line from p1 to p2 (the last one is p2
// itself) and sag in world y by a * (cosh(D / 2a) - cosh((s - D/2) / a)): nothing at the ends, most
// in the middle. Ropes are expected to be few and short, so nothing is cached between frames.
//
// Degenerate ropes: ends that coincide, or a spacing that is zero, negative or not a number,
// give a single point and an empty mesh. A spacing so fine that a rope would need more than
// MaxPoints points is widened so that the rope keeps exactly MaxPoints.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
class Mesh;
}

class Catenary : public engine::Component {
public:
    static constexpr int MaxPoints = 10000;

    float wireRadius = 0.02f;
    float wireCatenary = 10.0f;     // the curve's parameter a: larger is tauter
    float wireResolution = 0.1f;    // spacing of the points along the straight line
    engine::Ref<engine::GameObject> p1, p2;
    // Shape stretched along each segment; a plane or quad is drawn as a cube.
    engine::PrimitiveType primitive = engine::PrimitiveType::Cube;

    void Update() override;

    // The rope's points in world space, as described above.
    static std::vector<engine::Vector3> Points(const engine::Vector3& from, const engine::Vector3& to,
                                               float resolution, float catenary);
    // One stretched shape per pair of neighbouring points, expressed through `worldToLocal` (the
    // rope object's space). Normals are turned with the segment and are not re-expressed.
    static std::shared_ptr<engine::Mesh> BuildMesh(const std::vector<engine::Vector3>& points,
                                                   engine::PrimitiveType shape, float radius,
                                                   const engine::Matrix4x4& worldToLocal);
};
