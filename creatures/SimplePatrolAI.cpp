#include "creatures/SimplePatrolAI.h"

#include <cmath>

#include "creatures/DinoAnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_ItemsBunch.h"
#include "player/AttributeController.h"
#include "tools/DamageDealer.h"

using engine::Vector3;

namespace {

// The agent stops this short of a patrol point. The agent comes to rest at about its stopping
// distance, so a stop of a full metre would leave the creature hovering at the edge of "reached"
// and never pausing; half a metre brings it well inside.
constexpr float kPatrolStop = 0.5f;
// While chasing it stops inside its bite range for the same reason.
constexpr float kChaseStopShare = 0.75f;

// Distances on the ground: the player's origin stands higher than a creature's feet, and a patrol
// point may be set a little above or below the mesh.
float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

bool SimplePatrolAI::CheckLootChance(std::vector<int>& lootChance, std::size_t bunchCount, std::string_view owner) {
    if (lootChance.size() >= bunchCount) return true;
    engine::Log::Warning("SimplePatrolAI \"" + std::string(owner) + "\": " + std::to_string(bunchCount) +
                         " loot bunches but " + std::to_string(lootChance.size()) +
                         " loot chances; the missing chances count as 0");
    lootChance.resize(bunchCount, 0);
    return false;
}

void SimplePatrolAI::Awake() { CheckLootChance(lootChance, bunches.size(), gameObject()->name()); }

void SimplePatrolAI::Start() {
    Subscribe(this, GameEvents::PLAYER_ONSAFEZONE, &SimplePatrolAI::UntargetPlayer);
    attribute = GetComponent<AttributeController>();
    if (AttributeController* a = attribute.get())
        a->Subscribe("Health", OnAttributeChange(this, &SimplePatrolAI::dieCheck), false);
    dealer = GetComponent<DamageDealer>();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) a->stoppingDistance = 1.0f;
    StartPause();
}

void SimplePatrolAI::OnDestroy() {
    Unsubscribe(this, GameEvents::PLAYER_ONSAFEZONE, &SimplePatrolAI::UntargetPlayer);
    if (AttributeController* a = attribute.get()) a->Unsubscribe("Health", OnAttributeChange(this, &SimplePatrolAI::dieCheck));
}

void SimplePatrolAI::StartPause() {
    isWaiting = true;
    StartCoroutine(WaitOnPoint(++pause_));
}

engine::Routine SimplePatrolAI::WaitOnPoint(int pause) {
    if (DinoAnimationController* a = animator.get()) a->Stay();
    co_await engine::Wait(engine::Random::Range(0.0f, waitOnPointTime));
    // A chase that broke the pause off has already moved on.
    if (pause != pause_) co_return;
    isCalced = CalcNextPoint();
    isWaiting = false;
}

bool SimplePatrolAI::CalcNextPoint() {
    currentPoint = points.empty() ? 0 : engine::Random::Range(0, static_cast<int>(points.size()));
    return true;
}

bool SimplePatrolAI::Sees(engine::GameObject* prey) const {
    const engine::Transform* preyTransform = prey->transform();
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), radius, engine::Physics::AllLayers,
                                                               engine::QueryTriggerInteraction::UseGlobal, gameObject()))
        if (c->transform()->IsChildOf(preyTransform)) return true;
    return false;
}

void SimplePatrolAI::Update() {
    if (dead_) return;
    DinoAnimationController* anim = animator.get();
    engine::NavMeshAgent* walker = agent.get();
    engine::GameObject* prey = target.get();
    const Vector3 here = transform()->position();

    if (!isWaiting && anim) anim->Run();

    if (isTargetSeen && prey) {
        const Vector3 there = prey->transform()->position();
        if (FlatDistance(here, there) >= attackDistance) {
            engine::AudioSource* voice = source.get();
            if (voice && attackingCall && !voice->isPlaying()) {
                voice->clip = attackingCall;
                voice->Play();
            }
            if (walker) {
                walker->stoppingDistance = attackDistance * kChaseStopShare;
                if (walker->isOnNavMesh()) walker->SetDestination(there);
            }
            return;
        }
        if (anim) anim->Attack();
    }

    if (prey && !isLoseTarget && !isTargetSeen && Sees(prey)) {
        ++pause_;   // ends the pause under way
        isWaiting = false;
        isTargetSeen = true;
    }

    // A creature biting stays on its prey even when it happens to stand at its patrol point.
    if (points.empty() || isWaiting || isTargetSeen) return;
    if (currentPoint < 0 || currentPoint >= static_cast<int>(points.size())) currentPoint = 0;
    engine::Transform* point = points[currentPoint].get();
    if (!point) return;
    if (FlatDistance(here, point->position()) < kPointReached) {
        StartPause();
        return;
    }
    if (isCalced && walker && walker->isOnNavMesh()) {
        walker->stoppingDistance = kPatrolStop;
        walker->SetDestination(point->position());
        isCalced = false;
    }
}

void SimplePatrolAI::UntargetPlayer(engine::Component*, const std::any&) {
    if (!isTargetSeen || dead_) return;
    isTargetSeen = false;
    isLoseTarget = true;
    isCalced = CalcNextPoint();
    Invoke("LoseTarget", [this] { isLoseTarget = false; }, kLoseTargetSeconds);
}

void SimplePatrolAI::Damage() {
    if (DamageDealer* d = dealer.get()) d->Deal(target.get());
}

std::vector<ItemBunch> SimplePatrolAI::DrawLoot() const {
    std::vector<ItemBunch> kept;
    for (std::size_t i = 0; i < bunches.size(); ++i) {
        const int draw = engine::Random::Range(0, 100);
        const int chance = i < lootChance.size() ? lootChance[i] : 0;
        if (KeepsLoot(draw, chance)) kept.push_back(bunches[i]);
    }
    return kept;
}

void SimplePatrolAI::dieCheck(const std::string&, float currentValue) {
    if (currentValue > 0 || dead_) return;
    Die();
}

void SimplePatrolAI::Die() {
    dead_ = true;
    DinoAnimationController* anim = animator.get();
    if (anim) anim->Die();
    if (engine::GameObject* body = anim ? anim->gameObject() : nullptr) {
        body->transform()->SetParent(transform()->parent());
        // The dead body no longer bites or calls for the creature.
        anim->ai = nullptr;
        auto* loot = body->AddComponent<UI_ItemsBunch>();
        loot->AddBunch(DrawLoot());
        if (auto* box = body->GetComponent<engine::BoxCollider>()) box->set_enabled(true);
    }
    engine::Destroy(gameObject());
}
