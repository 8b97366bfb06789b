#pragma once
// The built-in shapes, each built once on first use and shared by every renderer that draws it.
// Sizes follow the common engine: a unit cube, a sphere of radius 0.5, a capsule and a cylinder
// 2 high with radius 0.5 (along y), a 10 x 10 plane facing up and a 1 x 1 quad facing -z (the
// way a default camera looks at it). All are centred on the origin and have normals and uv.
// The shared meshes must not be changed: copy one (std::make_shared<Mesh>(*Cube())) to edit it.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Cube();       // 24 vertices, 12 triangles
    static std::shared_ptr<Mesh> Sphere();     // latitude-longitude sphere
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Cylinder();   // side plus two flat caps
    static std::shared_ptr<Mesh> Plane();      // 11 x 11 vertices, 200 triangles
    static std::shared_ptr<Mesh> Quad();       // 4 vertices, 2 triangles
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
};

// A new object with a MeshFilter and MeshRenderer drawing the shape with a fresh default
// material (as the editor's "create primitive"); no collider, that is the physics layer's job.
class GameObject;
GameObject* CreatePrimitive(PrimitiveType type, std::string_view name = {});

}  // namespace engine
