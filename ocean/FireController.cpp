/*
 * Lights the fire by one of two paths that both end in ShowFire: a delayed look for blocks the
 * tool is not holding, and the construct event for the block being placed.
 */
#include "ocean/FireController.h"

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "engine/core/Find.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using namespace engine;

void FireController::Start() {
    Subscribe(this, EventNames::OnBlockConstruct, &FireController::OnConstruct);
    StartCoroutine(CheckPreview());
}

Routine FireController::CheckPreview() {
    co_await Wait(kCheckDelay);
    ConstructionTool* tool = FindObjectOfType<ConstructionTool>();
    JunctionManager* held = tool ? tool->Item() : nullptr;
    if (held && held->gameObject() == gameObject()) co_return;
    ShowFire();
}

void FireController::OnConstruct(Component* sender, const std::any& param) {
    if (!dynamic_cast<ConstructionTool*>(sender)) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing. The
    // comparison below is needed because the event may be about a different block.
    const auto* placed = std::any_cast<JunctionManager*>(&param);
    if (!placed || !*placed || *placed != GetComponent<JunctionManager>()) return;
    ShowFire();
}

void FireController::ShowFire() {
    if (GameObject* effect = fire.get()) effect->SetActive(true);
}
