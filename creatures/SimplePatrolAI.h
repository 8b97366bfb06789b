#pragma once
// An island creature's mind. It walks from patrol point to patrol point over the navigation mesh,
// pausing a while at each; it chases its target (the player) once any of the target's colliders
// comes within `radius`, bites it through its own DamageDealer when the attack animation's bite
// frame says so (DinoAnimationController::Damage), gives up when the player reaches a safe zone
// ("PLAYER_ONSAFEZONE") and ignores the player for 10 seconds after that. When its "Health" runs
// out it leaves its body model behind, beside itself in the scene, as a lootable item bunch, and
// the creature object itself goes away.
//
// Missing references (no agent, no animation companion, no target) are skipped: the creature
// then does what it can without them.
#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "items/ItemBunch.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
}  // namespace engine
class AttributeController;
class DamageDealer;
class DinoAnimationController;

// How a creature goes round its points; kept for the designers, the walk itself picks points at
// random either way.
enum class EPatrolType : int { UpDown = 0, Cyclic = 1 };

class SimplePatrolAI : public engine::Component {
public:
    static constexpr float kLoseTargetSeconds = 10.0f;   // how long the player is ignored after a safe zone
    static constexpr float kPointReached = 1.0f;         // a patrol point counts as reached this close

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<DinoAnimationController> animator;       // on the body model
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr attackingCall;                  // played while chasing
    float waitOnPointTime = 3.0f;                        // longest pause at a patrol point, seconds
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::GameObject> target;              // the player
    float attackDistance = 1.5f;                         // bite range
    float radius = 8.0f;                                 // detection radius
    std::vector<ItemBunch> bunches;                      // possible loot
    std::vector<int> lootChance;                         // per-bunch chance in per cent, parallel to bunches
    engine::Ref<AttributeController> attribute;
    engine::Ref<DamageDealer> dealer;
    int currentPoint = 0;
    bool isWaiting = false;       // pausing at a point
    bool isTargetSeen = false;    // chasing
    bool isUp = true;
    bool isCalced = false;        // a new patrol destination is still to be sent to the agent
    bool isLoseTarget = false;    // ignoring the player after losing it

    // Makes lootChance as long as bunches, padding with 0 (a bunch without a chance never drops)
    // and saying so in the log with `owner`'s name. True when nothing was missing. Content calls
    // it when it loads a creature; every creature calls it again when it wakes.
    static bool CheckLootChance(std::vector<int>& lootChance, std::size_t bunchCount, std::string_view owner);
    // Whether a bunch is kept for a draw in [0, 100): when the draw is below its chance, so that a
    // chance of 100 always drops and a chance of 0 never does.
    static bool KeepsLoot(int draw, int chance) { return draw < chance; }

    // Pads lootChance (CheckLootChance).
    void Awake() override;
    // Listens to "PLAYER_ONSAFEZONE" and to its own "Health", takes its DamageDealer (and its
    // agent when none is set), sets the agent's stopping distance to 1 and starts with a pause at
    // the current point.
    void Start() override;
    // Runs, chases or bites, looks for the target, and walks its patrol.
    void Update() override;
    void OnDestroy() override;

    // "PLAYER_ONSAFEZONE": while chasing, stops, picks a new patrol point and ignores the player
    // for kLoseTargetSeconds. Otherwise nothing.
    void UntargetPlayer(engine::Component* sender, const std::any& param);
    // Listener on its own "Health": at 0 or below the creature dies (once).
    void dieCheck(const std::string& attributeName, float currentValue);
    // The bite: the dealer hurts the target (the dealer's ignore list may spare it).
    void Damage();
    // Picks a patrol point at random; always true.
    bool CalcNextPoint();
    // One draw per bunch, all bunches examined in order: the bunches kept.
    std::vector<ItemBunch> DrawLoot() const;

private:
    engine::Routine WaitOnPoint(int pause);
    void StartPause();
    bool Sees(engine::GameObject* prey) const;
    void Die();
    int pause_ = 0;       // counts pauses, so that a pause cut short by a chase ends nothing
    bool dead_ = false;
};
