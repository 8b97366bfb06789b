/*
 * Builds named templates on demand and deep-copies object hierarchies. The registry maps a name to
 * its builder and, after the first Get, to a handle on the built object, which is parented under
 * an inactive holder in a private scene. The Instantiate overloads end in InstantiateImpl, which
 * copies the tree, places it, sets the pose, retargets handles and then releases activation. That
 * order matters, because components must not wake while their handles still point into the
 * original.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeBookkeeping.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
struct Registry {
    // The transparent comparator lets a string_view be looked up without building a string first.
    std::map<std::string, Prefabs::Builder, std::less<>> builders;
    std::map<std::string, Ref<GameObject>, std::less<>> built;
    std::unique_ptr<Scene> storage = std::make_unique<Scene>("Templates", -1);
    Ref<GameObject> storageRoot;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

// Lets this file reach GameObject's private parts through Runtime's friendship.
struct CloneAccess {
    static std::unique_ptr<GameObject> Copy(const GameObject* src, CloneScope& scope, const Component* find,
                                            Component** found, Transform* parent);
    static void Place(std::unique_ptr<GameObject> go, Transform* parent) {
        RuntimeBookkeeping::HierarchyChanged();
        if (parent) parent->gameObject()->children_.push_back(std::move(go));
        else RuntimeBookkeeping::AddRoot(std::move(go), RuntimeBookkeeping::creationScene());
    }
};

// A template already built from the old builder is destroyed and forgotten, so the next Get builds
// from the new one. Copies made earlier are separate objects and stay.
void Prefabs::Register(std::string name, Builder builder) {
    auto& r = registry();
    if (auto it = r.built.find(name); it != r.built.end()) {
        if (GameObject* old = it->second.get()) DestroyImmediate(old);
        r.built.erase(it);
    }
    r.builders[std::move(name)] = std::move(builder);
}

bool Prefabs::Has(std::string_view name) { return registry().builders.count(name) > 0; }

GameObject* Prefabs::Get(std::string_view name) {
    auto& r = registry();
    // A handle whose template was destroyed reads as empty, so control falls through and the
    // template is built again.
    if (auto it = r.built.find(name); it != r.built.end())
        if (GameObject* go = it->second.get()) return go;
    auto b = r.builders.find(name);
    if (b == r.builders.end()) {
        Log::Warning("No template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    Scene* previous = RuntimeBookkeeping::creationSceneOverride();
    RuntimeBookkeeping::BeginDeferredActivation();
    RuntimeBookkeeping::set_creationScene(r.storage.get());
    if (!r.storageRoot) {
        GameObject* holder = GameObject::Create("Templates");
        holder->SetActive(false);   // nothing under it ever wakes
        r.storageRoot = holder;
    }
    GameObject* root = nullptr;
    try {
        root = b->second();
    } catch (const std::exception& e) {
        Log::Error("Building the template \"" + std::string(name) + "\" failed: " + e.what());
    }
    RuntimeBookkeeping::set_creationScene(previous);
    // The template must be under the inactive holder before activation is released, or its
    // components could wake.
    if (root) root->transform()->SetParent(r.storageRoot->transform(), WorldPose::Reset);
    RuntimeBookkeeping::EndDeferredActivation({r.storageRoot.get()});
    if (!root) return nullptr;
    r.built[std::string(name)] = root;
    return root;
}

// Copies one object and then its children, depth first. The new transform gets its parent pointer
// here, but the caller must add the returned object to a child or root list. Each object and
// component copied is mapped to its copy for Apply: a root with two children and no components
// besides transforms gives six pairs.
std::unique_ptr<GameObject> CloneAccess::Copy(const GameObject* src, CloneScope& scope, const Component* find,
                                              Component** found, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->name_ = src->name_;
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    // This is the object's own flag, so a copy of a template does not take over the inactive state
    // of the holder above it.
    go->activeSelf_ = src->activeSelf_;
    Transform* t = go->transform_;
    const Transform* st = src->transform_;
    t->localPosition_ = st->localPosition_;
    t->localRotation_ = st->localRotation_;
    t->localScale_ = st->localScale_;
    t->parent_ = parent;
    scope.Map(src, go.get());
    scope.Map(st, t);
    // The transform needs its own check because the component loop starts at index 1.
    if (find == st && found) *found = t;
    for (size_t i = 1; i < src->components_.size(); ++i) {
        const Component* c = src->components_[i].get();
        Component::Cloner cloner = src->cloners_[i];
        if (!cloner) {
            Log::Warning("A component of \"" + src->name_ + "\" cannot be copied and was left out of the copy");
            continue;
        }
        // Handles copied by the component's copy constructor note themselves in the current
        // CloneScope, so the scope must exist before this runs.
        std::unique_ptr<Component> copy = cloner(*c);
        scope.Map(c, copy.get());
        if (c == find && found) *found = copy.get();
        // The cloner is handed on because copying this copy later needs one for the component too.
        go->AttachComponent(std::move(copy), cloner);
    }
    for (const auto& child : src->children_)
        go->children_.push_back(Copy(child.get(), scope, find, found, t));
    return go;
}

GameObject* InstantiateImpl(const GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, const Component* find, Component** found) {
    if (!original) {
        Log::Warning("Instantiate was given no object to copy");
        return nullptr;
    }
    RuntimeBookkeeping::BeginDeferredActivation();
    GameObject* root = nullptr;
    {
        CloneScope scope;
        std::unique_ptr<GameObject> owned = CloneAccess::Copy(original, scope, find, found, parent);
        root = owned.get();
        // Only the root is renamed: "Coin" becomes "Coin(Clone)", and a copy of that copy ends in
        // "(Clone)(Clone)".
        root->set_name(root->name() + "(Clone)");
        CloneAccess::Place(std::move(owned), parent);
        if (position) root->transform()->set_position(*position);
        if (rotation) root->transform()->set_rotation(*rotation);
        // Runs after the whole tree is copied, since a handle may point to an object that is
        // copied later than the component holding it. The scope then closes before activation is
        // released, so handles copied from then on are not noted in it.
        scope.Apply();
    }
    RuntimeBookkeeping::EndDeferredActivation({root});
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation, nullptr, nullptr);
}
GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    GameObject* t = Prefabs::Get(templateName);
    return t ? Instantiate(t, parent) : nullptr;
}
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* t = Prefabs::Get(templateName);
    return t ? Instantiate(t, position, rotation, parent) : nullptr;
}

// The holder object stays in storage and is used again by the next template built.
void Prefabs::Clear() {
    auto& r = registry();
    for (auto& [name, ref] : r.built)
        if (GameObject* go = ref.get()) DestroyImmediate(go);
    r.built.clear();
    r.builders.clear();
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : registry().builders) out.push_back(name);
    return out;
}

}  // namespace engine
