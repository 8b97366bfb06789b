#pragma once
// Templates (prefabs) and Instantiate. Content registers a named builder; the template is built
// once, on first use, into hidden storage where nothing wakes, and every Instantiate deep-copies
// it. Instantiate also copies a live object. A copy keeps the fields of every component; handles
// that point inside the copied hierarchy are pointed at the copy's objects, handles to outside
// objects are kept. The copy's root gets the suffix "(Clone)". Components that cannot be copied
// (not copy-constructible) are left out with a log line.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class Prefabs {
public:
    // The builder makes one root object (with children and components) and returns it. It runs
    // with activation held back, so Awake sees the fields the builder set.
    using Builder = std::function<GameObject*()>;
    static void Register(std::string name, Builder builder);   // replaces a template of that name
    static bool Has(std::string_view name);
    // The stored template, built on first use; nullptr with a log line for unknown names.
    static GameObject* Get(std::string_view name);
    // Forgets every template and its stored copy (tests).
    static void Clear();
    static std::vector<std::string> Names();
};

// Copies `original` under `parent` (or into the active scene), keeping its local pose.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Copies `original` and places the copy at a world position and rotation.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// The same for a registered template by name; nullptr with a log line when it is unknown.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the object of a component and returns the copy's matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* component, Transform* parent = nullptr);

GameObject* InstantiateImpl(const GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, const Component* find, Component** found);

template <class T, class>
T* Instantiate(const T* component, Transform* parent) {
    if (!component) return nullptr;
    Component* found = nullptr;
    InstantiateImpl(component->gameObject(), parent, nullptr, nullptr, component, &found);
    return dynamic_cast<T*>(found);
}

}  // namespace engine
