#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// Left-handed: x right, y up, z forward. Euler angles in degrees apply z, then x, then y, and
// read back in [0, 360). Rotate turns in local space unless told otherwise; SetParent keeps the
// world pose unless told otherwise.
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space { Self, World };
enum class WorldPose { Keep, Reset };

class Transform final : public Component {
public:
    Transform();

    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& s) { localScale_ = s; Changed(); }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quat::Euler(e)); }

    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quat::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    // Turns the object so that its forward (or up) axis points along `v`.
    void set_forward(const Vector3& v) { set_rotation(Quat::LookRotation(v)); }
    void set_up(const Vector3& v) { set_rotation(Quat::FromToRotation(Vec3::up, v)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quat::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns forward towards the target; up hints the roll. Nothing happens for a target at the
    // object's own position.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up);

    // Hierarchy. SetParent(nullptr) makes the object a root of its scene. Parenting an object
    // under itself or a descendant is refused with a log line.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, WorldPose pose = WorldPose::Keep);
    void set_parent(Transform* parent) { SetParent(parent, WorldPose::Keep); }
    // Makes each of `children` a child of this transform, appended in the order given, as
    // SetParent with the world pose kept would one by one, but in one pass over each old
    // parent's list: moving thousands of children costs what the lists hold, not a search per
    // child. Poses are left as they are where the old parent has this transform's world pose.
    // Children already here, and this transform or its own parents, are left out (the latter
    // with SetParent's log line).
    void AdoptChildren(std::span<Transform* const> children);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;            // nullptr when out of range
    // A direct child by name, or a path of names ("Panel/Button"); nullptr when absent.
    // Inactive children are found too.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;     // true for itself too
    void DetachChildren();

    // Bumped on every change of this transform's local pose; systems that mirror poses (physics)
    // compare it to notice moves. Parents' changes are not included.
    uint64_t version() const { return version_; }
    // Bumped whenever anything below this transform changes its local pose or parent, or an
    // object below changes its layer: systems that mirror a whole subtree skip it while this stays.
    uint64_t descendantsVersion() const { return descendantsVersion_; }

private:
    void Changed() {
        ++version_;
        TellAncestors();
    }
    void TellAncestors() const {
        for (Transform* t = parent_; t; t = t->parent_) ++t->descendantsVersion_;
    }
    friend class GameObject;
    friend class Runtime;
    friend struct CloneAccess;
    Transform* parent_ = nullptr;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    uint64_t descendantsVersion_ = 0;
};

}  // namespace engine
