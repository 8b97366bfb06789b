#include "building/construction/PreviewHelper.h"

#include "building/construction/BuildingBorders.h"
#include "building/construction/IBuildingTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

void PreviewHelper::set_IsBuildAllow(bool value) {
    if (value == isBuildAllow) return;
    isBuildAllow = value;
    Post(this, EventNames::OnBuildAllowedChangeState, value);
}

void PreviewHelper::Setup(engine::Component* sender) {
    backupLayer = dynamic_cast<IDynamicBuildingTool*>(sender) != nullptr;
    collider = GetComponent<engine::Collider>();
    if (auto* c = collider.get()) {
        isSourceTrigger = c->isTrigger();
        c->set_isTrigger(true);
    }
    if (backupLayer) {
        sourceLayer = gameObject()->layer();
        gameObject()->set_layer(kJunctionLayer);
    }
    if (backupLayer && !GetComponentInParent<engine::Rigidbody>()) {
        auto* body = gameObject()->AddComponent<engine::Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
        addedBody_ = body;
    }
    setUp_ = true;
    ::Subscribe(this, EventNames::OnToolItemUpdate, &PreviewHelper::PreviewUpdate);
}

void PreviewHelper::ForceUpdate() { PreviewUpdate(nullptr, {}); }

void PreviewHelper::PreviewUpdate(engine::Component*, const std::any&) {
    engine::Vector3 center = transform()->position();
    engine::Vector3 halfExtents{0, 0, 0};
    engine::Quaternion orientation = transform()->rotation();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider.get())) {
        // The collider's own box, scaled and turned with the object: the world box of a turned
        // block is larger than the block and would refuse placements that fit.
        center = transform()->TransformPoint(box->center());
        halfExtents = kShrink * 0.5f * engine::Vec3::Scale(box->size(), transform()->lossyScale());
    } else if (auto* c = collider.get()) {
        const engine::Bounds b = c->bounds();
        center = b.center;
        halfExtents = kShrink * b.extents;
        orientation = engine::Quat::identity;
    }
    const uint32_t mask = engine::Physics::AllLayers & ~(1u << kIgnoredLayer) & ~(1u << kJunctionLayer);
    isIntersects = !engine::Physics::OverlapBox(center, halfExtents, orientation, mask,
                                                engine::QueryTriggerInteraction::UseGlobal, gameObject())
                        .empty();
    set_IsBuildAllow(!isIntersects && !isLimits);
}

void PreviewHelper::SetLimits(bool value) {
    if (value == isLimits) return;
    isLimits = value;
    if (setUp_) set_IsBuildAllow(!isIntersects && !isLimits);
}

void PreviewHelper::Report(bool isWall) {
    if (reportStep_ != step_) {
        // The first report of a step starts the step's verdict afresh.
        reportStep_ = step_;
        wallSeen_ = false;
    }
    wallSeen_ = wallSeen_ || isWall;
    SetLimits(wallSeen_);
}

void PreviewHelper::FixedUpdate() {
    // A whole step without a single report means nothing stays in the volume any more.
    if (reportStep_ != step_) SetLimits(false);
    ++step_;
}

void PreviewHelper::OnTriggerEnter(engine::Collider* other) {
    Report(other && other->GetComponent<BuildStopProxi>() != nullptr);
}

void PreviewHelper::OnTriggerStay(engine::Collider* other) {
    Report(other && other->GetComponent<BuildStopProxi>() != nullptr);
}

void PreviewHelper::OnTriggerExit(engine::Collider*) {
    // What left no longer counts; what still stays reports again in this same step.
    Report(false);
}

void PreviewHelper::Release() {
    if (released_ || !setUp_) return;
    released_ = true;
    ::Unsubscribe(this, EventNames::OnToolItemUpdate, &PreviewHelper::PreviewUpdate);
    if (backupLayer) gameObject()->set_layer(sourceLayer);
    if (auto* c = collider.get()) c->set_isTrigger(isSourceTrigger);
    if (auto* body = addedBody_.get()) {
        // Out of the world now, so the placed block is static before the frame ends.
        body->set_enabled(false);
        engine::Destroy(body);
    }
}

void PreviewHelper::OnDestroy() { Release(); }
