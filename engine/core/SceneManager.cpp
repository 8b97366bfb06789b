/*
 * Keeps the table of registered scenes and turns a name or build index into a load request to the
 * runtime. A direct load passes its entry to Request at once; an asynchronous one waits in a queue
 * that OnEndOfFrame advances before it calls the same Request. When the runtime reports the scene
 * loaded, the callback made there completes the operation and then tells the listeners. The tables
 * live in one SceneSystem object, so a scene must be registered before a lookup can find it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/RuntimeBookkeeping.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/EngineSystems.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};
// The operation is shared with the caller, who reads progress and may hold activation back. Once
// requested is set, the entry waits for isDone, so the load is asked for a single time.
struct PendingAsync {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    bool requested = false;
};

class SceneSystem final : public EngineSystem {
public:
    std::vector<SceneEntry> scenes;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
    std::vector<PendingAsync> async;
    std::vector<std::pair<int, std::string>> aliases;
    int nextListener = 1;

    void OnEndOfFrame() override {
        for (auto& a : async) {
            if (a.requested) continue;
            // Loading work is spread over a few frames, so loading screens have progress to show.
            a.op->progress = std::min(0.9f, a.op->progress + 0.3f);
            // Steps of 0.3 give 0.3, 0.6 and 0.9, so the request goes out at the third frame end
            // at the earliest; with allowSceneActivation off, progress rests at 0.9.
            if (a.op->progress >= 0.9f && a.op->allowSceneActivation) {
                a.requested = true;
                for (auto& e : scenes)
                    if (e.name == a.name) Request(e, a.op);
            }
        }
        async.erase(std::remove_if(async.begin(), async.end(), [](const PendingAsync& a) { return a.op->isDone; }),
                    async.end());
    }
    void OnReset() override { async.clear(); }

    // The callback runs later, when the entry behind e may have moved or gone, so it captures its
    // own copy of the name. A null op marks a direct load.
    void Request(const SceneEntry& e, std::shared_ptr<AsyncOperation> op) {
        std::string name = e.name;
        RuntimeBookkeeping::RequestSceneLoad(e.name, e.buildIndex, e.builder, [this, name, op] {
            if (op) {
                op->progress = 1.0f;
                op->isDone = true;
            }
            // A listener may add or remove listeners while it runs, which would upset iteration
            // over the live vector.
            auto copy = listeners;
            for (auto& [id, f] : copy) f(name);
        });
    }
};

SceneSystem& system() {
    static SceneSystem s;
    return s;
}

// Sizes are compared first because std::equal reads b for the full length of a. The casts matter:
// tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The pointer goes into the scenes vector, so use it before the next registration or clear.
const SceneEntry* FindByName(std::string_view name) {
    for (auto& e : system().scenes)
        if (e.name == name) return &e;
    // Designers type scene names by hand in button handlers; a name that differs only in case
    // still means the one scene it spells, when no scene has exactly that name.
    for (auto& e : system().scenes)
        if (SameIgnoringCase(e.name, name)) return &e;
    return nullptr;
}
// Negative indices stop here, or -1 would match a scene registered without an index. An alias
// stores a name that is resolved now, so it may be set before its scene exists.
const SceneEntry* FindByIndex(int index) {
    if (index < 0) return nullptr;
    for (auto& e : system().scenes)
        if (e.buildIndex == index) return &e;
    for (auto& [alias, name] : system().aliases)
        if (alias == index) return FindByName(name);
    return nullptr;
}
}  // namespace

EngineSystem& SceneLoadingSystem() { return system(); }

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    auto& s = system();
    for (auto& e : s.scenes)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    s.scenes.push_back({std::move(name), buildIndex, std::move(builder)});
}
void SceneManager::RegisterBuildIndexAlias(int buildIndex, std::string name) {
    auto& aliases = system().aliases;
    for (auto& [index, target] : aliases)
        if (index == buildIndex) {
            target = std::move(name);
            return;
        }
    aliases.emplace_back(buildIndex, std::move(name));
}
bool SceneManager::Has(std::string_view name) { return FindByName(name) != nullptr; }
std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (const auto& e : system().scenes) names.push_back(e.name);
    return names;
}

bool SceneManager::LoadScene(std::string_view name) {
    const SceneEntry* e = FindByName(name);
    if (!e) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered");
        return false;
    }
    system().Request(*e, nullptr);
    return true;
}
bool SceneManager::LoadScene(int buildIndex) {
    const SceneEntry* e = FindByIndex(buildIndex);
    if (!e) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    system().Request(*e, nullptr);
    return true;
}
bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    // The runtime applies pending loads at the end of a frame; a zero-length frame does that.
    Runtime::Get().Step(0.0);
    return true;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const SceneEntry* e = FindByName(name);
    if (!e) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Stores the registered spelling, since OnEndOfFrame compares names exactly: a request for
    // "menu" that found "Menu" must queue "Menu".
    system().async.push_back({op, e->name});
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const SceneEntry* e = FindByIndex(buildIndex);
    if (!e) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    system().async.push_back({op, e->name});
    return op;
}
std::string SceneManager::activeSceneName() {
    Scene* s = Runtime::Get().activeScene();
    return s ? s->name() : std::string();
}
int SceneManager::activeSceneBuildIndex() {
    Scene* s = Runtime::Get().activeScene();
    return s ? s->buildIndex() : -1;
}
int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    auto& s = system();
    s.listeners.emplace_back(s.nextListener, std::move(listener));
    // Ids count up from 1 and are not reused, so removing a stale id cannot hit a later listener.
    return s.nextListener++;
}
void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = system().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}
void SceneManager::ClearRegistrations() {
    auto& s = system();
    s.scenes.clear();
    s.listeners.clear();
    s.async.clear();
    s.aliases.clear();
}

}  // namespace engine
