#pragma once
// A simple shark that steers towards an end point: a random point of the sea while it roams, the
// player while the player is inside the water volume (WaterColliderControl). Within reach of the
// player it bites, at most once every BiteInterval seconds however often the volume reports the
// player. The last one created is `Instance`. MoveToTarget steers it one frame's worth; the game
// itself never calls it every frame.
#include "creatures/SharkAnimationController.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class SharkMovement : public engine::Component {
public:
    static inline engine::Ref<SharkMovement> Instance;

    float _damage = 15.0f;
    float _speed = 5.0f;
    static constexpr float UsableError = 0.5f;        // not used
    static constexpr float AttackRangeError = 0.1f;   // the bite's reach beyond _sharkLenght
    // The trigger volume reports a player inside it every physics step (50 times a second); a
    // bite in each would kill a swimmer at once.
    static constexpr float BiteInterval = 1.0f;

    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::Transform> _endPoint;   // the object "ep", made with the shark
    float _step = 0.0f;
    engine::Vector3 _targetDir{0, 0, 0};
    engine::Vector3 _newDir{0, 0, 0};
    engine::Ref<SharkAnimationController> _animationShark;
    bool _isAttack = false;
    float _sharkLenght = 0.5f;   // half the capsule's height + 0.5

    // Becomes Instance, makes "ep", measures itself by its capsule, takes its animation companion.
    void Awake() override;
    // Starts roaming: RandomPointGenerator.
    void Start() override;

    // The end point goes to the player's x and z, at the shark's own height.
    void FollowPlayer(engine::GameObject* player);
    // Attacks: within reach of the player the bite animation plays and the player's Unit takes
    // `_damage` from "Health" (no more often than BiteInterval); out of reach it swims.
    void AttackPlayer(engine::GameObject* player);
    // A new end point with x and z in [-20, 20] at the shark's height; roaming again.
    void RandomPointGenerator();
    // Turns towards the end point by at most `_speed` radians a second and moves towards it by
    // `_speed` metres a second, stopping within `_sharkLenght` of it while attacking; roaming, it
    // picks a new end point once it arrives.
    void MoveToTarget();

private:
    float _nextBiteTime = 0.0f;
};
