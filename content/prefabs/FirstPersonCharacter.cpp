#include "content/prefabs/FirstPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/player/PlayerSurvival.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprites.h"
#include "player/controls/FirstPersonController.h"
#include "equipment/EquipmentController.h"

using namespace engine;
using namespace engine::Synth;

namespace content {

namespace {

void Add(std::string_view name, Samples s) { AudioClips::Register(ToClip(std::string(name), std::move(s))); }

// A plank taking a foot: a dull wooden knock, the two feet a little apart in pitch.
Samples RaftStep(uint32_t seed, float pitch) {
    Samples knock = Sweep(Waveform::Triangle, 230.0f * pitch, 110.0f * pitch, 0.12f, 1.0f);
    ApplyDecay(knock, 0.03f);
    Samples creak = Noise(NoiseColor::Pink, 0.12f, 1.0f, seed);
    LowPass(creak, 1800.0f);
    ApplyDecay(creak, 0.02f);
    Samples s = Mix(knock, creak, 0.5f);
    FadeOut(s, 0.01f);
    Normalize(s, 0.45f);
    return s;
}

// Sand or earth underfoot: a short, low crunch.
Samples GroundStep(uint32_t seed) {
    Samples s = Noise(NoiseColor::Brown, 0.14f, 1.0f, seed);
    LowPass(s, 1400.0f);
    ApplyEnvelope(s, Envelope{0.01f, 0.04f, 0.4f, 0.08f});
    Normalize(s, 0.4f);
    return s;
}

// Grass brushing the feet: a soft, bright rustle.
Samples GrassStep(uint32_t seed) {
    Samples s = Noise(NoiseColor::Pink, 0.18f, 1.0f, seed);
    HighPass(s, 1200.0f);
    LowPass(s, 6000.0f);
    ApplyEnvelope(s, Envelope{0.03f, 0.05f, 0.5f, 0.09f});
    Normalize(s, 0.3f);
    return s;
}

// A stroke through the water: a quiet, short splash.
Samples SwimStroke() {
    Samples s = Splash(91);
    s.resize(std::min(s.size(), static_cast<size_t>(SampleCount(0.45f))));
    FadeOut(s, 0.1f);
    Normalize(s, 0.35f);
    return s;
}

// Pushing off: a short breath of air.
Samples JumpSound() {
    Samples s = Noise(NoiseColor::Pink, 0.16f, 1.0f, 93);
    HighPass(s, 600.0f);
    LowPass(s, 3000.0f);
    ApplyEnvelope(s, Envelope{0.02f, 0.05f, 0.4f, 0.08f});
    Normalize(s, 0.3f);
    return s;
}

void RegisterPlayerSounds() {
    if (AudioClips::Has(PlayerSounds::Land)) return;
    Add(PlayerSounds::RaftLeft, RaftStep(81, 1.0f));
    Add(PlayerSounds::RaftRight, RaftStep(82, 1.08f));
    Add(PlayerSounds::GroundLeft, GroundStep(83));
    Add(PlayerSounds::GroundRight, GroundStep(84));
    Add(PlayerSounds::GrassLeft, GrassStep(85));
    Add(PlayerSounds::GrassRight, GrassStep(86));
    Add(PlayerSounds::Swim, SwimStroke());
    Add(PlayerSounds::Jump, JumpSound());
    Samples land = Thud();
    Gain(land, 0.6f);
    Add(PlayerSounds::Land, std::move(land));
}

// The climb-out prompt: a white arrow pointing up on a round sea-green button.
void RegisterClimbSprite() {
    if (Sprites::Has(kClimbPromptSprite)) return;
    const int size = 128;
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float disc = std::clamp(r - std::hypot(px - r, py - r), 0.0f, 1.0f);
            // Rows run from the top: the arrow's head is the upper triangle, its stem below.
            float u = (px - r) / r, v = (py - r) / r;
            bool head = v > -0.62f && v < 0.02f && std::abs(u) < (v + 0.62f) * 0.85f;
            bool stem = v >= 0.02f && v < 0.6f && std::abs(u) < 0.17f;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            bool arrow = head || stem;
            p[0] = arrow ? 255 : 40;
            p[1] = arrow ? 255 : 150;
            p[2] = arrow ? 255 : 140;
            p[3] = uint8_t(std::lround(255 * disc));
        }
    }
    Sprites::Register(kClimbPromptSprite, size, size, std::move(rgba));
}

AudioClipPtr Clip(std::string_view name) { return AudioClips::Has(name) ? AudioClips::Get(name) : nullptr; }

GameObject* BuildFirstPersonCharacter() {
    GameObject* root = GameObject::Create(kFirstPersonCharacter);
    root->set_tag("Player");

    auto* controller = root->AddComponent<CharacterController>();
    controller->set_center({0, 0, 0});
    controller->set_height(kPlayerHeight);
    controller->set_radius(kPlayerRadius);
    // The body is driven by the controller while the player lives; at death the survival loop
    // hands it to physics, and its own capsule lets it fall onto the deck rather than through it.
    auto* body = root->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    body->set_mass(70.0f);
    auto* source = root->AddComponent<AudioSource>();
    source->playOnAwake = false;

    GameObject* bodyObject = GameObject::Create("Body", root->transform());
    bodyObject->set_layer(2);   // the centre-of-screen and ground rays look past the player's own body
    auto* capsule = bodyObject->AddComponent<CapsuleCollider>();
    capsule->set_height(kPlayerHeight);
    capsule->set_radius(kPlayerRadius);

    GameObject* cameraObject = GameObject::Create("Camera", root->transform());
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_localPosition({0, 1.7f - kPlayerCentreAboveFeet, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 1500.0f;
    cameraObject->AddComponent<AudioListener>();

    // Tools are held a little right of and below the eyes, and turn with the look.
    GameObject* hand = GameObject::Create("Hand", cameraObject->transform());
    hand->transform()->set_localPosition({0.3f, -0.3f, 0.55f});
    hand->AddComponent<AudioSource>()->playOnAwake = false;
    auto* equipment = hand->AddComponent<EquipmentController>();

    auto* controls = root->AddComponent<FirstPersonController>();
    controls->playerBody = bodyObject;
    controls->m_Camera = camera;
    controls->climbPlotImage = kClimbPromptSprite;
    controls->RaftLeft = Clip(PlayerSounds::RaftLeft);
    controls->RaftRight = Clip(PlayerSounds::RaftRight);
    controls->GroundLeft = Clip(PlayerSounds::GroundLeft);
    controls->GroundRight = Clip(PlayerSounds::GroundRight);
    controls->GrassLeft = Clip(PlayerSounds::GrassLeft);
    controls->GrassRight = Clip(PlayerSounds::GrassRight);
    controls->swim = Clip(PlayerSounds::Swim);
    controls->m_JumpSound = Clip(PlayerSounds::Jump);
    controls->m_LandSound = Clip(PlayerSounds::Land);
    // The player starts on the raft.
    controls->groundt = GroundType::Plot;
    controls->m_FootstepSounds = {controls->RaftLeft, controls->RaftRight};

    if (Unit* unit = AddPlayerSurvival(root)) {
        unit->firstPersonController = controls;
        unit->characterController = controller;
        unit->body = body;
        unit->equipmentController = equipment;
    }
    return root;
}

}  // namespace

void RegisterFirstPersonCharacter() {
    RegisterPlayerSounds();
    RegisterClimbSprite();
    Prefabs::Register(kFirstPersonCharacter, BuildFirstPersonCharacter);
}

}  // namespace content
