#pragma once
// Scenes by name and build index. Content registers a builder per scene; loading one unloads the
// game scenes (objects marked to survive stay), builds the new scene with activation held back,
// then wakes it and calls the scene-loaded listeners. LoadScene applies at the end of the
// current frame; LoadSceneAsync reports progress over a few frames and waits for
// allowSceneActivation before it switches. Unknown names and indices are logged and ignored.
// A name is looked up exactly first; when no scene has exactly that name, a scene whose name
// differs only in the case of its letters (ASCII) is taken.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

struct AsyncOperation {
    float progress = 0;            // 0 to 0.9 while loading, 1 once the scene is active
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = Runtime::SceneBuilder;
    // Registers (or replaces) a scene; a build index of -1 means none.
    static void Register(std::string name, int buildIndex, Builder builder);
    // Makes a build index that no scene holds load the scene registered under `name` (that
    // scene keeps its own name and build index once loaded). A later call for the same index
    // replaces the target; a scene registered with that index itself takes precedence.
    static void RegisterBuildIndexAlias(int buildIndex, std::string name);
    static bool Has(std::string_view name);
    // The registered scenes' names, in the order they were first registered.
    static std::vector<std::string> Names();

    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // Loads at once, outside the frame loop (start-up and tests).
    static bool LoadSceneNow(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static std::string activeSceneName();
    static int activeSceneBuildIndex();
    // Called after each load with the new scene's name; returns an id for removal.
    static int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveSceneLoadedListener(int id);
    static void ClearRegistrations();  // tests
};

}  // namespace engine
