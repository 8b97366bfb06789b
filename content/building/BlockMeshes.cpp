/*
 * Builds one mesh from many boxes by copying the unit cube for each part: a corner is scaled by
 * the size, then turned, then moved to the centre, and an empty list gives an empty mesh.
 */
#include "content/building/BlockMeshes.h"

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

using namespace engine;

namespace content {

std::shared_ptr<Mesh> MergeBoxes(const char* name, const std::vector<BoxPart>& parts) {
    const Mesh& cube = *PrimitiveMeshes::Cube();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> colors;
    std::vector<int> triangles;
    for (const BoxPart& part : parts) {
        const Quaternion turn = Quat::Euler(part.euler);
        // The cube's indices count from 0, so each copy is shifted by the vertices already there;
        // without this, every box would redraw the first.
        const int offset = static_cast<int>(vertices.size());
        for (size_t i = 0; i < cube.vertices().size(); ++i) {
            vertices.push_back(part.center + turn * (cube.vertices()[i] * part.size));
            normals.push_back(turn * cube.normals()[i]);
            colors.push_back(part.color);
        }
        for (int index : cube.triangles()) triangles.push_back(index + offset);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->set_vertices(std::move(vertices));
    mesh->set_triangles(std::move(triangles));
    mesh->set_normals(std::move(normals));
    mesh->set_colors(std::move(colors));
    return mesh;
}

}  // namespace content
