/*
 * Keeps triangle mesh data consistent while it is edited. Positions come first: index lists and
 * per-vertex lists are checked against the current vertex count, and new positions discard
 * whatever no longer fits them. An accepted setter call advances the version; a refused one leaves
 * both data and version as they were. Identity is separate from content, so assignment replaces
 * the data but not the id.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/log/Log.h"

namespace engine {

namespace {
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    // Relaxed ordering is enough: the ids need only differ, and no other data is published through
    // the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string n) : name(std::move(n)), id_(NextMeshId()) {}

// version_ is not copied and starts at 1 again, which is unambiguous only because the id is new.
// Moving a mesh also lands here, since declaring a copy constructor suppresses the implicit move.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      triangles_(o.triangles_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      bounds_(o.bounds_),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices_ = o.vertices_;
    triangles_ = o.triangles_;
    normals_ = o.normals_;
    uv_ = o.uv_;
    colors_ = o.colors_;
    bounds_ = o.bounds_;
    Changed();
    return *this;
}

void Mesh::set_vertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    size_t n = vertices_.size();
    // Lists of the right length stay, although their values were made for the old positions.
    if (normals_.size() != n) normals_.clear();
    if (uv_.size() != n) uv_.clear();
    if (colors_.size() != n) colors_.clear();
    // Keep only whole triangles whose corners still exist, so the index list never points past
    // the end of the vertex list.
    std::vector<int> kept;
    kept.reserve(triangles_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // With 3 vertices left, (0, 1, 2) stays and (1, 2, 3) goes as a whole.
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    triangles_ = std::move(kept);
    RecalculateBounds();
    Changed();
}

bool Mesh::set_triangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh \"" + name + "\": the triangle list length must be a multiple of 3");
        return false;
    }
    // The whole list is checked before anything is stored, so a bad index near the end cannot
    // leave it half replaced.
    for (int index : triangles) {
        if (index < 0 || size_t(index) >= vertices_.size()) {
            Log::Error("Mesh \"" + name + "\": a triangle index is out of range of the vertices");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    RecalculateBounds();
    Changed();
    return true;
}

namespace {
template <class T>
bool SetPerVertex(std::vector<T>& target, std::vector<T> values, size_t count, const std::string& mesh,
                  const char* what) {
    // An empty list passes whatever the count, which is how a caller removes the attribute.
    if (!values.empty() && values.size() != count) {
        Log::Error("Mesh \"" + mesh + "\": the number of " + what + " must match the vertex count");
        return false;
    }
    target = std::move(values);
    return true;
}
}  // namespace

bool Mesh::set_normals(std::vector<Vector3> normals) {
    if (!SetPerVertex(normals_, std::move(normals), vertices_.size(), name, "normals")) return false;
    Changed();
    return true;
}

bool Mesh::set_uv(std::vector<Vector2> uv) {
    if (!SetPerVertex(uv_, std::move(uv), vertices_.size(), name, "uv coordinates")) return false;
    Changed();
    return true;
}

bool Mesh::set_colors(std::vector<Vector4> colors) {
    if (!SetPerVertex(colors_, std::move(colors), vertices_.size(), name, "colours")) return false;
    Changed();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    bounds_ = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size(), Vector3(0));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The unnormalised cross product is twice the face area, which weights larger faces more.
        Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (Vector3& n : sum) {
        float len = glm::length(n);
        // Faces that cancel out or have no area leave a sum near zero, which cannot be normalised.
        n = len > 1e-12f ? n / len : Vec3::up;
    }
    normals_ = std::move(sum);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out: x values from 5 to 7 give 5..7, not 0..7.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
