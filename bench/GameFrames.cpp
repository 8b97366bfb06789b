/*
 * Registers the content once per process, then loads the first scene on a reset runtime with a
 * fresh data folder.
 */
#include "bench/GameFrames.h"

#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"

namespace bench {

bool LoadGame(const std::function<bool()>& beforeLoad) {
    // The result is kept, so after a failed registration later calls return false too.
    static bool registered = [] {
        std::string problem;
        return content::RegisterAll(problem);
    }();
    if (!registered) return false;
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char folder[] = "/tmp/raft-bench-XXXXXX";
    if (!mkdtemp(folder)) return false;
    engine::SetDataFolderOverride(folder);
    engine::Runtime::Get().Reset();
    engine::Application::set_isHeadless(true);
    if (beforeLoad && !beforeLoad()) return false;
    return engine::SceneManager::LoadSceneNow(content::FirstScene());
}

}  // namespace bench
