/*
 * Drives the player in two loops that meet in shared fields. Update turns the view and keeps the
 * requests and states (m_Jump, IsClimb, isSwim); FixedUpdate combines them with the input into
 * m_MoveDir and makes one controller Move. Contacts start swimming and climbing, and Update ends
 * them when their conditions no longer hold. Start has to run first, since it finds the
 * components, records the camera's resting position and subscribes the event handlers.
 */
#include "player/controls/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "platform/input/CrossPlatformInputManager.h"
#include "platform/input/TouchControls.h"
#include "player/controls/ControlLinks.h"
#include "player/controls/VirtualJoystick.h"
#include "equipment/MultiButtonHandle.h"

using engine::Vector2;
using engine::Vector3;

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void FirstPersonController::Start() {
    m_CharacterController = GetComponent<engine::CharacterController>();
    // The player's own eyes first: a scene may still hold another camera tagged as the main one.
    if (!m_Camera) m_Camera = GetComponentInChildren<engine::Camera>();
    if (!m_Camera) m_Camera = engine::Camera::main();
    engine::Transform* camera = CameraTransform();
    if (camera) m_OriginalCameraPosition = camera->localPosition();
    // The camera has to be chosen by now: its current field of view and local position become the
    // rest state of both effects.
    m_FovKick.Setup(m_Camera.get());
    m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
    m_StepCycle = 0.0f;
    m_NextStep = m_StepCycle / 2.0f;
    m_Jumping = false;
    m_AudioSource = GetComponent<engine::AudioSource>();
    m_MouseLook.Init(transform(), camera);
    wasWalking_ = m_IsWalking;
    fovRoutine_ = {};   // a copy of a live controller must not stop the original's routine
    climbRequest_ = UpdateImageRequest(climbPlotImage, EPriority::Ultimate, nullptr);

    Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &FirstPersonController::plotClimb);
    Subscribe(this, GameEvents::STEP_PLOT, &FirstPersonController::ChangeStepsPlot);
    Subscribe(this, GameEvents::STEP_GROUND, &FirstPersonController::ChangeStepsGround);
    Subscribe(this, GameEvents::STEP_GRASS, &FirstPersonController::ChangeStepsGrass);
    Subscribe(this, GameEvents::STEP_WATER, &FirstPersonController::ChangeStepsWater);
}

engine::Transform* FirstPersonController::CameraTransform() const {
    engine::Camera* camera = m_Camera.get();
    return camera ? camera->transform() : nullptr;
}

void FirstPersonController::Update() {
    RotateView();
    FindGround();
    // The press stays latched until a grounded or climbing FixedUpdate uses it, so it is not lost
    // in a frame without a physics step.
    if (!m_Jump) m_Jump = CrossPlatformInputManager::GetButtonDown("Jump");

    if (engine::Transform* ladderTransform = ladder.transform()) {
        float distance = engine::Vec3::Distance(transform()->position(), ladderTransform->position());
        if (distance > LadderReleaseDistance) {
            ladder = {};
            IsClimb = false;
            // The body is kinematic while the controller drives it, so this push only tells once
            // the body is under physics.
            if (auto* body = GetComponent<engine::Rigidbody>())
                body->AddForce(transform()->up() * (2.0f * m_JumpSpeed), engine::ForceMode::Impulse);
        }
    } else if (IsClimb) {
        // The ladder is gone (destroyed with its block): there is nothing left to hold on to.
        ladder = {};
        IsClimb = false;
    }

    engine::CharacterController* controller = m_CharacterController.get();
    bool grounded = controller && controller->isGrounded();
    if (!m_PreviouslyGrounded && grounded) {
        StartCoroutine(m_JumpBob.DoBobCycle());
        PlayLandingSound();
        m_MoveDir.y = 0.0f;
        m_Jumping = false;
    }
    // Walked off an edge without jumping: m_MoveDir.y still holds the downward speed that pressed
    // the player to the ground (10 by default), so it is cleared to let the fall start from rest.
    // A jump is left out because its upward speed must survive.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
    m_PreviouslyGrounded = grounded;

    if (isSwim) OfferClimbPrompt();
}

void FirstPersonController::RotateView() {
    Vector2 look = TouchControls::GetAxes(TouchControls::LookPad);
    if (!Finite(look)) return;
    float sensitivity = engine::PlayerPrefs::GetFloat(SensitivityKey, 0.0f);
    if (!std::isfinite(sensitivity)) sensitivity = 0.0f;
    // A stored 0 gives 4 degrees per unit of input, 0.5 gives 11 and 1 gives 18, so the view still
    // turns at setting 0.
    float f = sensitivity * 14.0f + 4.0f;

    float yaw = look.x * f;
    // Whole turns change nothing; dropping them keeps a huge input from losing all precision.
    if (std::isfinite(yaw) && yaw != 0.0f) transform()->Rotate(engine::Vec3::up, std::fmod(yaw, 360.0f));
    float pitch = look.y * f;
    // The sum itself is clamped, so pushing past the limit is not remembered: from 58, +5 stops at
    // 60 and a following -5 gives 55 at once.
    if (std::isfinite(pitch)) rotation = std::clamp(rotation + pitch, -PitchLimit, PitchLimit);

    if (engine::Transform* camera = CameraTransform())
        camera->set_localEulerAngles({-rotation, camera->localEulerAngles().y, 0.0f});
}

// Casts a ray down from the transform for the controller's height plus 0.3 m (2.3 m for a height
// of 2). A miss clears onDryGround_ but keeps the last ground kind and the swimming state.
void FirstPersonController::FindGround() {
    engine::CharacterController* controller = m_CharacterController.get();
    float length = (controller ? controller->height() : 2.0f) + 0.3f;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), engine::Vec3::down, hit, length,
                                  engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore,
                                  gameObject())) {
        onDryGround_ = false;
        return;
    }
    engine::Collider* ground = hit.collider();
    if (!ground) {
        onDryGround_ = false;
        return;
    }
    const GroundProxy* proxy = ground->GetComponent<GroundProxy>();
    if (proxy) set_GroundType(proxy->Type);

    // Swimming ends however the player leaves the water (the climb-out prompt, a ladder, a jump,
    // walking ashore): standing on anything that is not water is enough.
    bool water = ground->gameObject()->name() == SeaFloorName || (proxy && proxy->Type == ::GroundType::Water);
    // The ray also reaches ground the player is floating or jumping above, so isGrounded has to
    // agree.
    onDryGround_ = controller && controller->isGrounded() && !water;
    if (onDryGround_ && isSwim) set_IsSwim(false);
}

void FirstPersonController::OfferClimbPrompt() {
    engine::RaycastHit hit;
    // Just the hit the cast reports is tested, so another object in front of a raft block hides
    // it.
    bool facingRaft = engine::Physics::BoxCast(transform()->position(), {0.1f, 0.5f, 0.1f}, transform()->forward(),
                                               hit, engine::Quat::identity, engine::Mathf::Infinity,
                                               engine::Physics::DefaultRaycastLayers,
                                               engine::QueryTriggerInteraction::UseGlobal, gameObject()) &&
                      hit.distance < ClimbPromptDistance && ControlLinks::IsRaftBlock(hit.collider());
    // Refilled on each call, so a climbPlotImage changed after Start is picked up. The posts pass
    // the address of this member, so adding and removing refer to the same request.
    climbRequest_.image = climbPlotImage;
    climbRequest_.priority = EPriority::Ultimate;
    if (facingRaft) {
        plot = hit.collider();
        Post(this, GameEvents::MULTIBUTTON_SAFEADD, &climbRequest_);
        return;
    }
    Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE, &climbRequest_);
}

void FirstPersonController::GetInput(float& speed) {
    // While locked, m_Input and desiredMove keep their last values, so a player locked in mid-walk
    // goes on in that direction at run speed. wasWalking_ is kept too, so a walk/run switch made
    // meanwhile is noticed after unlocking.
    if (lockInput) {
        speed = m_RunSpeed;
        return;
    }
    speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    Vector2 input(VirtualJoystick::InputDirection.x, VirtualJoystick::InputDirection.y);
    if (!Finite(input)) input = Vector2(0.0f);
    // The keyboard stands in for the joystick while the joystick rests.
    if (input.x == 0.0f && input.y == 0.0f) {
        Vector2 keys(CrossPlatformInputManager::GetAxis("Horizontal"), CrossPlatformInputManager::GetAxis("Vertical"));
        if (Finite(keys)) input = keys;
    }
    // Limits a diagonal such as (1, 1) to about (0.71, 0.71) and keeps smaller inputs. FixedUpdate
    // normalises the walking direction later, so the amount of deflection matters for climbing
    // speed, not for walking speed.
    if (input.x * input.x + input.y * input.y > 1.0f) input = glm::normalize(input);
    m_Input = input;

    engine::CharacterController* controller = m_CharacterController.get();
    if (m_IsWalking != wasWalking_ && m_UseFovKick && controller &&
        engine::Vec3::SqrMagnitude(controller->velocity()) > 0.0f) {
        // Both kicks write the same field of view, so the earlier one has to stop first.
        if (fovRoutine_) StopCoroutine(fovRoutine_);
        fovRoutine_ = StartCoroutine(!m_IsWalking ? m_FovKick.FOVKickUp() : m_FovKick.FOVKickDown());
    }
    // Updated even when no kick started, so a switch made while standing still is not caught up
    // later.
    wasWalking_ = m_IsWalking;
}

void FirstPersonController::FixedUpdate() {
    engine::CharacterController* controller = m_CharacterController.get();
    if (!controller) return;
    float dt = std::min(engine::Time::deltaTime(), MaxStepSeconds);
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.0f)) return;

    float speed = 0.0f;
    GetInput(speed);
    engine::Transform* t = transform();
    if (!lockInput) {
        desiredMove = t->forward() * m_Input.y + t->right() * m_Input.x;
        // Walk along the surface underfoot (or the ladder ahead), at full speed whatever its slope.
        // The probe starts inside the player's own capsule, so the player is left out of it.
        engine::RaycastHit hit;
        Vector3 castDirection = IsClimb ? t->forward() : engine::Vec3::down;
        if (engine::Physics::SphereCast(t->position(), controller->radius(), castDirection, hit,
                                        controller->height() / 2.0f, engine::Physics::AllLayers,
                                        engine::QueryTriggerInteraction::Ignore, gameObject()))
            desiredMove = engine::Vec3::ProjectOnPlane(desiredMove, hit.normal);
        // Facing straight up a 45 degree slope, forward input becomes 0.71 up and 0.71 ahead, so a
        // walk speed of 3 covers about 2.1 m/s horizontally. The upward part is not used below,
        // where m_MoveDir.y follows its own rules.
        desiredMove = engine::Vec3::Normalized(desiredMove);
    }

    if (IsClimb) {
        m_GravityMultiplier = 0.0f;
        // The ladder allows no horizontal movement. Full forward input at a walk speed of 3 climbs
        // at 1 * 3 * 2.5 = 7.5 m/s.
        m_MoveDir.x = 0.0f;
        m_MoveDir.z = 0.0f;
        // The joystick's forward axis climbs up and down.
        m_MoveDir.y = m_Input.y * speed * 2.5f;
    } else {
        m_GravityMultiplier = 2.0f;
        m_MoveDir.x = desiredMove.x * speed;
        m_MoveDir.z = desiredMove.z * speed;
    }

    bool grounded = controller->isGrounded();
    // The steady downward speed holds the player to the ground on descending slopes. It is set
    // before the jump test so that a jump overrides it.
    if (grounded && !IsClimb) m_MoveDir.y = -m_StickToGroundForce;
    if ((grounded || IsClimb) && m_Jump) {
        m_MoveDir.y = m_JumpSpeed;
        PlayJumpSound();
        m_Jump = false;
        m_Jumping = true;
    } else if (!grounded && !IsClimb) {
        // Fall speed builds up over the steps: with a gravity of 10 and a step of 0.02 s, each
        // adds 10 * 2 * 0.02 = 0.4 m/s downwards.
        m_MoveDir += engine::Physics::gravity() * m_GravityMultiplier * dt;
    }
    m_MoveDir.y = std::max(m_MoveDir.y, -MaxFallSpeed);
    if (!engine::Mathf::IsFinite(m_MoveDir)) m_MoveDir = engine::Vec3::zero;

    m_CollisionFlags = controller->Move(m_MoveDir * dt);
    // Both follow Move because they work from the velocity the controller reports.
    ProgressStepCycle(speed, dt);
    UpdateCameraPosition(speed, dt);
}

void FirstPersonController::ProgressStepCycle(float speed, float deltaTime) {
    engine::CharacterController* controller = m_CharacterController.get();
    if (!controller) return;
    Vector3 velocity = controller->velocity();
    // Walking at 3 m/s adds 3 + 3 = 6 units per second, so with an interval of 4 a step falls due
    // about every 0.67 s; running at 5 m/s adds 5 + 5 * 0.7 = 8.5 units, about every 0.47 s.
    // Without input the cycle rests, even if the player is still moving.
    if (engine::Vec3::SqrMagnitude(velocity) > 0.0f && (m_Input.x != 0.0f || m_Input.y != 0.0f))
        m_StepCycle += (engine::Vec3::Magnitude(velocity) + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)) * deltaTime;
    if (!(m_StepCycle > m_NextStep)) return;
    // Moved on even when PlayFootStepAudio stays silent in the air, so missed steps do not pile
    // up.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::UpdateCameraPosition(float speed, float deltaTime) {
    // Switching the head bob off also hides the landing dip, since its offset is applied below.
    if (!m_UseHeadBob) return;
    engine::Transform* camera = CameraTransform();
    engine::CharacterController* controller = m_CharacterController.get();
    if (!camera || !controller) return;
    float moving = engine::Vec3::Magnitude(controller->velocity());
    Vector3 position;
    if (moving > 0.0f && controller->isGrounded()) {
        position = m_HeadBob.DoHeadBob(moving + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten), deltaTime);
        position.y -= m_JumpBob.Offset();
    } else {
        // In the air or at rest, x and z stay where the bob left them and the height returns to
        // the resting one, less the dip.
        position = camera->localPosition();
        position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    camera->set_localPosition(position);
}

void FirstPersonController::PlayLandingSound() {
    engine::AudioSource* source = m_AudioSource.get();
    if (source && source->isActiveAndEnabled() && m_LandSound) {
        source->clip = m_LandSound;
        source->Play();
    }
    // Set with or without a landing sound: the next footstep falls due 0.5 cycle units after
    // landing.
    m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::PlayJumpSound() {
    engine::AudioSource* source = m_AudioSource.get();
    if (!source || !source->isActiveAndEnabled() || !m_JumpSound) return;
    source->clip = m_JumpSound;
    source->Play();
}

void FirstPersonController::PlayFootStepAudio() {
    engine::CharacterController* controller = m_CharacterController.get();
    if (!controller || !controller->isGrounded() || m_FootstepSounds.empty()) return;
    // Never the clip heard last (kept first), so two steps in a row do not sound the same.
    size_t n = m_FootstepSounds.size() > 1 ? static_cast<size_t>(engine::Random::Range(1, int(m_FootstepSounds.size()))) : 0;
    engine::AudioClipPtr clip = m_FootstepSounds[n];
    if (engine::AudioSource* source = m_AudioSource.get(); source && source->isActiveAndEnabled()) {
        source->clip = clip;
        source->PlayOneShot(clip);
    }
    // Slot 0 now holds the clip just heard, which the pick above skips when there are others. With
    // a pair, slot 1 is the remaining choice, so the two clips alternate.
    std::swap(m_FootstepSounds[n], m_FootstepSounds[0]);
}

void FirstPersonController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::Collider* collider = hit.collider();
    if (!collider) return;
    engine::GameObject* touched = collider->gameObject();
    // The swimming and ladder checks come before the returns below, which would skip a surface
    // touched from above or one without a rigidbody.
    if (touched->name() == SeaFloorName && !onDryGround_) set_IsSwim(true);
    if (ControlLinks::IsLadder(touched)) {
        ladder = hit;
        IsClimb = true;
    }

    // Loose things the player walks into are nudged along, not what the player stands on.
    if (m_CollisionFlags == engine::CollisionFlags::Below) return;
    engine::Rigidbody* body = collider->attachedRigidbody();
    if (!body || body->isKinematic()) return;
    engine::CharacterController* controller = m_CharacterController.get();
    if (!controller) return;
    body->AddForceAtPosition(controller->velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

void FirstPersonController::set_IsSwim(bool value) {
    // FindGround and the contacts may ask for the same state repeatedly; returning here posts
    // PLAYER_SWIM once per change. The field is set before the post, so a listener reading IsSwim
    // sees the new value.
    if (value == isSwim) return;
    isSwim = value;
    Post(this, GameEvents::PLAYER_SWIM, value);
    // Out of the water the climb-out prompt means nothing, however the player got out.
    if (!value) Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE, &climbRequest_);
}

void FirstPersonController::set_GroundType(::GroundType value) {
    // The step events change the clips but not groundt, so their choice lasts until a different
    // ground kind is found underfoot.
    if (value == groundt) return;
    groundt = value;
    switch (value) {
        case ::GroundType::Plot: ChangeSteps(RaftLeft, RaftRight); break;
        case ::GroundType::Ground: ChangeSteps(GroundLeft, GroundRight); break;
        case ::GroundType::Grass: ChangeSteps(GrassLeft, GrassRight); break;
        case ::GroundType::Water: ChangeSteps(swim, swim); break;
    }
}

void FirstPersonController::ChangeSpeed(float s) {
    // A zero factor could never be undone, and a negative one would walk backwards.
    if (!std::isfinite(s) || s <= 0.0f) {
        engine::Log::Warning("A movement speed factor must be finite and positive; the speeds stay as they are");
        return;
    }
    // Factors accumulate: 0.5 takes 3 and 5 to 1.5 and 2.5, and a later 2 restores them. Climbing
    // changes too, as its speed is derived from these.
    m_WalkSpeed *= s;
    m_RunSpeed *= s;
}

void FirstPersonController::ChangeSteps(engine::AudioClipPtr a, engine::AudioClipPtr b) {
    // With the list replaced, b sits in slot 1 and is the first to sound.
    m_FootstepSounds = {std::move(a), std::move(b)};
}

void FirstPersonController::plotClimb(engine::Component*, const std::any& param) {
    const UpdateImageRequest* request = MultiButtonHandle::RequestFrom(param);
    // Clicks on other senders' prompts arrive here too, so a request that cannot be read or is not
    // this controller's is ignored.
    if (!request || request->sender.get() != this) return;
    m_Jump = true;
    set_IsSwim(false);
    plot = nullptr;
    // If the player was swimming, set_IsSwim has already posted this; otherwise it returned early,
    // and this post takes the prompt back.
    Post(this, GameEvents::MULTIBUTTON_SAFEREMOVE, &climbRequest_);
}

void FirstPersonController::ChangeStepsPlot(engine::Component*, const std::any&) { ChangeSteps(RaftLeft, RaftRight); }
void FirstPersonController::ChangeStepsGround(engine::Component*, const std::any&) { ChangeSteps(GroundLeft, GroundRight); }
void FirstPersonController::ChangeStepsGrass(engine::Component*, const std::any&) { ChangeSteps(GrassLeft, GrassRight); }
void FirstPersonController::ChangeStepsWater(engine::Component*, const std::any&) { ChangeSteps(swim, swim); }
