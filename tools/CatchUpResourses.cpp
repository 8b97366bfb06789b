/*
 * Attaches a resource to the returning hook and then eases it to the hook's origin. Once set,
 * isAutoMove blocks further triggers, so the resource enters ListLoot once.
 */
#include "tools/CatchUpResourses.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "tools/HoockController.h"

using namespace engine;

void CatchUpResourses::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Hoock") || isAutoMove) return;
    HoockController* hook = HoockController::Instance();
    if (!hook || !hook->isBack) return;
    // Keeping the world pose avoids a jump; the local offset left over is what Update shrinks.
    transform()->SetParent(other->transform(), WorldPose::Keep);
    isAutoMove = true;
    hook->ListLoot.emplace_back(gameObject());
}

void CatchUpResourses::Update() {
    if (!isAutoMove) return;
    const float f = kGlide * Time::deltaTime();
    const Vector3 p = transform()->localPosition();
    transform()->set_localPosition({Mathf::Lerp(p.x, 0.0f, f), Mathf::Lerp(p.y, 0.0f, f), Mathf::Lerp(p.z, 0.0f, f)});
}
