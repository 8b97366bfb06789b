#pragma once
// A loaded scene: a name, a build index and its root objects in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t rootCount() const { return roots_.size(); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Moves on whenever the shape of the loaded world may have changed (objects or components added,
// removed, enabled, disabled, moved in the hierarchy or retagged; a scene loaded). Caches of things
// found by searching the world keep the version they were built at and search again once it differs.
uint64_t HierarchyVersion();

}  // namespace engine
