/*
 * Builds scene objects, links them into the tree and finds them again by name, path or tag.
 * Ownership runs downward: a parent holds its children through unique_ptr and a root is handed to
 * RuntimeBookkeeping, so the raw pointers returned here own nothing. SetActive and AttachComponent
 * update the object's own fields first and only then tell RuntimeBookkeeping, which carries the
 * change to the rest of the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeBookkeeping.h"
#include "engine/log/Log.h"

namespace engine {

// The Transform does not go through AttachComponent, so its owner and skip bits are set by hand
// here.
GameObject::GameObject() {
    ++live_;
    name_ = "GameObject";
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->skipPhases_ = SkippedPhasesOf<Transform>();
    t->skipCallbacks_ = SkippedCallbacksOf<Transform>();
    transform_ = t.get();
    components_.push_back(std::move(t));
    // The null entry keeps cloners_ in step with components_, where index 0 is the Transform.
    cloners_.push_back(nullptr);
}

GameObject::~GameObject() {
    // Children first, then components, in reverse order of creation.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
    cloners_.clear();
    --live_;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    if (parent) {
        RuntimeBookkeeping::HierarchyChanged();
        go->transform_->parent_ = parent;
        parent->gameObject()->children_.push_back(std::move(owned));
        // A child made under an inactive parent starts inactive in the hierarchy, although its own
        // activeSelf_ is true.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        RuntimeBookkeeping::AddRoot(std::move(owned), RuntimeBookkeeping::creationScene());
    }
    return go;
}

Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->transform_->parent_) go = go->transform_->parent_->gameObject();
    return go->scene_;
}

GameObject* GameObject::ParentObject() const {
    return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    RuntimeBookkeeping::HierarchyChanged();
}

void GameObject::set_layer(int layer) {
    // A layer is one bit of the 32-bit mask LayerMask::GetMask builds, hence the range.
    if (layer < 0 || layer > 31) {
        Log::Warning("A layer must lie between 0 and 31; \"" + name_ + "\" keeps layer " + std::to_string(layer_));
        return;
    }
    // Stopping here on an unchanged layer also ends the recursion when a component answers
    // OnLayerChanged by setting the same layer again.
    if (layer_ == layer) return;
    if (transform_) {
        ++transform_->descendantsVersion_;
        transform_->TellAncestors();
    }
    layer_ = layer;
    // By index: a component may answer by changing the layer again or by adding components.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].get(); c && !c->isBeingDestroyed()) c->OnLayerChanged();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RuntimeBookkeeping::RefreshActivation(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // Both vectors grow together, before Attached runs: on an active object attaching leads to
    // Awake, which may already look up its own component.
    components_.push_back(std::move(component));
    cloners_.push_back(cloner);
    RuntimeBookkeeping::Attached(raw);
    return raw;
}

bool GameObject::SendMessage(std::string_view method, const std::any& arg) {
    bool found = false;
    // The handles are a snapshot, because a handler may add or destroy components. One destroyed
    // meanwhile reads empty and is skipped, and one added meanwhile is not called.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get()) found = c->ReceiveMessage(method, arg) || found;
    return found;
}

// For "/Canvas/HUD/Bar" the leading slash is dropped, "Canvas" is compared with the root names and
// "HUD/Bar" goes to Transform::Find. A root whose match is missing or inactive is passed over, so
// a later root of the same name can still answer.
static GameObject* FindByPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* found = nullptr;
    for (Scene* s : Runtime::Get().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->name() != first) continue;
            Transform* t = slash == std::string_view::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) {
                found = t->gameObject();
                break;
            }
        }
        if (found) break;
    }
    return found;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
    GameObject* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (go->name() == nameOrPath) found = go;
        return found == nullptr;
    }, false);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (go->tag_ == tag) found = go;
        return found == nullptr;
    }, false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime::Get().ForEachObject([&](GameObject* go) {
        if (go->tag_ == tag) out.push_back(go);
        return true;
    }, false);
    return out;
}

void Destroy(Object* object, float delay) { RuntimeBookkeeping::QueueDestroy(object, delay); }
void DestroyImmediate(Object* object) {
    if (object) RuntimeBookkeeping::DestroyNow(object);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) RuntimeBookkeeping::MoveToPersistent(object);
}

}  // namespace engine
