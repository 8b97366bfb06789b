/*
 * Generates the built-in shapes and makes objects that draw them. A build function fills a Builder
 * with vertices and triangles, and Finish() turns the result into a Mesh. The public getters hold
 * these meshes in function-local statics, so a shape is built on first request and the same
 * pointer is returned afterwards. CreatePrimitive() attaches that shared mesh to a new object but
 * gives it a material of its own.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Collects one shape. The arrays v, n and uv run in parallel and t indexes them, so vertices must
// go in through Add() to keep the three the same length.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int Add(const Vector3& p, const Vector3& normal, const Vector2& coord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(coord);
        return static_cast<int>(v.size()) - 1;
    }
    // Adds a triangle and turns it to face the way its corners' normals point, so every
    // builder below can list corners in whatever order its loops produce.
    void Tri(int a, int b, int c) {
        // This cross product is the mesh's facing rule. If it points against the summed corner
        // normals, swapping two corners reverses it. The corners must therefore carry their final
        // normals before Tri() is called.
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // Splits along the a-c diagonal, so the corners must go round the outline in order, in either
    // direction.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat rectangle facing `normal`, spanning +-u and +-w around `center`.
    void Face(const Vector3& center, const Vector3& normal, const Vector3& u, const Vector3& w) {
        int a = Add(center - u - w, normal, {0, 0});
        int b = Add(center - u + w, normal, {0, 1});
        int c = Add(center + u + w, normal, {1, 1});
        int d = Add(center + u - w, normal, {1, 0});
        Quad(a, b, c, d);
    }
    // Rings of vertices (rings x (segments + 1)), joined by quads; the seam column is doubled so
    // the texture wraps once.
    void JoinRings(int first, int rings, int segments) {
        // One column more than there are segments: with 24 segments a ring has 25 vertices, the
        // last at the position of the first but with u = 1 instead of 0.
        int stride = segments + 1;
        for (int r = 0; r + 1 < rings; ++r) {
            for (int s = 0; s < segments; ++s) {
                int a = first + r * stride + s;
                int b = a + 1, c = a + stride + 1, d = a + stride;
                // Rings that shrink to a point give degenerate halves; skip those.
                if (v[a] == v[b]) Tri(a, c, d);
                else if (v[c] == v[d]) Tri(a, b, c);
                else Quad(a, b, c, d);
            }
        }
    }
    // Positions go in first because the mesh checks the other lists against them. The lists are
    // moved out, so a Builder is finished only once.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->set_vertices(std::move(v));
        mesh->set_triangles(std::move(t));
        mesh->set_normals(std::move(n));
        mesh->set_uv(std::move(uv));
        return mesh;
    }
};

constexpr int kSegments = 24;
constexpr float kTau = 2.0f * Mathf::PI;

// Unit vector in the horizontal plane: angle 0 is +z and a quarter turn is +x.
Vector3 Around(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

std::shared_ptr<Mesh> BuildCube() {
    Builder b;
    const Vector3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};
    for (int i = 0; i < 3; ++i) {
        for (float sign : {1.0f, -1.0f}) {
            // Six faces with four corners of their own give 24 vertices; sharing corners would
            // blend the normals and round off the edges.
            Vector3 normal = axes[i] * sign;
            Vector3 w = axes[(i + 1) % 3] * 0.5f;
            // Perpendicular to both and already half a unit long, because w is. For +x, w is (0,
            // 0.5, 0) and u comes out as (0, 0, 0.5).
            Vector3 u = glm::cross(normal, w);
            b.Face(normal * 0.5f, normal, u, w);
        }
    }
    return b.Finish("Cube");
}

// Latitude rings from the bottom pole to the top one; `stretch` splits the sphere at its equator
// and moves the halves apart (a capsule).
std::shared_ptr<Mesh> BuildRoundShape(const char* name, float radius, float stretch) {
    Builder b;
    const int halfRings = 8;
    int rings = 0;
    // Two radii plus the gap: 1 for the sphere, 0.5 * 2 + 0.5 * 2 = 2 for the capsule.
    float totalHeight = 2 * radius + 2 * stretch;
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= halfRings; ++r) {
            // The bottom half runs from -90 to 0 degrees, the top half from 0 to 90.
            float lat = (half == 0 ? -1.0f + float(r) / halfRings : float(r) / halfRings) * (Mathf::PI / 2);
            // The sphere ends up with 17 rings. A capsule keeps both equators, 18 rings, and the
            // quads between those two form its straight side.
            if (stretch == 0 && half == 1 && r == 0) continue;   // a sphere shares its equator
            float y = std::sin(lat) * radius + (half == 0 ? -stretch : stretch);
            bool pole = (half == 0 && r == 0) || (half == 1 && r == halfRings);
            // cos() of a rounded quarter turn need not be exactly 0, and JoinRings() finds poles
            // by exact equality of positions.
            float ring = pole ? 0.0f : std::cos(lat) * radius;   // exactly a point, so the caps close
            for (int s = 0; s <= kSegments; ++s) {
                float angle = kTau * float(s) / kSegments;
                Vector3 dir = Around(angle);
                Vector3 normal = dir * std::cos(lat) + Vec3::up * std::sin(lat);
                // The v coordinate follows height, not latitude: the capsule's lower equator at y
                // = -0.5 gets (-0.5 + 1) / 2 = 0.25.
                b.Add(dir * ring + Vec3::up * y, glm::normalize(normal),
                      {float(s) / kSegments, (y + totalHeight / 2) / totalHeight});
            }
            ++rings;
        }
    }
    b.JoinRings(0, rings, kSegments);
    return b.Finish(name);
}

std::shared_ptr<Mesh> BuildCylinder() {
    Builder b;
    const float radius = 0.5f, halfHeight = 1.0f;
    // The side has its own rim vertices with outward normals; the caps below add theirs again with
    // vertical ones, which keeps the edge sharp.
    for (int ring = 0; ring < 2; ++ring) {
        float y = ring == 0 ? -halfHeight : halfHeight;
        for (int s = 0; s <= kSegments; ++s) {
            Vector3 dir = Around(kTau * float(s) / kSegments);
            b.Add(dir * radius + Vec3::up * y, dir, {float(s) / kSegments, float(ring)});
        }
    }
    b.JoinRings(0, 2, kSegments);
    for (float sign : {-1.0f, 1.0f}) {
        Vector3 normal = Vec3::up * sign;
        int center = b.Add(normal * halfHeight, normal, {0.5f, 0.5f});
        // Taken after the centre is added, so it is the index of the first rim vertex.
        int first = static_cast<int>(b.v.size());
        for (int s = 0; s < kSegments; ++s) {
            Vector3 dir = Around(kTau * float(s) / kSegments);
            b.Add(dir * radius + normal * halfHeight, normal, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
        }
        // The cap's flat texture mapping needs no doubled seam, so the modulo closes the fan: s =
        // 23 joins rim vertices 23 and 0.
        for (int s = 0; s < kSegments; ++s) b.Tri(center, first + s, first + (s + 1) % kSegments);
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> BuildPlane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({5.0f - float(x), 0.0f, 5.0f - float(z)}, Vec3::up, {float(x) / cells, float(z) / cells});
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Rows are 11 vertices long: the cell at x = 2, z = 1 has corners 13, 14, 25 and 24.
            int a = z * (cells + 1) + x;
            b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
    Builder b;
    // Seen along +z, texture coordinate (0, 0) is at the lower left.
    b.Face(Vec3::zero, Vec3::back, Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0));
    return b.Finish("Quad");
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    // The language runs this initialiser once, even if threads race to make the first call. The
    // static's own reference keeps the mesh alive after its users let go.
    static const std::shared_ptr<Mesh> mesh = BuildCube();
    return mesh;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Sphere() {
    static const std::shared_ptr<Mesh> mesh = BuildRoundShape("Sphere", 0.5f, 0.0f);
    return mesh;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Capsule() {
    static const std::shared_ptr<Mesh> mesh = BuildRoundShape("Capsule", 0.5f, 0.5f);
    return mesh;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder() {
    static const std::shared_ptr<Mesh> mesh = BuildCylinder();
    return mesh;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Plane() {
    static const std::shared_ptr<Mesh> mesh = BuildPlane();
    return mesh;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    static const std::shared_ptr<Mesh> mesh = BuildQuad();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return Cube();
}

GameObject* CreatePrimitive(PrimitiveType type, std::string_view name) {
    std::shared_ptr<Mesh> mesh = PrimitiveMeshes::Get(type);
    GameObject* go = GameObject::Create(name.empty() ? mesh->name : std::string(name));
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    // A material per object, so recolouring one primitive leaves the others alone.
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(std::make_shared<Material>("Default-Material"));
    return go;
}

}  // namespace engine
