/*
 * Samples the sagging curve between two objects in world space, moves the rope object to the
 * middle, and joins stretched copies of a built-in shape into one mesh that the filter and the
 * collider share. Update must move the object before it reads the world-to-local matrix that
 * BuildMesh applies to the vertices.
 */
#include "building/parts/Catenary.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

using namespace engine;

namespace {

PrimitiveType SegmentShape(PrimitiveType type) {
    return type == PrimitiveType::Plane || type == PrimitiveType::Quad ? PrimitiveType::Cube : type;
}

// The built-in capsule and cylinder are 2 units tall, the other shapes 1.
float ShapeHeight(PrimitiveType type) {
    return type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder ? 2.0f : 1.0f;
}

}  // namespace

std::vector<Vector3> Catenary::Points(const Vector3& from, const Vector3& to, float resolution, float catenary) {
    const float length = Vec3::Distance(from, to);
    // The count is bounded while it is still a float: a tiny spacing would overflow an int.
    // (In float a metre at 0.1 spacing is exactly 11 points; in double it would be 10.)
    float wanted = resolution > 0 ? std::floor(length / resolution + 1.0f) : 1.0f;
    // The negated tests also catch NaN, for which these comparisons are false.
    if (!(wanted >= 1.0f) || !(length > 0)) wanted = 1.0f;
    float spacing = resolution;
    int count = static_cast<int>(std::min(wanted, float(MaxPoints)));
    // MaxPoints points have one gap fewer: a length of 2000 at 0.1 wants about 20001 points, so
    // the spacing becomes 2000 / 9999, about 0.2.
    if (wanted > float(MaxPoints)) spacing = length / float(MaxPoints - 1);

    std::vector<Vector3> points(static_cast<size_t>(count));
    points.front() = from;
    // With a count of 1 both writes hit the same element, so that point is `to`.
    points.back() = to;
    if (count < 3) return points;
    const Vector3 along = (to - from) / length;
    const float a = catenary;
    // An a of 0 gives a straight rope and avoids dividing by it. At length 4 and a = 10 the middle
    // hangs 10 * (cosh(0.2) - 1), about 0.2, below the line.
    const float lowest = a != 0 ? a * std::cosh(length / (2 * a)) : 0.0f;
    // The last gap takes up the remainder: 1.05 at 0.1 gives 11 points, the tenth at 0.9, then a
    // gap of 0.15.
    for (int i = 1; i < count - 1; ++i) {
        float s = spacing * float(i);
        float sag = a != 0 ? lowest - a * std::cosh((s - length / 2) / a) : 0.0f;
        points[static_cast<size_t>(i)] = from + along * s - Vector3(0, sag, 0);
    }
    return points;
}

std::shared_ptr<Mesh> Catenary::BuildMesh(const std::vector<Vector3>& points, PrimitiveType shape, float radius,
                                          const Matrix4x4& worldToLocal) {
    auto mesh = std::make_shared<Mesh>("Marrowline");
    if (points.size() < 2) return mesh;
    shape = SegmentShape(shape);
    const Mesh& unit = *PrimitiveMeshes::Get(shape);
    const float h = ShapeHeight(shape);
    const size_t perShape = unit.vertices().size();
    const size_t segments = points.size() - 1;

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    vertices.reserve(perShape * segments);
    normals.reserve(perShape * segments);
    uv.reserve(perShape * segments);
    triangles.reserve(unit.triangles().size() * segments);
    for (size_t k = 0; k < segments; ++k) {
        const Vector3 v = points[k + 1] - points[k];
        const Quaternion r = Quat::FromToRotation(Vec3::up, v);
        // Applied right to left: lift the shape by half its height so that it starts at the
        // origin, stretch it to the segment's length, turn it from up to the segment, move it to
        // the segment's start, then go to local space.
        Matrix4x4 m = worldToLocal * glm::translate(Matrix4x4(1.0f), points[k]) * glm::mat4_cast(r) *
                      glm::scale(Matrix4x4(1.0f), Vector3(2 * radius, Vec3::Magnitude(v) / h, 2 * radius)) *
                      glm::translate(Matrix4x4(1.0f), Vector3(0, h / 2, 0));
        for (size_t i = 0; i < perShape; ++i) {
            vertices.push_back(Vector3(m * Vector4(unit.vertices()[i], 1.0f)));
            if (!unit.normals().empty()) normals.push_back(r * unit.normals()[i]);
            if (!unit.uv().empty()) uv.push_back(unit.uv()[i]);
        }
        // The shape's indices count from its own first vertex, so each copy skips the vertices
        // before it: with 24 per shape, the third segment starts at 48.
        const int offset = static_cast<int>(k * perShape);
        for (int index : unit.triangles()) triangles.push_back(index + offset);
    }
    mesh->set_vertices(std::move(vertices));
    mesh->set_triangles(std::move(triangles));
    if (!normals.empty()) mesh->set_normals(std::move(normals));
    if (!uv.empty()) mesh->set_uv(std::move(uv));
    return mesh;
}

void Catenary::Update() {
    GameObject* a = p1.get();
    GameObject* b = p2.get();
    // With either end gone the rope keeps its last mesh and position.
    if (!a || !b) return;
    std::vector<Vector3> points =
        Points(a->transform()->position(), b->transform()->position(), wireResolution, wireCatenary);
    transform()->set_position((points.front() + points.back()) * 0.5f);
    std::shared_ptr<Mesh> mesh = BuildMesh(points, primitive, wireRadius, transform()->worldToLocalMatrix());
    if (auto* filter = GetComponent<MeshFilter>()) filter->set_mesh(mesh);
    if (auto* collider = GetComponent<MeshCollider>()) collider->set_sharedMesh(mesh);
}
