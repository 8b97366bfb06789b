/*
 * Computes world poses from local ones by walking up the parent chain on each call, and moves
 * objects between parents. Only the local pose is stored; the world setters convert into the
 * parent's space and end in the local setters, which check the value and bump the version
 * counters. An object is owned by a unique_ptr in its parent's children_ or its scene's roots_, so
 * reparenting must move that pointer together with parent_. Both reparenting methods read world
 * poses before the links change and refresh activation last.
 */
#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeBookkeeping.h"
#include "engine/log/Log.h"

namespace engine {

Transform::Transform() { isTransform_ = true; }

// The value is refused before it is stored, so one NaN cannot reach the children, whose world
// positions are built from this one. set_position, Translate and RotateAround come through here
// too.
void Transform::set_localPosition(const Vector3& p) {
    if (!Mathf::IsFinite(p)) {
        Log::Warning("A non-finite position for \"" + gameObject()->name() + "\" was ignored");
        return;
    }
    localPosition_ = p;
    Changed();
}
void Transform::set_localRotation(const Quaternion& q) {
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
        Log::Warning("A non-finite rotation for \"" + gameObject()->name() + "\" was ignored");
        return;
    }
    // Normalizing here stops rounding errors from building up over many small turns. glm returns
    // the identity for a zero quaternion.
    localRotation_ = glm::normalize(q);
    Changed();
}

// Scale applies first, then rotation, then translation, and the parent's matrix goes on the left:
// with scale 2 and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::set_position(const Vector3& p) {
    set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::set_rotation(const Quaternion& q) {
    // Solves parent * local = q for local; the inverse must stand on the left because quaternion
    // products do not commute.
    set_localRotation(parent_ ? Quat::Inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    set_position(p);
    set_rotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->TransformPoint(local) : local;
}
// Undoes TransformPoint from the root down, then offset, rotation and scale in that order: with
// position 5 and scale 2 on x, 7 becomes 2 and then 1. An axis scaled to zero cannot be undone and
// gives 0 in place of infinity or NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = Quat::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * (localScale_ * v);
    return parent_ ? parent_->TransformVector(local) : local;
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 unrotated = Quat::Inverse(localRotation_) * inParent;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
    set_position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}
// The side of the product picks the axes: on the right the turn is about the object's own axes, on
// the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quat::Euler(eulers);
    if (space == Space::Self) set_localRotation(localRotation_ * q);
    else set_rotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) set_localRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    else set_rotation(Quat::AngleAxis(degrees, axis) * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    set_rotation(Quat::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* parent, WorldPose pose) {
    if (parent == parent_) return;
    GameObject* self = gameObject();
    if (parent && parent->IsChildOf(this)) {
        Log::Warning("\"" + self->name() + "\" cannot become a child of itself or of its own child");
        return;
    }
    // These read through the old parent, so they must be taken before the link changes.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = self->scene();
    TellAncestors();   // the old ancestors lose this subtree
    std::unique_ptr<GameObject> owned = RuntimeBookkeeping::DetachFromOwner(self);
    if (!owned) return;
    if (parent) {
        parent_ = parent;
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        RuntimeBookkeeping::AddRoot(std::move(owned), scene ? scene : RuntimeBookkeeping::creationScene());
    }
    if (pose == WorldPose::Keep) {
        set_position(worldPos);
        set_rotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5.
        // A parent scale of 0 leaves the world value as it is.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Covers the scale written directly above and the Reset case, where no setter ran, and tells
    // the new ancestors.
    Changed();
    // Comes last because waking or disabling components can run their code, which should find the
    // parent and pose settled.
    RuntimeBookkeeping::RefreshActivation(self);
}

namespace {
// The set of objects being moved, looked up by address alone: the pass over an old parent's list
// asks it about each entry, so the children that stay are never read, only their pointers.
class MovingSet {
public:
    // Keeps the table at most half full, so probing always meets an empty slot and ends; 100
    // objects get 256 slots. The size must be a power of two for mask_ to wrap the index.
    explicit MovingSet(size_t count) {
        size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, nullptr);
        mask_ = size - 1;
    }
    bool Insert(const GameObject* go) {   // false when already in
        for (size_t i = Slot(go);; i = (i + 1) & mask_) {
            if (slots_[i] == go) return false;
            if (!slots_[i]) {
                slots_[i] = go;
                return true;
            }
        }
    }
    // The first empty slot proves absence, because entries are never removed.
    bool Contains(const GameObject* go) const {
        for (size_t i = Slot(go);; i = (i + 1) & mask_) {
            if (slots_[i] == go) return true;
            if (!slots_[i]) return false;
        }
    }

private:
    size_t Slot(const GameObject* go) const {
        // Drops the low four address bits, which alignment tends to make equal, and takes the slot
        // from the mixed higher bits of the product.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(go) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
    }
    std::vector<const GameObject*> slots_;
    size_t mask_ = 0;
};
}  // namespace

// Works in passes: gather the accepted children and their world poses while the old links are
// intact, strip them from the old lists, attach them here, then refresh activation.
void Transform::AdoptChildren(std::span<Transform* const> children) {
    GameObject* self = gameObject();
    struct OldParent {
        Transform* transform;
        bool samePose;   // has this transform's world pose: locals stay as they are
        bool active;
    };
    struct Moving {
        Transform* child;
        size_t parent;   // index into `parents`; roots: npos
        Vector3 position, scale;
        Quaternion rotation;
    };
    constexpr size_t kRoot = ~size_t(0);
    const Vector3 hereP = position(), hereS = lossyScale();
    const Quaternion hereR = rotation();
    std::vector<OldParent> parents;
    std::vector<Moving> moving;
    moving.reserve(children.size());
    MovingSet picked(children.size());
    // Thousands of children lie all over the heap: ask for the ones a few places on early.
    constexpr size_t kAhead = 8;
    for (size_t at = 0; at < children.size(); ++at) {
        if (at + kAhead < children.size() && children[at + kAhead]) __builtin_prefetch(children[at + kAhead]);
        Transform* child = children[at];
        if (!child || child->parent_ == this) continue;
        GameObject* go = child->gameObject();
        if (IsChildOf(child)) {
            Log::Warning("\"" + go->name() + "\" cannot become a child of itself or of its own child");
            continue;
        }
        // A second entry would give the object two owners.
        if (!picked.Insert(go)) continue;   // listed twice
        Moving m{child, kRoot, {}, {}, {}};
        if (Transform* p = child->parent_) {
            size_t i = parents.size();
            // Children mostly come from one parent: the last one is tried first.
            if (!parents.empty() && parents.back().transform == p) i = parents.size() - 1;
            else
                for (size_t k = 0; k < parents.size(); ++k)
                    if (parents[k].transform == p) i = k;
            if (i == parents.size())
                parents.push_back({p, p->position() == hereP && p->rotation() == hereR && p->lossyScale() == hereS,
                                   p->gameObject()->activeInHierarchy()});
            m.parent = i;
        }
        // A child whose old parent has the same pose keeps its local values, so its world pose is
        // not even computed.
        if (m.parent == kRoot || !parents[m.parent].samePose) {
            m.position = child->position();
            m.rotation = child->rotation();
            m.scale = child->lossyScale();
        }
        moving.push_back(m);
    }
    if (moving.empty()) return;
    RuntimeBookkeeping::HierarchyChanged();
    // Ownership passes by hand: each old list lets go of its picked children in one pass, and
    // the new list takes them below.
    for (const OldParent& p : parents) {
        // The old parents' ancestors lose these subtrees.
        ++p.transform->descendantsVersion_;
        p.transform->TellAncestors();
        auto& list = p.transform->gameObject()->children_;
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            // Release drops ownership without deleting the object; the kept ones close up in
            // order, so a, B, c, D with B and D picked becomes a, c.
            if (picked.Contains(list[i].get())) {
                (void)list[i].release();
                continue;
            }
            if (out != i) list[out] = std::move(list[i]);
            ++out;
        }
        // The slots cut off hold emptied pointers, so no object is destroyed.
        list.resize(out);
    }
    auto& into = self->children_;
    into.reserve(into.size() + moving.size());
    std::vector<GameObject*> refresh;
    const bool activeHere = self->activeInHierarchy();
    for (const Moving& m : moving) {
        GameObject* go = m.child->gameObject();
        if (m.parent == kRoot) {
            std::unique_ptr<GameObject> owned = RuntimeBookkeeping::DetachFromOwner(go);
            if (!owned) continue;
            (void)owned.release();
        }
        m.child->parent_ = this;
        into.emplace_back(go);
        if (m.parent == kRoot || !parents[m.parent].samePose) {
            m.child->set_position(m.position);
            m.child->set_rotation(m.rotation);
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
            m.child->localScale_ = {safeDiv(m.scale.x, hereS.x), safeDiv(m.scale.y, hereS.y),
                                    safeDiv(m.scale.z, hereS.z)};
        }
        // The new ancestors hear of the change once, below.
        ++m.child->version_;
        // Activation can change only where the old parent's activity differs from this one's; a
        // former root had no parent to switch it off and counts as active.
        if ((m.parent == kRoot ? true : parents[m.parent].active) != activeHere) refresh.push_back(go);
    }
    ++descendantsVersion_;
    TellAncestors();
    // Callbacks run once every child is in place, so they see the finished hierarchy.
    std::vector<Ref<GameObject>> later(refresh.begin(), refresh.end());
    // A callback may destroy an object still waiting, hence the test of each Ref.
    for (const Ref<GameObject>& ref : later)
        if (GameObject* go = ref.get()) RuntimeBookkeeping::RefreshActivation(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}
int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }
Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)]->transform();
}
// Walks one name per level and takes the first match without going back: "Panel/Button" fails if
// the first Panel lacks a Button, though a second has one. An empty path returns nullptr, and a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& k : at->gameObject()->children_)
            if (k->name() == part) {
                next = k->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}
int Transform::GetSiblingIndex() const {
    // Roots are ordered in the scene's own list; an object with neither parent nor scene reports
    // 0.
    const auto* list = parent_ ? &parent_->gameObject()->children_ : (gameObject()->scene_ ? &gameObject()->scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}
void Transform::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->gameObject()->children_ : (gameObject()->scene_ ? &gameObject()->scene_->roots_ : nullptr);
    if (!list) return;
    int from = GetSiblingIndex();
    // The index is the final place after removal: in a, b, c, d, moving a to 2 gives b, c, a, d.
    // Clamping to size - 1 keeps the insertion valid once the list is one shorter.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    RuntimeBookkeeping::HierarchyChanged();
    // Held in a local so that erase destroys an empty pointer, not the object.
    auto owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
// Starts at this transform, so it also catches self-parenting in SetParent; a null other gives
// false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, WorldPose::Keep);
}

}  // namespace engine
