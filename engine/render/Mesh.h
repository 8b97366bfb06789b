#pragma once
// Triangle mesh data: positions, triangle indices and optional per-vertex normals, texture
// coordinates and colours. Meshes are shared through std::shared_ptr (many renderers draw one
// mesh). The renderer keys its GPU copy on id() and uploads again whenever version() moves on,
// so every change goes through the setters below.
//
// Winding: a triangle faces the viewer when its corners run clockwise on screen, so the normal
// of triangle (a, b, c) is cross(b - a, c - a) in our left-handed coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh& other);              // same data, a new id
    Mesh& operator=(const Mesh& other);   // takes the data, keeps its own id, bumps the version

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Replaces the positions and recomputes the bounds. Normals, uv and colours that no longer
    // match the vertex count are dropped; triangles that index past the end are dropped too.
    void set_vertices(std::vector<Vector3> vertices);
    const std::vector<int>& triangles() const { return triangles_; }
    // Replaces the index list (three per triangle) and recomputes the bounds. A list whose
    // length is not a multiple of three or that indexes a missing vertex is refused with a log
    // line, and the mesh keeps its old triangles.
    bool set_triangles(std::vector<int> triangles);
    const std::vector<Vector3>& normals() const { return normals_; }
    // Per-vertex normals; a list whose length differs from the vertex count is refused (logged).
    bool set_normals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    bool set_uv(std::vector<Vector2> uv);            // as set_normals
    const std::vector<Vector4>& colors() const { return colors_; }
    bool set_colors(std::vector<Vector4> colors);    // as set_normals; empty means white
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // Removes every vertex and triangle.
    void Clear();
    // Per-vertex normals from the triangles: each vertex gets the area-weighted average of the
    // faces that use it. Vertices shared by no triangle get (0, 1, 0).
    void RecalculateNormals();
    // The box around every vertex (an empty box at the origin for a mesh with no vertices).
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Unique per mesh object for the life of the process; never reused.
    uint64_t id() const { return id_; }
    // Moves on with every change of the data.
    uint64_t version() const { return version_; }

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector4> colors_;
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
