/*
 * Trigger callbacks start the opening and closing routines, and the two flags keep a swing from
 * being started twice. The routines then turn the leaf a fixed step per frame, so the swing's
 * duration follows the frame rate.
 */
#include "building/parts/DoorController.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"

using namespace engine;

void DoorController::OnTriggerEnter(Collider* other) {
    if (isOpened || gameObject()->layer() != 0) return;
    GameObject* who = other ? other->gameObject() : nullptr;
    GameObject* thePlayer = player.get();
    // The null test matters: an empty collider and an unset player would otherwise compare equal.
    if (!who || who != thePlayer) return;
    // Swing away from the player: towards the door's back when the player looks along the
    // door's front, and the other way round.
    Vector3 look = thePlayer->transform()->forward();
    Vector3 front = transform()->forward();
    // A look 120 degrees from the front is 60 from the back, giving -1; a tie gives 1.
    direction = Vec3::Angle(look, front) > Vec3::Angle(look, -front) ? -1 : 1;
    StartCoroutine(Open());
}

void DoorController::OnTriggerExit(Collider* other) {
    if (!isOpened || isOnClosing) return;
    GameObject* who = other ? other->gameObject() : nullptr;
    if (!who || who != player.get()) return;
    StartCoroutine(Close());
}

Routine DoorController::Open() {
    isOpened = true;
    for (int frame = 0; frame < SwingFrames; ++frame) {
        if (GameObject* leaf = door.get()) {
            Vector3 e = leaf->transform()->eulerAngles();
            leaf->transform()->set_eulerAngles({e.x, e.y + DegreesPerFrame * direction, e.z});
        }
        co_await NextFrame();
    }
}

Routine DoorController::Close() {
    isOnClosing = true;
    co_await Wait(openTime);
    for (int frame = 0; frame < SwingFrames; ++frame) {
        // OnTriggerEnter leaves direction alone while isOpened is set, so this turns against the
        // opening swing.
        if (GameObject* leaf = door.get()) leaf->transform()->Rotate(Vec3::up, -DegreesPerFrame * direction);
        co_await NextFrame();
    }
    isOpened = false;
    isOnClosing = false;
}
