#include "content/tools/SpearTemplate.h"

#include <memory>

#include "building/JunctionManager.h"
#include "content/building/BlockMeshes.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "player/Unit.h"
#include "tools/DamageDealer.h"
#include "tools/SpearController.h"

using namespace engine;

namespace content {

namespace {

constexpr const char* kFoundationTemplate = "Block:Foundation";

// A short, sharp rush of air: the spear driven forward.
Synth::Samples SpearThrustSound() {
    using namespace Synth;
    Samples air = Noise(NoiseColor::White, 0.12f, 1.0f, 95);
    HighPass(air, 1200.0f);
    LowPass(air, 6000.0f);
    ApplyEnvelope(air, Envelope{0.015f, 0.03f, 0.4f, 0.06f});
    Samples swish = Sweep(Waveform::Sine, 900.0f, 500.0f, 0.12f, 0.12f);
    ApplyDecay(swish, 0.05f);
    Samples s = Mix(air, swish);
    Normalize(s, 0.6f);
    return s;
}

// A component of the given template, as the designer points at a template's component to name
// a kind of object; nullptr when that template is not registered.
template <class T>
T* TemplateComponent(const char* name) {
    if (!Prefabs::Has(name)) return nullptr;
    GameObject* t = Prefabs::Get(name);
    return t ? t->GetComponent<T>() : nullptr;
}

GameObject* BuildSpear() {
    GameObject* go = GameObject::Create("Spear");
    // The shaft lies along the look, a little below and right of the eyes, the tip ahead.
    GameObject* look = GameObject::Create("Look", go->transform());
    static const auto mesh = MergeBoxes(
        "Spear", {{{0, 0, 0.15f}, {0.03f, 0.03f, 1.2f}, {0.58f, 0.42f, 0.24f, 1}},            // shaft
                  {{0, 0, 0.76f}, {0.045f, 0.045f, 0.06f}, {0.78f, 0.7f, 0.5f, 1}},           // lashing
                  {{0, 0, 0.86f}, {0.05f, 0.012f, 0.16f}, {0.66f, 0.68f, 0.72f, 1}},          // blade
                  {{0, 0, 0.96f}, {0.02f, 0.01f, 0.06f}, {0.84f, 0.86f, 0.9f, 1}, {0, 45, 0}}});  // point
    look->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto material = std::make_shared<Material>("Spear");
    material->set_color({1, 1, 1, 1});
    look->AddComponent<MeshRenderer>()->set_sharedMaterial(material);

    // The volume's own body lets it meet creatures whatever they carry; kinematic, it follows
    // the hand and pushes nothing.
    auto* body = go->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* reach = go->AddComponent<BoxCollider>();
    reach->set_isTrigger(true);
    // From the lashing to a little past the point: what it covers at the far end of the thrust
    // (1.1 m to 2 m ahead of the hand) is what the thrust hits.
    reach->set_center({0, 0, 0.75f});
    reach->set_size({0.35f, 0.35f, 0.9f});

    auto* dealer = go->AddComponent<DamageDealer>();
    dealer->damageMin = kSpearDamageMin;
    dealer->damageMax = kSpearDamageMax;
    // The player and the raft's blocks carry health too; the spear is for creatures.
    if (Unit* player = TemplateComponent<Unit>(kFirstPersonCharacter)) dealer->IgnoreWithComponent.emplace_back(player);
    if (auto* block = TemplateComponent<JunctionManager>(kFoundationTemplate)) dealer->IgnoreWithComponent.emplace_back(block);

    auto* spear = go->AddComponent<SpearController>();
    spear->multButtonImage = "item_spear";   // the spear item's own icon
    spear->clip = AudioClips::Has(kSpearThrustSound) ? AudioClips::Get(kSpearThrustSound) : nullptr;
    return go;
}

}  // namespace

void RegisterSpearTemplate() {
    if (!AudioClips::Has(kSpearThrustSound)) AudioClips::Register(Synth::ToClip(kSpearThrustSound, SpearThrustSound()));
    Prefabs::Register(kSpearTemplate, BuildSpear);
}

}  // namespace content
