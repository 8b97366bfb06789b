#pragma once
// The base of every quest of the chain: a component on its own scene object under the tutorial
// controller, with the quest's hint templates (questResource, addressed by index) and the task
// count the controller's accepted reports advance.
//
// A quest class overrides BeginQuest (place the first hints), PassTask (react to one accepted
// report by the count before it is incremented, and call PassQuest after the last task) and
// DestroyResource (remove its hints); quests that listen to events subscribe in Awake after
// calling the base. The rest is fixed here:
//  - QuestNotification(i) shows description line i of the quest number stored in the player
//    record (nothing when the quest has no lines or no line i).
//  - PassQuest, once per begin (a second call while passed does nothing): logs the number, stops
//    accepting reports, sets the first-time flags, removes the hints, steps the task count back
//    by one (the diary keeps showing the last task's line), marks the quest passed, gives the
//    reward, and 0.5 s later calls Save.
//  - Reward posts "RewardLoot" with the quest's reward list (also an empty one), once for the
//    life of the quest: a quest begun again after a fallback does not reward twice.
//  - Save advances the stored quest number, saves the game and starts the next quest.
//  - CancelQuest(q) stores q instead and starts that quest.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "tutorial/ITutorialQuest.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialRecords.h"

class TutorialQuest : public engine::Component, public ITutorialQuest {
public:
    static constexpr float kSaveDelay = 0.5f;   // seconds from the pass to Save

    engine::Ref<TutorialController> tutorialController;
    std::vector<QuestResourceStructure> questResource;

    bool IsQuestPass() const override { return isQuestPass; }
    void set_IsQuestPass(bool value) override { isQuestPass = value; }
    bool IsRewardedQuest() const override { return isRewardedQuest; }
    void set_IsRewardedQuest(bool value) override { isRewardedQuest = value; }
    int TasksPassed() const override { return tasksPassed; }
    void set_TasksPassed(int value) override { tasksPassed = value; }

    // Looks up the controller.
    void Awake() override;

    void BeginQuest() override {}
    void PassTask() override {}
    void DestroyResource() override {}
    void QuestNotification(int index) override;
    void PassQuest() override;
    void Reward() override;
    void CancelQuest(int quest);
    void Save();

    // Whether the reward of this quest was given (tests, the log).
    bool RewardGiven() const { return rewardGiven_; }

protected:
    TutorialController* Controller();
    // Hint placement. Each returns the new hint, or nullptr (nothing placed) when hint `n` or its
    // template or parent is missing. A rotation of a° turns the hint about its z axis.
    engine::GameObject* PlaceUnder(int n, float angle = 0.0f);
    engine::GameObject* PlaceOn(int n, engine::Transform* slot, float angle = 0.0f);
    engine::GameObject* PlaceAbove(int n, const engine::Vector3& point, float up, const engine::Quaternion& rotation);
    // The world position of hint n's parent (zero without one).
    engine::Vector3 ParentPosition(int n) const;
    engine::Transform* Parent(int n) const;
    // Destroys the hint and empties the handle.
    static void Remove(engine::Ref<engine::GameObject>& hint);

    bool isQuestPass = false;
    bool isRewardedQuest = false;
    int tasksPassed = 0;

private:
    bool rewardGiven_ = false;
};
