#include "islands/BtnIslandController.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "islands/TapTarget.h"
#include "menus/MenuController.h"

using namespace engine;

void BtnIslandController::Start() {
    if (!_player) _player = FindObjectOfType<Unit>();
    if (Unit* player = _player.get()) {
        // Face the player, upright: only the turn about y.
        Vector3 at = player->transform()->position();
        at.y = transform()->position().y;
        if (at != transform()->position()) transform()->LookAt(at);
    }
}

void BtnIslandController::Update() {
    if (islands::TappedThisFrame(gameObject(), kReach, kLayer)) Open();
}

void BtnIslandController::Open() {
    MenuController* menu = FindObjectOfType<MenuController>();
    GameObject* panel = menu ? menu->GetIslandsPanel() : nullptr;
    if (!panel) return;
    panel->SetActive(true);
    ResPanel = panel;
    // The panel is used with the pointer: on the desktop the mouse leaves the view.
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
}
