/*
 * Turns a tap on the landing into one delayed departure from the island. Update passes the tap to
 * EnterPlot, which starts the coroutine Leave, and Leave picks the destination from the saved
 * player record.
 */
#include "islands/EnterPlotScript.h"

#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "islands/ModelResIslands.h"
#include "islands/TapTarget.h"
#include "islands/TravelManager.h"
#include "menus/MenuController.h"
#include "persistence/FileManager.h"
#include "persistence/PlayerLocation.h"

using namespace engine;

void EnterPlotScript::Update() {
    if (islands::TappedThisFrame(gameObject(), kReach, kLayer)) EnterPlot();
}

void EnterPlotScript::EnterPlot() {
    // A second tap during the wait would start a second voyage.
    if (leaving_) return;
    // Set before the coroutine starts and not reset here, so this object departs once.
    leaving_ = true;
    if (MenuController* menu = FindObjectOfType<MenuController>()) menu->ShowSceneLoadPanel();
    StartCoroutine(Leave());
}

Routine EnterPlotScript::Leave() {
    co_await Wait(kDelay);
    // Read after the wait, so that saving it below does not undo what was saved meanwhile.
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    if (stats.quest == 0) {
        stats.quest = 1;
        FileManager::SavePlayerStats(stats);
        SceneManager::LoadScene("Ocean");
        co_return;
    }
    // The location is held in the travel manager, in PlayerLocation and in the record, and all
    // three must agree before the voyage starts.
    if (TravelManager* travel = TravelManager::Instance()) travel->location = PlayerLocation::Raft;
    PlayerLocation::Set(PlayerLocation::Raft);
    stats.location = PlayerLocation::Raft;
    FileManager::SavePlayerStats(stats);
    if (ModelResIslands* island = ModelResIslands::Instance()) island->MoveBack();
}
