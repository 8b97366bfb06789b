#include "content/creatures/IslandCreatures.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/creatures/CreatureParts.h"
#include "content/prefabs/PrimitiveParts.h"
#include "content/player/AttributeAssets.h"
#include "creatures/DinoAnimationController.h"
#include "creatures/SimplePatrolAI.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "player/AttributeController.h"
#include "tools/DamageDealer.h"

using namespace engine;

namespace content {

namespace {

// Where the voices are at full loudness and where they fade out, on land.
constexpr float kHeardFrom = 2.0f, kHeardTo = 40.0f;

// Catalogue ids of the loot (content/data/items.json).
constexpr int kRawFish = 8;
constexpr int kRope = 3;
constexpr int kCloth = 7;

// The animator has no poses of its own, so the dead body is laid on its side by the first frame
// of its "Death" state.
class CreaturePose : public Component {
public:
    void Awake() override {
        RegisterMessage("LieDown", [this](const std::any&) {
            transform()->set_localRotation(transform()->localRotation() * Quat::Euler(0, 0, 80));
            transform()->Translate(Vec3::up * 0.15f, Space::Self);
        });
    }
};

// A hoarse, rising and falling screech.
Synth::Samples CallSound() {
    using namespace Synth;
    Samples up = Sweep(Waveform::Saw, 260.0f, 520.0f, 0.35f, 0.6f);
    Samples down = Sweep(Waveform::Saw, 520.0f, 200.0f, 0.55f, 0.6f);
    Samples s = Concat(up, down);
    LowPass(s, 1800.0f);
    Samples rasp = Noise(NoiseColor::Pink, 0.9f, 0.35f, 91);
    HighPass(rasp, 900.0f);
    s = Mix(s, rasp, 0.5f);
    ApplyEnvelope(s, Envelope{0.04f, 0.1f, 0.7f, 0.3f});
    Normalize(s, 0.7f);
    return s;
}

// Jaws snapping shut: a short knock over a hiss of breath.
Synth::Samples SnapSound() {
    using namespace Synth;
    Samples breath = Noise(NoiseColor::White, 0.3f, 0.5f, 92);
    LowPass(breath, 2500.0f);
    ApplyDecay(breath, 0.12f);
    Samples s = breath;
    MixAt(s, Hit(93), 0.05f, 1.0f);
    Normalize(s, 0.8f);
    return s;
}

void RegisterCreatureSounds() {
    if (!AudioClips::Has(kDinoCall)) AudioClips::Register(Synth::ToClip(std::string(kDinoCall), CallSound()));
    if (!AudioClips::Has(kDinoAttack)) AudioClips::Register(Synth::ToClip(std::string(kDinoAttack), SnapSound()));
}

// Exactly one flag is on at a time, or none for "Idle"; "Death" wins over the rest and is never
// left.
std::shared_ptr<AnimatorController> DinoAnimator() {
    auto controller = std::make_shared<AnimatorController>("Dino");
    controller->AddBool("Attack").AddBool("Run").AddBool("Death");
    controller->AddState("Idle", 2.0f, AnimatorLoop::Loop);
    controller->AddState("Run", 0.6f, AnimatorLoop::Loop);
    controller->AddState("Attack", 1.0f, AnimatorLoop::Loop).AddEvent(0.2f, "PlayAttack").AddEvent(0.5f, "Damage");
    controller->AddState("Death", 1.0f).AddEvent(0.0f, "LieDown");
    controller->AddAnyStateTransition("Death").When("Death", AnimatorConditionMode::If).canTransitionToSelf = false;
    for (const char* flag : {"Attack", "Run"}) {
        AnimatorStateTransition& t = controller->AddAnyStateTransition(flag);
        t.When(flag, AnimatorConditionMode::If).When("Death", AnimatorConditionMode::IfNot);
        t.canTransitionToSelf = false;
    }
    AnimatorStateTransition& idle = controller->AddAnyStateTransition("Idle");
    idle.When("Attack", AnimatorConditionMode::IfNot)
        .When("Run", AnimatorConditionMode::IfNot)
        .When("Death", AnimatorConditionMode::IfNot);
    idle.canTransitionToSelf = false;
    return controller;
}

void DinoLooks(Transform* body) {
    static auto scales = Paint("Dino Scales", {0.30f, 0.52f, 0.22f, 1});
    static auto belly = Paint("Dino Belly", {0.78f, 0.74f, 0.48f, 1});
    static auto spikes = Paint("Dino Spikes", {0.55f, 0.28f, 0.16f, 1});
    static auto eye = Paint("Dino Eye", {0.95f, 0.80f, 0.10f, 1});
    static auto pupil = Paint("Dino Pupil", {0.04f, 0.04f, 0.04f, 1});
    static auto teeth = Paint("Dino Teeth", {0.95f, 0.93f, 0.86f, 1});

    Part("Torso", PrimitiveType::Sphere, body, {0, 0.52f, 0}, {0.62f, 0.5f, 1.05f}, scales);
    Part("Belly", PrimitiveType::Sphere, body, {0, 0.44f, 0.02f}, {0.52f, 0.36f, 0.9f}, belly);
    Part("Neck", PrimitiveType::Sphere, body, {0, 0.66f, 0.5f}, {0.3f, 0.32f, 0.5f}, scales, {-25, 0, 0});
    Part("Head", PrimitiveType::Sphere, body, {0, 0.78f, 0.78f}, {0.34f, 0.28f, 0.4f}, scales);
    Part("Snout", PrimitiveType::Cube, body, {0, 0.73f, 1.0f}, {0.22f, 0.14f, 0.3f}, scales);
    Part("Jaw", PrimitiveType::Cube, body, {0, 0.64f, 0.97f}, {0.19f, 0.06f, 0.26f}, belly);
    for (float x : {-0.08f, 0.08f}) Part("Tooth", PrimitiveType::Cube, body, {x, 0.665f, 1.12f}, {0.03f, 0.05f, 0.03f}, teeth);
    for (float x : {-0.14f, 0.14f}) {
        Part("Eye", PrimitiveType::Sphere, body, {x, 0.85f, 0.86f}, {0.09f, 0.09f, 0.09f}, eye);
        Part("Pupil", PrimitiveType::Sphere, body, {x * 1.2f, 0.86f, 0.89f}, {0.04f, 0.06f, 0.04f}, pupil);
    }
    // Legs splay out a little, as a lizard's do; the feet reach the ground at y = 0.
    for (float x : {-0.27f, 0.27f})
        for (float z : {-0.3f, 0.32f}) {
            const float splay = x < 0 ? -12.0f : 12.0f;
            Part("Leg", PrimitiveType::Capsule, body, {x, 0.22f, z}, {0.14f, 0.22f, 0.14f}, scales, {0, 0, splay});
            Part("Foot", PrimitiveType::Cube, body, {x * 1.15f, 0.03f, z + 0.06f}, {0.14f, 0.06f, 0.2f}, scales);
        }
    Part("Tail Base", PrimitiveType::Sphere, body, {0, 0.5f, -0.6f}, {0.34f, 0.3f, 0.6f}, scales, {-8, 0, 0});
    Part("Tail Middle", PrimitiveType::Sphere, body, {0, 0.42f, -0.95f}, {0.2f, 0.18f, 0.55f}, scales, {-6, 0, 0});
    Part("Tail Tip", PrimitiveType::Sphere, body, {0, 0.36f, -1.25f}, {0.1f, 0.1f, 0.4f}, scales);
    for (int k = 0; k < 5; ++k)
        Part("Spike", PrimitiveType::Cube, body, {0, 0.8f - 0.03f * k, 0.3f - 0.22f * k}, {0.04f, 0.12f, 0.12f}, spikes,
             {45, 0, 0});
}

CreatureLoot MakeLoot() {
    CreatureLoot loot;
    // Maximum counts are exclusive: one to three fish, one or two lengths of rope, one cloth.
    loot.bunches = {ItemBunch(kRawFish, 1, 4), ItemBunch(kRope, 1, 3), ItemBunch(kCloth, 1, 2)};
    loot.lootChance = {100, 50, 30};
    SimplePatrolAI::CheckLootChance(loot.lootChance, loot.bunches.size(), kIslandCreature);
    return loot;
}

GameObject* BuildDino() {
    GameObject* root = GameObject::Create("Dino");
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = 3.2f;
    agent->angularSpeed = 360.0f;
    agent->acceleration = 12.0f;
    agent->radius = 0.4f;
    agent->height = 1.0f;
    if (const AttributeAssets* assets = ShippedAttributeAssets())
        root->AddComponent<AttributeController>()->SetAttributes(assets->Set("Dino"));
    auto* dealer = root->AddComponent<DamageDealer>();
    // A bite takes about a twentieth of the player's health: enough to make a player run for the
    // safe zone or fight, not a death before the first stone.
    dealer->damageMin = 4.0f;
    dealer->damageMax = 6.0f;
    // The spear finds the creature by this volume. A trigger, so the player is not pushed about
    // by a creature the agent moves and the navigation mesh never takes it for ground.
    auto* hurtBox = root->AddComponent<BoxCollider>();
    hurtBox->set_isTrigger(true);
    hurtBox->set_center({0, 0.5f, 0.1f});
    hurtBox->set_size({0.7f, 0.9f, 1.9f});
    auto* rigid = root->AddComponent<Rigidbody>();
    rigid->set_isKinematic(true);
    rigid->set_useGravity(false);
    auto* ai = root->AddComponent<SimplePatrolAI>();
    ai->agent = agent;
    ai->source = Voice(root, kDinoCall, kHeardFrom, kHeardTo);
    ai->attackingCall = AudioClips::Has(kDinoCall) ? AudioClips::Get(kDinoCall) : nullptr;
    ai->waitOnPointTime = 4.0f;
    ai->attackDistance = 1.6f;
    ai->radius = 7.0f;
    ai->bunches = IslandCreatureLoot().bunches;
    ai->lootChance = IslandCreatureLoot().lootChance;

    GameObject* body = GameObject::Create("DinoBody", root->transform());
    DinoLooks(body->transform());
    auto* animator = body->AddComponent<Animator>();
    animator->runtimeAnimatorController = DinoAnimator();
    auto* anim = body->AddComponent<DinoAnimationController>();
    anim->ai = ai;
    anim->animController = animator;
    anim->source = Voice(body, kDinoAttack, kHeardFrom, kHeardTo);
    anim->clip = anim->source->clip;
    body->AddComponent<CreaturePose>();
    // What the player looks at to take the loot; on only once the creature is dead.
    auto* lootBox = body->AddComponent<BoxCollider>();
    lootBox->set_isTrigger(true);
    lootBox->set_center({0, 0.45f, 0});
    lootBox->set_size({0.8f, 0.8f, 1.9f});
    lootBox->set_enabled(false);
    ai->animator = anim;
    return root;
}

}  // namespace

const CreatureLoot& IslandCreatureLoot() {
    static const CreatureLoot loot = MakeLoot();
    return loot;
}

void RegisterIslandCreatureTemplates() {
    RegisterCreatureSounds();
    IslandCreatureLoot();
    if (!Prefabs::Has(kIslandCreature)) Prefabs::Register(std::string(kIslandCreature), BuildDino);
}

std::vector<GameObject*> PlaceIslandCreatures(Transform* islandRoot, const std::vector<Transform*>& patrolPoints,
                                              GameObject* player, int count) {
    RegisterIslandCreatureTemplates();
    std::vector<GameObject*> placed;
    std::vector<Transform*> points;
    for (Transform* p : patrolPoints)
        if (p) points.push_back(p);
    for (int i = 0; i < count; ++i) {
        const Vector3 at = !points.empty() ? points[i % points.size()]->position()
                           : islandRoot    ? islandRoot->position()
                                           : Vector3(0.0f);
        // Each faces its own way, a golden angle from the one before: no draw from the game's
        // random sequence while a scene is built, so the rest of the scene comes out the same.
        const float heading = std::fmod(137.5f * float(i), 360.0f);
        GameObject* creature = Instantiate(kIslandCreature, at, Quat::Euler(0, heading, 0), islandRoot);
        if (!creature) break;
        creature->set_name("Dino");
        auto* ai = creature->GetComponent<SimplePatrolAI>();
        ai->points.assign(points.begin(), points.end());
        ai->target = player;
        ai->currentPoint = points.empty() ? 0 : i % static_cast<int>(points.size());
        placed.push_back(creature);
    }
    return placed;
}

}  // namespace content
