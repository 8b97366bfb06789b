/*
 * Turns the float's contacts into steps of the rod's cast. A trigger is judged by the rod's thrown
 * flag and then by its tag: water settles the float and schedules the indicator, and other
 * contacts go to the rod's Back or BackFloat. The rod clears isEnterWater and removes the
 * indicator when the float comes home.
 */
#include "tools/FloatController.h"

#include <string>

#include "building/construction/BuildingBorders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/controls/FirstPersonController.h"
#include "tools/FishroadController.h"

using namespace engine;

void FloatController::OnTriggerEnter(Collider* other) {
    FishroadController* rod = fishingRod.get();
    if (!other || !rod) return;
    Log::Info(std::string(rod->GetIsThrow() ? "True" : "False") + " " + other->name());
    // Once the float has settled, further triggers are ignored until BackFloat clears the flag.
    if (isEnterWater) return;
    if (!rod->GetIsThrow()) {
        if (!other->gameObject()->GetComponent<BuildStopProxi>()) rod->BackFloat();
        return;
    }
    if (other->CompareTag("Water")) {
        Log::Info("enter water");
        if (auto* body = GetComponent<Rigidbody>()) {
            body->set_velocity({0, 0, 0});
            // The body stays dynamic here, so without gravity switched off the stopped float would
            // start sinking again.
            body->set_useGravity(false);
        }
        float yaw = 0.0f, roll = 0.0f;
        if (FirstPersonController* controls = rod->FPSController.get())
            yaw = controls->transform()->localEulerAngles().y;
        if (GameObject* character = GameObject::Find("FirstPersonCharacter"))
            roll = character->transform()->localEulerAngles().z;
        // The pitch of -90 degrees points local z upwards, and it is set before the indicator
        // appears because CreateCatchCanvasObject lifts along that axis.
        transform()->set_eulerAngles({-90.0f, yaw, roll});
        Invoke("CreateCatchCanvasObject", [this] { CreateCatchCanvasObject(); }, kIndicatorDelay);
        isEnterWater = true;
        return;
    }
    // Anything but the sea ends the cast, except the rod the float just left.
    if (!other->CompareTag("Fishing Rod")) rod->Back(false);
}

void FloatController::OnCollisionEnter(const Collision& collision) {
    GameObject* go = collision.gameObject();
    Log::Info("enter " + (go ? go->name() : std::string()));
    if (FishroadController* rod = fishingRod.get()) rod->Back(false);
}

void FloatController::CreateCatchCanvasObject() {
    GameObject* indicator = Instantiate(catchCanvas, transform());
    // A failed instantiation leaves catchCanvasObject as it was, and the cast goes on until the
    // timeout or another contact.
    if (!indicator) return;
    indicator->transform()->Translate({0, 0, kIndicatorLift}, Space::Self);
    catchCanvasObject = indicator;
}
