/*
 * Builds the hook the player holds and throws, renders the sound of its reel, and places the point
 * it is thrown under. Registering the template stores a builder that assembles the hook, its rope
 * and its controller as one object tree. Sounds pass between the parts by name: the builder looks
 * its clips up as it runs, so they have to be registered by then.
 */
#include "content/tools/HookTemplates.h"

#include "building/parts/Catenary.h"
#include "content/audio/GameSounds.h"
#include "content/building/BlockMeshes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tools/HoockController.h"

using namespace engine;
using namespace engine::Synth;

namespace content {

namespace {
std::shared_ptr<Material> Tint(const char* name, const Vector4& color) {
    auto m = std::make_shared<Material>(name);
    m->set_color(color);
    return m;
}

// An unregistered name gives null, so the hook is still built, just without that clip.
AudioClipPtr Clip(std::string_view name) { return AudioClips::Has(name) ? AudioClips::Get(name) : nullptr; }

// A ratchet: quick, dry clicks of filtered noise over a low whirr.
Samples ReelSound() {
    Samples s = Tone(Waveform::Saw, 95.0f, 0.7f, 0.12f);
    LowPass(s, 600.0f);
    // The clicks start 0.045 s apart: the last (k = 13) starts at 0.585 s and lasts 0.012 s, so
    // all of them fall within the 0.7 s whirr.
    for (int k = 0; k < 14; ++k) {
        Samples click = Noise(NoiseColor::White, 0.012f, 1.0f, 61 + k);
        HighPass(click, 1800.0f);
        ApplyDecay(click, 0.006f);
        MixAt(s, click, 0.045f * k, 0.5f);
    }
    // Applied after the mix, so that clicks and whirr swell and fade together; the level is set
    // last because each earlier step changes the peak.
    ApplyEnvelope(s, Envelope{0.02f, 0.05f, 0.8f, 0.12f});
    Normalize(s, 0.6f);
    return s;
}
}  // namespace

void RegisterToolSounds() {
    if (!AudioClips::Has(kReelSound)) AudioClips::Register(ToClip(kReelSound, ReelSound()));
}

void RegisterHookTemplate() {
    RegisterToolSounds();
    Prefabs::Register(kHookTemplate, [] {
        GameObject* go = GameObject::Create("Hook");
        go->set_layer(2);   // the centre-of-screen rays look past the hook in the hand
        GameObject* look = GameObject::Create("Look", go->transform());
        // Turned so that the bend shows beside the shank rather than behind it.
        look->transform()->set_localEulerAngles({0, 90, 0});
        look->transform()->set_localScale({0.8f, 0.8f, 0.8f});
        // Static, so every hook shares one mesh. The bend runs out along +z from the foot of the
        // shank, and the third box rises from its end as the point.
        static const auto mesh = MergeBoxes("Hook", {{{0, 0.02f, 0}, {0.025f, 0.2f, 0.025f}, {0.62f, 0.64f, 0.66f, 1}},
                                                     {{0, -0.085f, 0.035f}, {0.025f, 0.025f, 0.095f}, {0.62f, 0.64f, 0.66f, 1}},
                                                     {{0, -0.04f, 0.075f}, {0.025f, 0.09f, 0.025f}, {0.62f, 0.64f, 0.66f, 1}},
                                                     {{0, 0.13f, 0}, {0.05f, 0.035f, 0.05f}, {0.55f, 0.38f, 0.2f, 1}}});
        look->AddComponent<MeshFilter>()->sharedMesh = mesh;
        look->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Hook", {1, 1, 1, 1}));

        // Moved by its transform: in the hand, in flight and on the way back.
        auto* body = go->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->set_radius(0.15f);
        sphere->set_isTrigger(true);
        auto* reel = go->AddComponent<AudioSource>();
        reel->playOnAwake = false;
        reel->clip = Clip(kReelSound);

        GameObject* rope = GameObject::Create("Rope", go->transform());
        auto* line = rope->AddComponent<Catenary>();
        line->wireRadius = 0.008f;
        line->wireCatenary = 25.0f;
        line->wireResolution = 0.25f;
        // The rope ends at the hook itself; p1, its other end, is not set here.
        line->p2 = go;
        rope->AddComponent<MeshFilter>();
        rope->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Hook Rope", {0.72f, 0.6f, 0.42f, 1}));

        auto* hook = go->AddComponent<HoockController>();
        hook->cat = line;
        hook->multButtonImage = "item_hook";   // the hook item's own icon
        hook->clip = Clip(SoundNames::HoockThrow);
        return go;
    });
}

// Call this once the raft exists. Without one the point lands at the scene root, and later calls
// find it there and leave it.
void BuildHookThrowPoint() {
    if (GameObject::Find("HoockThrow")) return;
    GameObject* raft = GameObject::Find("Plot");
    if (!raft) raft = GameObject::Find("Raft");
    GameObject::Create("HoockThrow", raft ? raft->transform() : nullptr);
}

}  // namespace content
