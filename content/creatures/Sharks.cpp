/*
 * Builds the two sharks of the sea, with their sounds, animators and bodies made in code, and
 * places them in the scene. Registration comes first: it stores the synthesised clips and the two
 * builder functions under their names, and BuildSharks then instantiates the templates by those
 * names. Each builder puts the behaviour controller on the root and the looks, Animator, animation
 * controller and voices on a child called "Body", then links the two controllers to each other.
 * Both sharks share one body design, its paints and its fin meshes, and differ in their
 * controllers, numbers and attack events.
 */
#include "content/creatures/Sharks.h"

#include <memory>
#include <string>
#include <vector>

#include "content/creatures/CreatureParts.h"
#include "content/prefabs/PrimitiveParts.h"
#include "content/player/AttributeAssets.h"
#include "creatures/SharkAngerAnimationController.h"
#include "creatures/SharkAngerController.h"
#include "creatures/SharkAnimationController.h"
#include "creatures/SharkController.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "player/AttributeController.h"

using namespace engine;

namespace content {

namespace {

// Where the voices are at full loudness and where they fade out, across open water.
constexpr float kHeardFrom = 3.0f, kHeardTo = 60.0f;

// Registration and the Voice calls in the builders both use these names, so a clip and its sources
// stay matched.
constexpr std::string_view kArgh = "sharkArgh";
constexpr std::string_view kPlotDamage = "sharkPlotDamage";

// A low, rough snarl: a falling sawtooth growl under a burst of dark noise.
Synth::Samples ArghSound() {
    using namespace Synth;
    Samples growl = Sweep(Waveform::Saw, 120.0f, 70.0f, 0.7f, 0.6f);
    LowPass(growl, 600.0f);
    Samples rasp = Noise(NoiseColor::Brown, 0.7f, 1.0f, 81);
    LowPass(rasp, 900.0f);
    // Both layers are filtered before they are mixed, so each keeps its own cutoff: 600 for the
    // growl, 900 for the rasp. Normalising comes last because mixing and the envelope change the
    // peak.
    Samples s = Mix(growl, rasp, 0.8f);
    ApplyEnvelope(s, Envelope{0.05f, 0.15f, 0.6f, 0.3f});
    Normalize(s, 0.7f);
    return s;
}

// Planks cracking and splintering under teeth: knocks of wood over crunching noise.
Synth::Samples PlotDamageSound() {
    using namespace Synth;
    Samples crunch = Noise(NoiseColor::Pink, 0.9f, 1.0f, 82);
    HighPass(crunch, 300.0f);
    LowPass(crunch, 3000.0f);
    ApplySwell(crunch, 0.15f, 0.8f);
    Samples s = crunch;
    // The knocks start at 0, 0.2, 0.4 and 0.6, so they are spread over the crunch, and each gets a
    // different number (83 to 86) so that the four are not one repeated sound.
    for (int k = 0; k < 4; ++k) MixAt(s, Hit(83 + k), 0.2f * k, 0.9f);
    FadeOut(s, 0.1f);
    Normalize(s, 0.7f);
    return s;
}

// Each clip is checked on its own, and a sound is synthesised only when its name is still free.
void RegisterSharkSounds() {
    if (!AudioClips::Has(kArgh)) AudioClips::Register(Synth::ToClip(std::string(kArgh), ArghSound()));
    if (!AudioClips::Has(kPlotDamage)) AudioClips::Register(Synth::ToClip(std::string(kPlotDamage), PlotDamageSound()));
}

// Swims, bites (the bite at the middle of each snap) and turns away. Any state may go to any
// other as the flags say; a state never restarts itself.
std::shared_ptr<AnimatorController> SharkAnimator(bool bitesRaft) {
    auto controller = std::make_shared<AnimatorController>(bitesRaft ? "RaftShark" : "SwimmerShark");
    controller->AddBool("Attack").AddBool("Away");
    controller->AddState("Swim", 2.0f, AnimatorLoop::Loop);
    AnimatorState& attack = controller->AddState("Attack", 1.2f, AnimatorLoop::Loop);
    attack.AddEvent(0.1f, "PlayArgh").AddEvent(0.5f, "Damage");
    // Only the raft shark gets these events, because only its animation controller is given a plot
    // damage source. The state loops, so each full pass starts the cracking with the bite and
    // stops it again at 0.9.
    if (bitesRaft) attack.AddEvent(0.5f, "PlayPlotDamage").AddEvent(0.9f, "StopPlotDamage");
    controller->AddState("Away", 1.0f).AddEvent(0.0f, "StopArgh");
    controller->AddAnyStateTransition("Attack").When("Attack", AnimatorConditionMode::If).canTransitionToSelf = false;
    controller->AddAnyStateTransition("Away").When("Away", AnimatorConditionMode::If).canTransitionToSelf = false;
    AnimatorStateTransition& swim = controller->AddAnyStateTransition("Swim");
    // Both flags must be off. With only one tested, the shark would be pulled back to swimming
    // while the other flag still held it in its state.
    swim.When("Attack", AnimatorConditionMode::IfNot).When("Away", AnimatorConditionMode::IfNot);
    swim.canTransitionToSelf = false;
    return controller;
}

// A thin triangular fin in the y-z plane, its base along z from `front` to `back` and its tip
// swept back; both sides are drawn.
std::shared_ptr<Mesh> FinMesh(const char* name, float front, float back, const Vector3& tip, float thickness) {
    // Half the thickness goes to each side of x = 0: a fin 0.07 thick runs from -0.035 to 0.035.
    const float t = thickness / 2;
    const Vector3 corners[3] = {{0, 0, front}, {0, 0, back}, tip};
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    // Adds one triangle twice, once in each winding with opposite normals, which is what makes
    // both sides visible. Vertices are not shared between faces, so the shading stays flat and the
    // edges sharp.
    auto face = [&](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 n = Vec3::Normalized(Vec3::Cross(b - a, c - a));
        for (const Vector3& v : {a, b, c, a, c, b}) vertices.push_back(v);
        for (int k = 0; k < 3; ++k) normals.push_back(n);
        for (int k = 0; k < 3; ++k) normals.push_back(-n);
        // The six vertices are already in the list, so their first index is the size less six: 0
        // for the first face, 6 for the second.
        const int base = static_cast<int>(vertices.size()) - 6;
        for (int k = 0; k < 6; ++k) triangles.push_back(base + k);
    };
    const Vector3 side{t, 0, 0};
    face(corners[0] + side, corners[1] + side, corners[2] + side);
    // The last two corners are swapped so that this face's first normal points to -x, away from
    // the fin, as the face above points to +x.
    face(corners[0] - side, corners[2] - side, corners[1] - side);
    // Closes the rim between the two sides with two triangles per edge; the modulo takes the last
    // edge from the tip back to the front corner. With the sides that makes eight faces, or 48
    // vertices.
    for (int i = 0; i < 3; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % 3];
        face(a + side, a - side, b - side);
        face(a + side, b - side, b + side);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->set_vertices(std::move(vertices));
    mesh->set_triangles(std::move(triangles));
    mesh->set_normals(std::move(normals));
    mesh->RecalculateBounds();
    return mesh;
}

// Position and angles are relative to the parent. The meshes used here have the middle of their
// base at the origin, so a fin turns about its root.
void Fin(const char* name, Transform* parent, const Vector3& at, const Vector3& euler, const std::shared_ptr<Mesh>& mesh,
         const std::shared_ptr<Material>& paint) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->set_localPosition(at);
    go->transform()->set_localEulerAngles(euler);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(paint);
}

// The shark's looks, facing +z, about 3 metres long, with the top of its back at the object's
// height and the dorsal fin standing above it.
void SharkLooks(Transform* body) {
    // These statics are made on the first call and shared by every shark built later, so changing
    // one of these paints or meshes at run time changes all sharks.
    static auto grey = Paint("Shark Grey", {0.42f, 0.46f, 0.50f, 1});
    static auto belly = Paint("Shark Belly", {0.80f, 0.81f, 0.82f, 1});
    static auto eye = Paint("Shark Eye", {0.05f, 0.05f, 0.06f, 1});
    static auto dorsal = FinMesh("Shark Dorsal Fin", 0.35f, -0.35f, {0, 0.75f, -0.45f}, 0.07f);
    static auto lobe = FinMesh("Shark Tail Lobe", 0.15f, -0.15f, {0, 0.85f, -0.45f}, 0.06f);
    static auto side = FinMesh("Shark Side Fin", 0.2f, -0.2f, {0, 0.65f, -0.35f}, 0.05f);

    // The centre at -0.32 plus half the height of 0.62 puts the top of the back at -0.01, just
    // under the object's height.
    Part("Body", PrimitiveType::Sphere, body, {0, -0.32f, 0}, {0.75f, 0.62f, 2.8f}, grey);
    Part("Belly", PrimitiveType::Sphere, body, {0, -0.44f, 0.1f}, {0.66f, 0.42f, 2.4f}, belly);
    Part("Snout", PrimitiveType::Sphere, body, {0, -0.33f, 1.25f}, {0.5f, 0.4f, 0.9f}, grey);
    Part("Tail Stalk", PrimitiveType::Sphere, body, {0, -0.3f, -1.45f}, {0.28f, 0.3f, 1.0f}, grey);
    for (float x : {-0.19f, 0.19f}) Part("Eye", PrimitiveType::Sphere, body, {x, -0.24f, 1.5f}, {0.07f, 0.07f, 0.07f}, eye);
    Fin("Dorsal Fin", body, {0, -0.05f, 0.1f}, {0, 0, 0}, dorsal, grey);
    Fin("Tail Upper", body, {0, -0.3f, -1.85f}, {0, 0, 0}, lobe, grey);
    // Half a turn about z points the same lobe downwards while its tip stays swept back, since z
    // is unchanged.
    Fin("Tail Lower", body, {0, -0.3f, -1.85f}, {0, 0, 180}, lobe, grey);
    // Turning by 110 degrees lays the tip out to -x and a little down: 0.65 up becomes about -0.61
    // across and -0.22 down. The right fin mirrors this with -110.
    Fin("Fin Left", body, {-0.3f, -0.5f, 0.55f}, {0, 0, 110}, side, grey);
    Fin("Fin Right", body, {0.3f, -0.5f, 0.55f}, {0, 0, -110}, side, grey);
}

GameObject* BuildRaftShark() {
    GameObject* root = GameObject::Create("Shark");
    // Starting on the circle round the raft, facing along it, so that it keeps circling.
    root->transform()->set_rotation(Quat::Euler(0, 90, 0));
    auto* shark = root->AddComponent<SharkController>();
    shark->speed = 2.0f;
    shark->damage = 10.0f;
    shark->distance = 12.0f;
    shark->changeStateTimeMin = 20.0f;
    shark->changeStateTimeMax = 40.0f;
    shark->delay = 10.0f;
    // Without shipped assets the shark is built with no AttributeController at all.
    if (const AttributeAssets* assets = ShippedAttributeAssets())
        root->AddComponent<AttributeController>()->SetAttributes(assets->Set("Shark"));
    // The jaws' reach: a block coming into it is the one bitten.
    auto* reach = root->AddComponent<BoxCollider>();
    reach->set_isTrigger(true);
    // The box runs from z = -1.1 to 1.9 and from y = -0.7 to 0.1, so it reaches further ahead than
    // behind.
    reach->set_center({0, -0.3f, 0.4f});
    reach->set_size({0.9f, 0.8f, 3.0f});
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, so that physics neither sinks nor pushes the shark.
    body->set_isKinematic(true);
    body->set_useGravity(false);

    GameObject* looks = GameObject::Create("Body", root->transform());
    SharkLooks(looks->transform());
    auto* animator = looks->AddComponent<Animator>();
    animator->runtimeAnimatorController = SharkAnimator(true);
    auto* anim = looks->AddComponent<SharkAnimationController>();
    anim->controller = shark;
    anim->animator = animator;
    anim->sourceArgh = Voice(looks, kArgh, kHeardFrom, kHeardTo);
    anim->sourcePlotDamage = Voice(looks, kPlotDamage, kHeardFrom, kHeardTo);
    shark->anim = anim;
    return root;
}

// Unlike the raft shark it has no trigger box, body or attributes; its bite goes by
// attackDistance. Its player is left unset here and must be filled in after instantiating.
GameObject* BuildSwimmerShark() {
    GameObject* root = GameObject::Create("SwimmerShark");
    auto* shark = root->AddComponent<SharkAngerController>();
    shark->speed = 3.0f;
    shark->damage = 20.0f;
    shark->attackDistance = 1.6f;
    shark->delay = 8.0f;
    GameObject* looks = GameObject::Create("Body", root->transform());
    SharkLooks(looks->transform());
    auto* animator = looks->AddComponent<Animator>();
    animator->runtimeAnimatorController = SharkAnimator(false);
    auto* anim = looks->AddComponent<SharkAngerAnimationController>();
    anim->controller = shark;
    anim->animator = animator;
    anim->sourceArgh = Voice(looks, kArgh, kHeardFrom, kHeardTo);
    shark->anim = anim;
    // Out of sight far below until the player first swims.
    root->transform()->set_position({0, -30, 0});
    return root;
}

}  // namespace

// The builders are handed over as functions, and they ask for the clips by name, so the sounds are
// registered first.
void RegisterSharkTemplates() {
    RegisterSharkSounds();
    if (!Prefabs::Has(kRaftShark)) Prefabs::Register(std::string(kRaftShark), BuildRaftShark);
    if (!Prefabs::Has(kSwimmerShark)) Prefabs::Register(std::string(kSwimmerShark), BuildSwimmerShark);
}

void BuildSharks(GameObject* player) {
    RegisterSharkTemplates();
    if (GameObject* shark = Instantiate(kRaftShark)) shark->set_name("Shark");
    // Without a player the raft shark is still placed, and only the swimmer is left out.
    if (!player) return;
    if (GameObject* swimmer = Instantiate(kSwimmerShark)) {
        swimmer->set_name("SwimmerShark");
        // The lookup on the root works because BuildSwimmerShark adds the controller there, not on
        // the "Body" child.
        swimmer->GetComponent<SharkAngerController>()->player = player;
    }
}

}  // namespace content
