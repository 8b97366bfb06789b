#include "menus/MenuHooks.h"

#include "engine/log/Log.h"
#include "persistence/FileManager.h"

std::function<bool()> MenuHooks::save;
std::function<int()> MenuHooks::daysSurvived;
std::function<void()> MenuHooks::showGenericVideoAd;
std::function<void()> MenuHooks::newGameReset;
std::function<void(bool)> MenuHooks::consentAnswered;

bool MenuHooks::Save() {
    if (save) return save();
    engine::Log::Warning("The menu asked for a save, and no storage controller is there to save the game");
    return false;
}

int MenuHooks::DaysSurvived() {
    if (daysSurvived) return daysSurvived();
    return FileManager::GetPlayerStatsFromFile().day;
}

void MenuHooks::ShowGenericVideoAd() {
    if (showGenericVideoAd) showGenericVideoAd();
}

void MenuHooks::ConsentAnswered(bool agreed) {
    if (consentAnswered) consentAnswered(agreed);
}

void MenuHooks::NewGameReset() {
    if (newGameReset) {
        newGameReset();
        return;
    }
    FileManager::Clear();
    // The island buildings belong to the old game too; an empty file replaces them, through the
    // atomic save that keeps the old one as its backup.
    if (FileManager::ReadIslandObjects().source != SaveSource::DefaultMissing)
        FileManager::SaveIslandsObjects(IslandObjectStorage{});
}

void MenuHooks::Reset() {
    newGameReset = nullptr;
    save = nullptr;
    daysSurvived = nullptr;
    showGenericVideoAd = nullptr;
    consentAnswered = nullptr;
}
