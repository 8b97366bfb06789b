#pragma once
// What the tutorial controller sees of a quest.
class ITutorialQuest {
public:
    virtual ~ITutorialQuest() = default;
    virtual bool IsQuestPass() const = 0;
    virtual void set_IsQuestPass(bool value) = 0;
    virtual bool IsRewardedQuest() const = 0;
    virtual void set_IsRewardedQuest(bool value) = 0;
    virtual int TasksPassed() const = 0;
    virtual void set_TasksPassed(int value) = 0;
    // Places the quest's first hints.
    virtual void BeginQuest() = 0;
    // Shows description line `index` of the running quest on the tutorial panel.
    virtual void QuestNotification(int index) = 0;
    // One accepted report: advances the quest's tasks, and passes it after the last one.
    virtual void PassTask() = 0;
    // Ends the quest: hints go, the reward is given, and the next quest follows.
    virtual void PassQuest() = 0;
    virtual void Reward() = 0;
    // Removes the quest's hints and closes the panels it opened.
    virtual void DestroyResource() = 0;
};
