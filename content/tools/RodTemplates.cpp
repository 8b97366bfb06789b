#include "content/tools/RodTemplates.h"

#include <memory>

#include "building/parts/Catenary.h"
#include "content/audio/GameSounds.h"
#include "content/building/BlockMeshes.h"
#include "content/tools/HookTemplates.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tools/CatchUpIndicator.h"
#include "tools/FishroadController.h"
#include "tools/FloatController.h"

using namespace engine;

namespace content {

namespace {
constexpr float kPoleLength = 1.2f;
constexpr float kRestPitch = -35.0f;   // the pole points up and away at rest

std::shared_ptr<Material> Tint(const char* name, const Vector4& color, const char* shader = "Standard") {
    auto m = std::make_shared<Material>(name, shader);
    m->set_color(color);
    return m;
}

// Idle -throw-> Throw (the cast) -> Out (the line is out) -back-> Back (the reel) -> Idle. The
// cast and the reel last exactly as long as the rod waits before the float flies and before it
// is home.
std::shared_ptr<AnimatorController> RodAnimation() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Fishing Rod");
        c->AddTrigger("throw");
        c->AddTrigger("back");
        c->AddState("Idle", 1.0f, AnimatorLoop::Loop);
        c->AddState("Throw", FishroadController::kCastSeconds);
        c->AddState("Out", 1.0f, AnimatorLoop::Loop);
        c->AddState("Back", FishroadController::kReelSeconds);
        c->AddTransition("Idle", "Throw").When("throw", AnimatorConditionMode::If);
        c->AddTransition("Throw", "Back").When("back", AnimatorConditionMode::If);
        c->AddTransition("Throw", "Out").ExitTime(1.0f);
        c->AddTransition("Out", "Back").When("back", AnimatorConditionMode::If);
        c->AddTransition("Idle", "Back").When("back", AnimatorConditionMode::If);
        c->AddTransition("Back", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// Bends the pole to follow the animator's state: pulled back and whipped forward in the cast,
// low while the line is out, lifted while reeling.
class RodPose : public Component {
public:
    Ref<Transform> pole;
    void LateUpdate() override {
        Transform* p = pole.get();
        auto* animator = GetComponent<Animator>();
        if (!p || !animator) return;
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        const float t = Mathf::Clamp01(state.normalizedTime);
        float pitch = kRestPitch;
        if (state.IsName("Throw"))
            pitch = t < 0.6f ? Mathf::Lerp(kRestPitch, -80.0f, t / 0.6f) : Mathf::Lerp(-80.0f, -12.0f, (t - 0.6f) / 0.4f);
        else if (state.IsName("Out"))
            pitch = -12.0f;
        else if (state.IsName("Back"))
            pitch = t < 0.5f ? Mathf::Lerp(-12.0f, -60.0f, t / 0.5f) : Mathf::Lerp(-60.0f, kRestPitch, (t - 0.5f) / 0.5f);
        p->set_localEulerAngles({pitch, 0, 0});
    }
};

AudioClipPtr Clip(std::string_view name) { return AudioClips::Has(name) ? AudioClips::Get(name) : nullptr; }
}  // namespace

void RegisterCatchIndicatorTemplate() {
    Prefabs::Register(kCatchIndicatorTemplate, [] {
        GameObject* go = GameObject::Create(kCatchIndicatorTemplate);
        go->set_layer(CatchUpIndicator::kLayer);
        // Over the float the indicator's local y points back at the player and z points up, so
        // the panel lies in its x-z plane.
        static const auto panel = MergeBoxes("Catch Panel", {{{0, 0, 0}, {0.34f, 0.01f, 0.34f}, {1, 1, 1, 1}}});
        go->AddComponent<MeshFilter>()->sharedMesh = panel;
        go->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Catch Panel", {1, 1, 1, 0.85f}, "Unlit/Color"));
        auto* body = go->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({0.5f, 0.5f, 0.5f});

        // The zone is scaled in its own x and y (its z is flattened), so it is turned to face the
        // player and stands just in front of the panel.
        GameObject* zone = GameObject::Create("CheckZone", go->transform());
        zone->transform()->set_localPosition({0, 0.02f, 0});
        zone->transform()->set_localEulerAngles({90, 0, 0});
        zone->transform()->set_localScale({0.19f, 0.19f, 0.0f});
        zone->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Get(PrimitiveType::Cube);
        zone->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Catch Zone", {0.95f, 0.45f, 0.1f, 1}, "Unlit/Color"));

        auto* indicator = go->AddComponent<CatchUpIndicator>();
        indicator->checkZone = zone->transform();
        indicator->_defaultColor = {1, 1, 1, 0.85f};
        indicator->_catchColor = {0.25f, 0.9f, 0.35f, 0.95f};
        return go;
    });
}

void RegisterRodTemplate() {
    RegisterToolSounds();
    RegisterCatchIndicatorTemplate();
    Prefabs::Register(kRodTemplate, [] {
        GameObject* go = GameObject::Create("FishingRod");
        go->set_tag("Fishing Rod");
        go->set_layer(2);   // the centre-of-screen rays look past the rod in the hand
        auto* body = go->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        auto* grip = go->AddComponent<BoxCollider>();
        grip->set_isTrigger(true);
        grip->set_size({0.12f, 0.12f, 0.4f});
        auto* reel = go->AddComponent<AudioSource>();
        reel->playOnAwake = false;
        reel->clip = Clip(kReelSound);

        GameObject* pole = GameObject::Create("Pole", go->transform());
        pole->transform()->set_localEulerAngles({kRestPitch, 0, 0});
        static const auto poleMesh =
            MergeBoxes("Fishing Rod", {{{0, 0, kPoleLength / 2}, {0.022f, 0.022f, kPoleLength}, {0.45f, 0.3f, 0.16f, 1}},
                                       {{0, -0.03f, 0.12f}, {0.05f, 0.06f, 0.06f}, {0.25f, 0.26f, 0.28f, 1}}});
        pole->AddComponent<MeshFilter>()->sharedMesh = poleMesh;
        pole->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Fishing Rod", {1, 1, 1, 1}));
        GameObject* tip = GameObject::Create("Tip", pole->transform());
        tip->transform()->set_localPosition({0, 0, kPoleLength});

        // The float hangs under the tip while the rod is in the hand.
        GameObject* floatObject = GameObject::Create("Float", go->transform());
        floatObject->set_layer(2);
        floatObject->transform()->set_localPosition({0, 0.45f, 0.98f});
        static const auto floatMesh = MergeBoxes("Float", {{{0, 0.025f, 0}, {0.06f, 0.05f, 0.06f}, {0.9f, 0.15f, 0.12f, 1}},
                                                           {{0, -0.025f, 0}, {0.06f, 0.05f, 0.06f}, {0.95f, 0.95f, 0.92f, 1}}});
        floatObject->AddComponent<MeshFilter>()->sharedMesh = floatMesh;
        floatObject->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Float", {1, 1, 1, 1}));
        auto* floatBody = floatObject->AddComponent<Rigidbody>();
        floatBody->set_isKinematic(true);
        floatBody->set_useGravity(false);
        auto* floatSphere = floatObject->AddComponent<SphereCollider>();
        floatSphere->set_radius(0.05f);
        floatSphere->set_isTrigger(true);
        auto* floater = floatObject->AddComponent<FloatController>();
        floater->catchCanvas = kCatchIndicatorTemplate;

        GameObject* lineObject = GameObject::Create("Line", go->transform());
        auto* line = lineObject->AddComponent<Catenary>();
        line->wireRadius = 0.004f;
        line->wireCatenary = 30.0f;
        line->wireResolution = 0.25f;
        line->p1 = tip;
        line->p2 = floatObject;
        lineObject->AddComponent<MeshFilter>();
        lineObject->AddComponent<MeshRenderer>()->set_sharedMaterial(Tint("Fishing Line", {0.92f, 0.92f, 0.88f, 1}));

        auto* animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController = RodAnimation();
        go->AddComponent<RodPose>()->pole = pole->transform();

        auto* rod = go->AddComponent<FishroadController>();
        rod->_float = floatObject;
        rod->multButtonImage = "item_fishing_rod";   // the rod item's own icon
        // The line whips out when the float leaves, at the end of the cast.
        rod->clip = Clip(SoundNames::HoockThrow);
        rod->playDelay = FishroadController::kCastSeconds;
        floater->fishingRod = rod;
        return go;
    });
}

}  // namespace content
