/*
 * Waits for a press that hits this object and then moves the game to the ocean scene. Update tests
 * new touches first, then the mouse button, and both lead to EnterPlot, which starts the delayed
 * load once.
 */
#include "tutorial/StartLanding.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "persistence/FileManager.h"
#include "tutorial/TutorialScenes.h"

using namespace engine;

bool StartLanding::HitAt(const Vector3& screenPoint) const {
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kReach, 1u << kLayer,
                          QueryTriggerInteraction::Collide))
        return false;
    // The collider's own object is preferred, and the comparison is exact: a hit that resolves to
    // a child object does not count as the landing.
    GameObject* seen = hit.collider() ? hit.collider()->gameObject() : hit.gameObject();
    return seen == gameObject();
}

void StartLanding::Update() {
    if (entering_) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began && HitAt({touch.position.x, touch.position.y, 0})) return EnterPlot();
    }
    if (!Input::GetMouseButtonDown(0)) return;
    // With the pointer locked to the look, the click aims where the player looks: the centre.
    Vector3 point = Input::mousePosition();
    if (Cursor::lockState() == CursorLockMode::Locked) point = {Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
    if (HitAt(point)) EnterPlot();
}

void StartLanding::EnterPlot() {
    if (entering_) return;
    // Nothing here clears the flag, so further presses during the delay cannot start a second
    // load.
    entering_ = true;
    if (GameObject* panel = loadingPanel.get()) panel->SetActive(true);
    StartCoroutine(LoadLater());
}

Routine StartLanding::LoadLater() {
    co_await Wait(kLoadDelay);
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    // Only a record at 0 is raised: 0 becomes 1 and is saved before the scene loads, while 7 stays
    // 7.
    if (stats.quest == 0) {
        stats.quest = 1;
        FileManager::SavePlayerStats(stats);
    }
    Log::Info("Start: the raft is reached, loading the sea");
    SceneManager::LoadScene(kTutorialOceanScene);
}
