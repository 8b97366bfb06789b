/*
 * Runs a timing game: the zone is given a random target size at intervals, and a tap reports to
 * the rod whether the smallest size was current. ChangeCheckZone picks the target and restarts the
 * timer, SetColor sets the colour and _isCatch together, and Update eases the zone's scale towards
 * the target.
 */
#include "tools/CatchUpIndicator.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tools/FishroadController.h"

using namespace engine;

void CatchUpIndicator::Start() {
    _cathcTimer = 0.0f;
    if (Transform* zone = checkZone.get()) _checkZoneSizeDelta = {zone->localScale().x, zone->localScale().y};
    _fishingRod = FindObjectOfType<FishroadController>();
}

bool CatchUpIndicator::Tapped() const {
    Vector3 point;
    // Only the frame in which the first touch begins counts, so a held finger taps once; the mouse
    // is read when no touch has just begun.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        const Touch touch = Input::GetTouch(0);
        point = {touch.position.x, touch.position.y, 0.0f};
    } else if (Input::GetMouseButtonDown(0)) {
        point = Input::mousePosition();
    } else {
        return false;
    }
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(point), hit, kTapReach, 1u << kLayer)) return false;
    Collider* collider = hit.collider();
    // The mask limits the ray to layer 14, but another object there could be hit first, so the hit
    // must be this very object.
    return collider && collider->gameObject() == gameObject();
}

void CatchUpIndicator::Update() {
    // Checked before the zone can change, so the tap is judged by the state already on screen.
    if (Tapped()) {
        ButtonDown();
        return;
    }
    if (Transform* zone = checkZone.get()) {
        const Vector3 s = zone->localScale();
        const float f = kZoneSpeed * Time::deltaTime();
        zone->set_localScale({Mathf::Lerp(s.x, _checkZoneSizeDelta.x, f), Mathf::Lerp(s.x, _checkZoneSizeDelta.x, f), 0.0f});
    }
    if (_cathTime > _cathcTimer) {
        _cathcTimer += Time::deltaTime();
        return;
    }
    ChangeCheckZone();
}

void CatchUpIndicator::ButtonDown() {
    if (FishroadController* rod = _fishingRod.get()) rod->Back(_isCatch);
}

void CatchUpIndicator::ChangeCheckZone() {
    // The upper bound is exclusive: d runs from 0 to 3. For d = 2 the size is 0.1 + 0.06 = 0.16,
    // not a catch.
    const int d = Random::Range(0, 4);
    _cathcTimer = 0.0f;
    const float size = 0.1f + 0.03f * static_cast<float>(d);
    _checkZoneSizeDelta = {size, size};
    SetColor(d);
}

void CatchUpIndicator::SetColor(int deltaSize) {
    if (auto* renderer = GetComponent<MeshRenderer>())
        if (auto material = renderer->material()) material->set_color(deltaSize == 0 ? _catchColor : _defaultColor);
    _isCatch = deltaSize == 0;
}
