#include "content/hud/SaveNotice.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "items/ScreenMessage.h"
#include "persistence/FileManager.h"

namespace content {

// Built before the storage controller, so the count starts before the scene's first reads and
// write-backs: those that fail are told too.
void SaveNotice::Awake() {
    failedSaves_ = FileManager::FailedSaves();
    failedPrefsSaves_ = engine::PlayerPrefs::FailedSaves();
}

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
    if (problem.empty()) {
        // A damaged file was moved aside and its backup or a new record stands in: the player
        // may find their game older or new, and must learn why and where the file went.
        const auto damaged = FileManager::TakeDamaged();
        if (!damaged.empty()) {
            std::string told = damaged.front();
            if (damaged.size() > 1) told += " (and " + std::to_string(damaged.size() - 1) + " more)";
            ScreenMessage::Show("Your saved game was damaged: " + told + ".", kSeconds);
        }
        return;
    }
    // The saves refused so far are the ones this notice explains.
    failedSaves_ = FileManager::FailedSaves();
    failedPrefsSaves_ = engine::PlayerPrefs::FailedSaves();
    ScreenMessage::Show("Your saved game could not be read, so it will not be saved over this session: " + problem,
                        kSeconds);
}

void SaveNotice::Update() {
    // A failed save leaves the files as they were, so the game plays on; the player has to know
    // that what they did since the last good save is not on the disk yet.
    const size_t failedPrefs = engine::PlayerPrefs::FailedSaves();
    if (failedPrefs != failedPrefsSaves_) {
        failedPrefsSaves_ = failedPrefs;
        ScreenMessage::Show("Your settings could not be saved; they hold for this session only.", kSeconds);
    }
    const size_t failed = FileManager::FailedSaves();
    if (failed == failedSaves_) return;
    failedSaves_ = failed;
    ScreenMessage::Show("Your game could not be saved (" + FileManager::LastSaveFailure() + "); the last save is kept.",
                        kSeconds);
}

}  // namespace content
