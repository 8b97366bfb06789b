#pragma once
// The persistent data folder: where preferences and saves live.
// It is, in order: the override (from the command line), else $<variable> when set and non-empty,
// else $XDG_DATA_HOME/<name> when $XDG_DATA_HOME is an absolute path, else ~/.local/share/<name>,
// where the front end names the variable and the folder (SetDataFolderIdentity) before the first
// use. Without a home folder the data goes to ./<name>-data. Safe to call from any thread.
#include <filesystem>
#include <string>

namespace engine {

// Returns the data folder, creating it (with its parents) the first time a given folder is
// returned. When it cannot be created the failure is logged once and the path is still returned,
// so the caller's own write reports the problem where it happens.
std::filesystem::path PersistentDataPath();

// Makes sure the data folder is usable before the game starts: creates it (with its parents) if
// missing. Returns false with a one-line reason naming the folder when it cannot be created or
// the name is taken by something that is not a folder; the game then refuses to start.
bool PrepareDataFolder(std::string& problem);

// Names the environment variable that may point at the folder (empty: none) and the folder's
// name under the data home. Until called, there is no variable and the name is "game".
void SetDataFolderIdentity(std::string variable, std::string name);

// Makes PersistentDataPath() return folder from now on; an empty path removes the override.
// Code that caches the folder (the preference store) notices the change on its next access.
void SetDataFolderOverride(const std::filesystem::path& folder);

}  // namespace engine
