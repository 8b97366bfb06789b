#include "content/hud/SaveNotice.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "items/ScreenMessage.h"
#include "persistence/FileManager.h"

namespace content {

void SaveNotice::Start() {
    // Start runs after every object's Awake, so the record, the raft and the settings have been
    // read by now.
    std::string problem;
    const auto files = FileManager::Unreadable();
    if (!files.empty()) {
        problem = files.front().reason;
        if (files.size() > 1) problem += " (and " + std::to_string(files.size() - 1) + " more)";
    } else {
        problem = engine::PlayerPrefs::Unreadable();
    }
    if (problem.empty()) return;
    ScreenMessage::Show("Your saved game could not be read, so it will not be saved over this session: " + problem,
                        kSeconds);
}

}  // namespace content
