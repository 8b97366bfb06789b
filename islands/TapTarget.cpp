/*
 * Turns a new press into a ray from the main camera and compares the object it hits with the
 * target.
 */
#include "islands/TapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace islands {

bool TappedThisFrame(const GameObject* target, float reach, int layer) {
    Vector3 point;
    // A starting touch wins over the mouse. Only the first finger is looked at, and once it is
    // past its first phase the mouse check decides.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        const Touch touch = Input::GetTouch(0);
        point = {touch.position.x, touch.position.y, 0.0f};
    } else if (Input::GetMouseButtonDown(0)) {
        point = Input::mousePosition();
    } else {
        return false;
    }
    Camera* camera = Camera::main();
    if (!camera || !target) return false;
    // A press on the interface (a panel over the view) is the interface's, not the world's.
    if (EventSystem* events = EventSystem::current(); events && events->IsPointerOverGameObject()) return false;
    RaycastHit hit;
    // The shift makes a mask of one bit: layer 3 gives 8. The layer must lie between 0 and 31,
    // since a wider shift is undefined.
    if (!Physics::Raycast(camera->ScreenPointToRay(point), hit, reach, 1u << layer)) return false;
    Collider* collider = hit.collider();
    // The match is exact: a collider on a child of the target does not count.
    return collider && collider->gameObject() == target;
}

}  // namespace islands
