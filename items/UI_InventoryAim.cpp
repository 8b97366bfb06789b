// The inventory's part of the action button: it aims the button at the container or bunch in
// front of the camera, and opens the container or takes the bunch when the button is pressed.
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/BaseContainer.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsBunch.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

void UI_Inventory::Aim() {
    // Finding the main camera walks the whole scene, so the one found is kept.
    if (!cam) cam = Camera::main();
    Camera* camera = cam.get();
    if (!camera) return;
    Transform* eye = camera->transform();
    RaycastHit hit;
    if (!Physics::Raycast(eye->position(), eye->forward(), hit)) {
        Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE);
        imageAdded = false;
        return;
    }
    Collider* collider = hit.collider();
    GameObject* target = collider ? collider->gameObject() : nullptr;
    BaseContainer* container = target ? target->GetComponent<BaseContainer>() : nullptr;
    UI_ItemsBunch* bunch = target ? target->GetComponent<UI_ItemsBunch>() : nullptr;
    // Layer 12 holds the building junctions; containers there are parts of the raft under
    // construction, never offered to the button.
    if (container && target->layer() != 12 && hit.distance < containerOpenRange) {
        request_ = UpdateImageRequest(useImage, EPriority::Primary, container);
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &request_);
        imageAdded = true;
        return;
    }
    if (bunch && hit.distance < pickupRange) {
        request_ = UpdateImageRequest(takeImage, EPriority::Ultimate, bunch);
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &request_);
        imageAdded = true;
        return;
    }
    if (imageAdded) {
        Post(this, GameEvents::MULTIBUTTON_REMOVE);
        imageAdded = false;
    }
}

void UI_Inventory::ToogleOff() {
    GameObject* open = openedContainer.get();
    if (BaseContainer* container = open ? open->GetComponent<BaseContainer>() : nullptr)
        container->ToggleContainer(false, true);
    if (auto* close = dynamic_cast<Button*>(closeButton_.get()); close && closeListener_)
        close->onClick.RemoveListener(closeListener_);
    closeListener_ = 0;
    closeButton_ = nullptr;
}
void UI_Inventory::multiButtonClick(Component*, const std::any& param) {
    const UpdateImageRequest* request = MultiButtonHandle::RequestFrom(param);
    if (!request || request->sender.get() != this) return;
    Object* target = request->additions.object();
    if (auto* container = dynamic_cast<BaseContainer*>(target)) {
        container->ToggleContainer(!container->IsOpen(), true);
        // A station shows its own slots in the crafting panel; the column beside the inventory is
        // for plain containers.
        if (GameObject* panel = selectedGO.get(); panel && container->IsPlainContainer()) {
            panel->SetActive(container->IsOpen());
            Log::Info(panel->name());
            Transform* inner = panel->transform()->Find("Panel");
            Button* close = inner ? inner->gameObject()->GetComponentInChildren<Button>(true) : nullptr;
            if (close && container->IsOpen() && !(closeButton_.get() == close && closeListener_)) {
                closeButton_ = close;
                closeListener_ = close->onClick.AddListener([self = Ref<UI_Inventory>(this)] {
                    if (UI_Inventory* inventoryComponent = self.get()) inventoryComponent->ToogleOff();
                });
            }
        }
    } else if (auto* bunch = dynamic_cast<UI_ItemsBunch*>(target)) {
        PickupBunch(bunch->gameObject());
    }
    Post(this, GameEvents::MULTIBUTTON_REMOVE);
    imageAdded = false;
}
