#include "content/tools/AxeTemplate.h"

#include <memory>

#include "building/construction/DestructionTool.h"
#include "content/building/BlockMeshes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tools/AxeController.h"

using namespace engine;

namespace content {

namespace {

// Air cut by the blade, then the knock of steel in wood; the equipment plays it as the blade
// comes down, so the knock lands near the top of the swing.
Synth::Samples AxeSwingSound() {
    using namespace Synth;
    Samples whoosh = Noise(NoiseColor::Pink, 0.14f, 1.0f, 91);
    HighPass(whoosh, 600.0f);
    LowPass(whoosh, 3000.0f);
    ApplyEnvelope(whoosh, Envelope{0.06f, 0.03f, 0.5f, 0.05f});
    Samples s = whoosh;
    MixAt(s, Hit(92), 0.12f, 0.9f);
    Normalize(s, 0.8f);
    return s;
}

GameObject* BuildAxe() {
    GameObject* go = GameObject::Create("Axe");
    // Held in the hand with the head up and turned a little inwards, its edge facing forward.
    GameObject* look = GameObject::Create("Look", go->transform());
    look->transform()->set_localEulerAngles({-20, -15, 0});
    look->transform()->set_localScale({0.6f, 0.6f, 0.6f});
    static const auto mesh = MergeBoxes(
        "Axe", {{{0, 0.04f, 0}, {0.04f, 0.46f, 0.04f}, {0.55f, 0.37f, 0.2f, 1}},          // handle
                {{0, 0.26f, 0.02f}, {0.03f, 0.08f, 0.09f}, {0.36f, 0.37f, 0.4f, 1}},      // eye of the head
                {{0, 0.26f, 0.11f}, {0.02f, 0.16f, 0.1f}, {0.62f, 0.64f, 0.68f, 1}},      // blade
                {{0, 0.26f, 0.165f}, {0.022f, 0.2f, 0.02f}, {0.82f, 0.84f, 0.87f, 1}},    // honed edge
                {{0, -0.17f, 0}, {0.05f, 0.04f, 0.05f}, {0.42f, 0.27f, 0.14f, 1}}});      // knob
    look->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto material = std::make_shared<Material>("Axe");
    material->set_color({1, 1, 1, 1});
    look->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    GameObject* grip = GameObject::Create("Grip", go->transform());
    grip->transform()->set_localPosition({0, -0.1f, 0});

    go->AddComponent<DestructionTool>();
    auto* axe = go->AddComponent<AxeController>();
    axe->rotateAround = grip->transform();
    axe->multButtonImage = "item_axe";   // the axe item's own icon
    axe->clip = AudioClips::Has(kAxeSwingSound) ? AudioClips::Get(kAxeSwingSound) : nullptr;
    axe->playDelay = 0.05f;
    return go;
}

}  // namespace

void RegisterAxeTemplate() {
    if (!AudioClips::Has(kAxeSwingSound)) AudioClips::Register(Synth::ToClip(kAxeSwingSound, AxeSwingSound()));
    Prefabs::Register(kAxeTemplate, BuildAxe);
}

}  // namespace content
