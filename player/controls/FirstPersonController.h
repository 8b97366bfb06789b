#pragma once
// The player's movement and look: a common first-person controller (walk and run speeds, jump,
// gravity, sticking to the ground, a footstep cycle, head bob and a field-of-view kick) that
// looks with the "Touchpad" control and the player's swipe sensitivity, hears the kind of ground
// underfoot, swims, offers a climb-out prompt on the action button, and climbs ladders.
//
// Every frame (Update): look; find the ground kind below, and end swimming once standing on
// ground that is not water; take a jump press ("Jump"); let go of a ladder left more than 3 m
// behind; land; while swimming, ask the action button for the climb-out prompt when a raft block
// lies within 0.5 m ahead (else take the prompt back). Every physics step (FixedUpdate): read the
// joystick (VirtualJoystick::InputDirection, or the "Horizontal"/"Vertical" axes of the
// cross-platform input while the joystick rests: WASD in the window) and move the character
// controller. Contacts of the controller: the sea floor ("WatterFloor") starts swimming, a
// ladder starts climbing, loose bodies hit from the side are pushed.
//
// Bad input: non-finite look or joystick input is ignored; the look pitch stays in [-60, 60];
// one step moves for at most 0.1 s and falls at most 50 m/s, so a stall or a long fall cannot
// carry the player through the raft or the floor.
#include <any>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/controls/ControllerParts.h"
#include "player/controls/GroundProxy.h"
#include "equipment/UpdateImageRequest.h"

class FirstPersonController : public engine::Component, public engine::ControllerColliderHitReceiver {
public:
    // Name of the sea floor object whose touch means the player swims.
    static constexpr const char* SeaFloorName = "WatterFloor";
    // The preference that scales the look, and how: turn = input x (swipeSensitivity x 14 + 4).
    static constexpr const char* SensitivityKey = "swipeSensitivity";
    static constexpr float PitchLimit = 60.0f;            // degrees up and down
    static constexpr float LadderReleaseDistance = 3.0f;  // metres from the ladder's object
    static constexpr float ClimbPromptDistance = 0.5f;    // metres to the raft block ahead
    static constexpr float MaxStepSeconds = 0.1f;
    static constexpr float MaxFallSpeed = 50.0f;

    engine::Ref<engine::GameObject> playerBody;            // the body
    static inline bool isRunning = false;                  // shared by all controllers; not used by the movement
    bool m_IsWalking = true;                               // walk speed when set, run speed when clear
    float m_WalkSpeed = 3.0f;                              // metres per second
    float m_RunSpeed = 5.0f;
    float m_RunstepLenghten = 0.7f;                        // step lengthening while running
    float m_JumpSpeed = 8.0f;                              // vertical speed of a jump
    float m_StickToGroundForce = 10.0f;                    // downward speed while grounded
    float m_GravityMultiplier = 2.0f;                      // set to 2 every step (0 while climbing)
    MouseLook m_MouseLook;                                 // initialised; the touch pad looks instead
    bool m_UseFovKick = true;
    FOVKick m_FovKick;
    bool m_UseHeadBob = true;
    CurveControlledBob m_HeadBob;
    LerpControlledBob m_JumpBob;
    float m_StepInterval = 4.0f;                           // footstep cycle units between steps
    std::vector<engine::AudioClipPtr> m_FootstepSounds;    // the two current footstep clips
    engine::AudioClipPtr m_JumpSound;
    engine::AudioClipPtr m_LandSound;
    std::string climbPlotImage;                            // sprite of the climb-out prompt
    engine::AudioClipPtr RaftRight, RaftLeft, GroundRight, GroundLeft, GrassRight, GrassLeft, swim;
    ::GroundType groundt = ::GroundType::Plot;             // current ground kind
    float rotation = 0.0f;                                 // camera pitch, degrees (up is positive)
    engine::Ref<engine::Camera> m_Camera;                  // taken before the first frame when empty
    bool m_Jump = false;                                   // a jump is requested
    float m_YRotation = 0.0f;                              // not used
    engine::Vector2 m_Input{0.0f};                         // joystick input of the last step
    engine::Vector3 m_MoveDir{0.0f};                       // current movement, metres per second
    engine::Ref<engine::CharacterController> m_CharacterController;
    engine::CollisionFlags m_CollisionFlags = engine::CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    engine::Vector3 m_OriginalCameraPosition{0.0f};        // camera local position at start
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    bool m_Jumping = false;
    engine::Ref<engine::AudioSource> m_AudioSource;        // footstep and jump sounds
    engine::ControllerColliderHit ladder;                  // the ladder contact while climbing
    bool isSwim = false;                                   // read and write through IsSwim
    engine::Ref<engine::Collider> plot;                    // the raft block the prompt offers; cleared on climbing out
    engine::Ref<engine::GameObject> Input;                 // not used by the controls
    bool lockInput = false;                                // freezes the input and the move direction
    engine::Vector3 desiredMove{0.0f};                     // movement direction of the last step
    bool IsClimb = false;                                  // the player climbs a ladder

    // Takes the character controller, the camera (its own child camera, else the main camera)
    // and the audio source, sets up the camera effects and subscribes plotClimb and the four
    // step handlers.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    bool IsSwim() const { return isSwim; }
    // On a change, stores the value and posts "PLAYER_SWIM" with it; leaving the water also
    // takes the climb-out prompt off the action button.
    void set_IsSwim(bool value);
    // Changes the ground kind; a new kind chooses its footstep pair, the same kind does nothing.
    void set_GroundType(::GroundType value);
    // Multiplies the walk and run speeds (the inventory slows an overloaded player and undoes it
    // with the inverse). Factors that are not finite and positive are refused with a log line.
    void ChangeSpeed(float s);
    // Makes the footstep list exactly [a, b].
    void ChangeSteps(engine::AudioClipPtr a, engine::AudioClipPtr b);

    // "MULTIBUTTON_CLICK": when the request on top was this controller's climb-out prompt,
    // jumps, ends swimming and takes the prompt off the button.
    void plotClimb(engine::Component* sender, const std::any& param);
    // "STEP_PLOT", "STEP_GROUND", "STEP_GRASS", "STEP_WATER": the footstep pair of that ground,
    // without changing the ground kind.
    void ChangeStepsPlot(engine::Component* sender, const std::any& param);
    void ChangeStepsGround(engine::Component* sender, const std::any& param);
    void ChangeStepsGrass(engine::Component* sender, const std::any& param);
    void ChangeStepsWater(engine::Component* sender, const std::any& param);

    // The prompt this controller offers the action button while swimming.
    const UpdateImageRequest& climbRequest() const { return climbRequest_; }

private:
    void RotateView();
    void FindGround();
    void OfferClimbPrompt();
    void GetInput(float& speed);
    void ProgressStepCycle(float speed, float deltaTime);
    void UpdateCameraPosition(float speed, float deltaTime);
    void PlayLandingSound();
    void PlayJumpSound();
    void PlayFootStepAudio();
    engine::Transform* CameraTransform() const;

    UpdateImageRequest climbRequest_;
    bool wasWalking_ = true;
    // The last ground check saw the player standing on ground that is not water: touching the
    // sea floor at the same time (its edge under a sloping shore) must not start swimming again.
    bool onDryGround_ = false;
    engine::Coroutine fovRoutine_;
};
