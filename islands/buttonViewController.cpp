#include "islands/buttonViewController.h"

#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "islands/TravelManager.h"

using namespace engine;

void buttonViewController::Awake() {
    Subscribe(this, EventNames::OnBlockConstruct, &buttonViewController::BlocksChanged);
    Subscribe(this, EventNames::OnBlockDestruct, &buttonViewController::BlocksChanged);
}

void buttonViewController::Start() {
    Check();
    // A saved raft is rebuilt by the storage controller during the scene's first frame, which may
    // come after this check: look once more when it stands.
    Invoke("Check", [this] { Check(); }, kCheckDelay);
}

void buttonViewController::BlocksChanged(Component*, const std::any&) {
    // A block taken apart goes at the end of the frame: look once it is gone.
    Invoke("Check", [this] { Check(); }, kCheckDelay);
}

void buttonViewController::Check() {
    GameObject* view = View.get();
    if (!view) return;
    view->SetActive(GameObject::Find(TravelManager::kPlacedBoatName) != nullptr);
}
