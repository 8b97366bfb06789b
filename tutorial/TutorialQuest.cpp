/*
 * Takes a quest from its last task to the next quest and places hints by index for the quest
 * classes. PassQuest does the visible closing work at once and leaves the stored quest number to
 * Save, so during the delay StoredQuest still gives the finished quest. Calls that need the
 * controller go through Controller() and are skipped without it, while the player record is read
 * and written either way.
 */
#include "tutorial/TutorialQuest.h"

#include <any>

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "persistence/FileManager.h"
#include "storage/StorageController.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialLinks.h"

using namespace engine;

void TutorialQuest::Awake() {
    if (!tutorialController) tutorialController = TutorialController::Instance();
}

TutorialController* TutorialQuest::Controller() {
    if (!tutorialController) tutorialController = TutorialController::Instance();
    return tutorialController.get();
}

void TutorialQuest::QuestNotification(int index) {
    TutorialController* controller = Controller();
    const TutorialStorage* storage = controller ? controller->GetTutorialStorage() : nullptr;
    const Quest* quest = storage ? storage->At(StoredQuest()) : nullptr;
    if (!quest || index < 0 || index >= static_cast<int>(quest->description.size())) return;
    const std::string& line = quest->description[static_cast<size_t>(index)];
    if (TutorialLinks::showNotification)
        TutorialLinks::showNotification(line);
    else
        Log::Info("Tutorial: " + line);
}

void TutorialQuest::PassQuest() {
    // A second pass (a late report, the key) would give the reward again and skip a quest.
    if (isQuestPass) return;
    Log::Info(std::to_string(StoredQuest()));
    TutorialController::IsQuestBegin = false;
    TutorialController::SetFirstTimeFlags();
    DestroyResource();
    tasksPassed -= 1;
    isQuestPass = true;
    Reward();
    Invoke("Save", [this] { Save(); }, kSaveDelay);
}

void TutorialQuest::Reward() {
    // Kept apart from isQuestPass, which set_IsQuestPass can clear for another begin.
    if (rewardGiven_) return;
    rewardGiven_ = true;
    if (TutorialController* controller = Controller()) controller->Reward();
}

void TutorialQuest::Save() {
    // Read afresh here, not kept from the pass, so changes stored during the delay survive the
    // write.
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.quest += 1;
    FileManager::SavePlayerStats(stats);
    if (StorageController* storage = StorageController::Instance()) storage->Save();
    if (TutorialController* controller = Controller()) controller->NextQuest();
}

void TutorialQuest::CancelQuest(int quest) {
    TutorialController::IsQuestBegin = false;
    TutorialController::SetFirstTimeFlags();
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.quest = quest;
    FileManager::SavePlayerStats(stats);
    if (TutorialController* controller = Controller()) controller->NextQuest();
}

Transform* TutorialQuest::Parent(int n) const {
    if (n < 0 || n >= static_cast<int>(questResource.size())) return nullptr;
    return questResource[static_cast<size_t>(n)].parent.get();
}

Vector3 TutorialQuest::ParentPosition(int n) const {
    Transform* parent = Parent(n);
    return parent ? parent->position() : Vector3(0.0f);
}

namespace {
void TurnOnScreen(GameObject* hint, float angle) {
    if (hint && angle != 0.0f) hint->transform()->Rotate(Vector3(0, 0, angle));
}
}  // namespace

GameObject* TutorialQuest::PlaceUnder(int n, float angle) { return PlaceOn(n, Parent(n), angle); }

GameObject* TutorialQuest::PlaceOn(int n, Transform* slot, float angle) {
    if (n < 0 || n >= static_cast<int>(questResource.size()) || !slot) return nullptr;
    const std::string& name = questResource[static_cast<size_t>(n)].resource;
    if (!Prefabs::Has(name)) return nullptr;
    GameObject* hint = Instantiate(name, slot);
    TurnOnScreen(hint, angle);
    return hint;
}

// Takes a point and checks no parent: when ParentPosition finds none it gives zero, and an up of
// 2.3 then places the hint at (0, 2.3, 0).
GameObject* TutorialQuest::PlaceAbove(int n, const Vector3& point, float up, const Quaternion& rotation) {
    if (n < 0 || n >= static_cast<int>(questResource.size())) return nullptr;
    const std::string& name = questResource[static_cast<size_t>(n)].resource;
    if (!Prefabs::Has(name)) return nullptr;
    return Instantiate(name, point + Vector3(0, up, 0), rotation);
}

void TutorialQuest::Remove(Ref<GameObject>& hint) {
    if (GameObject* go = hint.get()) Destroy(go);
    // With the handle empty a second Remove does nothing, so DestroyResource can name hints that
    // PassTask already removed.
    hint = nullptr;
}
