#pragma once
// Scene objects: a name, a tag, a physics layer, an active flag, components and ordered
// children. Every object has a Transform, its first component. Objects are owned by their parent
// (roots by their scene); create them with GameObject::Create and remove them with Destroy.
// An object is active in the hierarchy when it and all its parents are active; find operations
// see active objects only unless told otherwise.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // A new active object at the origin, as a root of the active scene or a child of `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;
    // How many game objects exist now, in every scene, the templates' storage and the destroy
    // queue included. Every other live Object (ObjectTable::LiveCount) is a component.
    static size_t LiveCount() { return live_; }

    const std::string& name() const override { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    Scene* scene() const;

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0 to 31; other values are refused with a log line.
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake/OnEnable where due, in hierarchy order; deactivating calls OnDisable
    // and stops the routines of every component that leaves the active hierarchy.
    void SetActive(bool value);
    bool isBeingDestroyed() const { return destroying_; }

    // Adds a component. On an active object it is created and enabled at once (Awake, OnEnable).
    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler registered under `method` by this object's components; returns whether
    // any was found.
    bool SendMessage(std::string_view method, const std::any& arg = {});

    // Finds an active object by name, or by a path of names ("Canvas/HUD/Bar") from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Internal to the engine: attach a component built elsewhere (Instantiate, AddComponent).
    Component* AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner = nullptr);
    GameObject* ParentObject() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Transform;
    friend class Runtime;
    friend struct CloneAccess;
    GameObject();
    GameObject(const GameObject&) = delete;

    std::string name_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;               // set on roots; children ask their root
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component::Cloner> cloners_;   // beside components_, one each
    std::vector<std::unique_ptr<GameObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool removing_ = false;
    static inline size_t live_ = 0;
};

// Destroys an object or a component at the end of the current frame, or `delay` seconds later.
// Until then it stays readable and reports isBeingDestroyed; afterwards handles to it read empty.
// Destroying an object destroys its children. The Transform cannot be destroyed alone.
void Destroy(Object* object, float delay = 0.0f);
// Removes at once (for the engine's own use and tests); OnDisable/OnDestroy still run.
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) alive across scene loads. A child is moved to the root.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/core/GameObjectImpl.h"
#include "engine/core/Transform.h"
