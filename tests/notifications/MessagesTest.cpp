// The fading message's timing and the requirement message's text against the older bag.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"
#include "notifications/ApearingMessage.h"
#include "notifications/MessagesController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// A message object with one text and one image that fade together; the three arguments are the
// fade-in, hold and fade-out times in seconds. The object stays inactive while it is put together,
// so the message first becomes active with its times and its workWith list already set.
struct MessageScene : testing_support::SceneFixture {
    Text* text = nullptr;
    Image* image = nullptr;
    ApearingMessage* message = nullptr;
    MessageScene(float apear, float wait, float disapear) {
        GameObject* go = Create("Message");
        go->SetActive(false);
        text = Create("Text", go->transform())->AddComponent<Text>();
        // Three different channel values at full alpha, so a fade that changed more than the alpha
        // would show.
        text->color = {0.2f, 0.4f, 0.6f, 1.0f};
        image = Create("Image", go->transform())->AddComponent<Image>();
        message = go->AddComponent<ApearingMessage>();
        message->apearTime = apear;
        message->waitTime = wait;
        message->disapearTime = disapear;
        message->workWith = {Ref<Graphic>(text), Ref<Graphic>(image)};
        go->SetActive(true);
    }
};

}  // namespace

// With 0.5, 1 and 0.5 s the fade in ends at 0.5 s, the hold at 1.5 s and the fade out at 2 s. The
// steps add up to samples at 0.25, 0.55, 1.45, 1.75 and 2.1 s: one inside each fade, two in the
// hold and one after the end.
TEST(ApearingMessage, FadesInHoldsAndFadesOutOverItsThreeTimes) {
    MessageScene s(0.5f, 1.0f, 0.5f);
    EXPECT_EQ(s.text->color.a, 0.0f);   // clear when created
    s.message->Apear();
    s.StepSeconds(0.25);
    EXPECT_GT(s.text->color.a, 0.3f);
    EXPECT_LT(s.text->color.a, 0.7f);
    EXPECT_EQ(s.image->color.a, s.text->color.a);
    s.StepSeconds(0.3);
    EXPECT_EQ(s.text->color.a, 1.0f);
    s.StepSeconds(0.9);
    EXPECT_EQ(s.text->color.a, 1.0f);   // still holding
    s.StepSeconds(0.3);
    EXPECT_GT(s.text->color.a, 0.0f);
    EXPECT_LT(s.text->color.a, 1.0f);
    // Gone a few frames after the three times have passed (each fade waits a frame first).
    s.StepSeconds(0.35);
    EXPECT_EQ(s.text->color.a, 0.0f);
    // The colour itself is never touched.
    EXPECT_EQ(s.text->color.r, 0.2f);
    EXPECT_EQ(s.text->color.b, 0.6f);
}

TEST(ApearingMessage, ZeroFadeTimesShowAndHideAtOnceAndDisablingClearsIt) {
    MessageScene s(0.0f, 0.5f, 0.0f);
    s.message->Apear();
    s.StepFrames(2);
    EXPECT_EQ(s.text->color.a, 1.0f);
    // Two frames in, the 0.5 s hold is still running, so the alpha can only drop here because of
    // the disabling.
    s.message->set_enabled(false);
    EXPECT_EQ(s.text->color.a, 0.0f);
    s.message->set_enabled(true);
    s.message->Apear();
    // Longer than the 0.5 s hold, with room for the frames the two zero-length fades take.
    s.StepSeconds(0.7);
    EXPECT_EQ(s.text->color.a, 0.0f);
}

TEST(RequirementMessage, ListsEachNeedAgainstTheBagInRedOrGreenWithTheStatus) {
    testing_support::SceneFixture scene;
    auto* bag = scene.Create("Bag")->AddComponent<Bag>();
    scene.StepFrames(1);   // a hook, ten bricks and ten steel
    // Takes from the first place until nothing is left there, so the counts below come from the
    // single brick added next and not from the starting stock.
    while (bag->RemoveItemStash(0)) {
    }
    bag->AddItem(1);   // one brick
    // No needs at all, one need partly met, and three needs of which two have nothing in the bag.
    const struct {
        int id;
        const char* expected;
    } cases[] = {
        {14, "Cup Of Water\n\n\n\nStatus : <color=#008000ff>True</color>"},
        {11, "Chair\n\n\n   Brick<color=#ff0000ff>:1/10</color>   \nStatus : <color=#ff0000ff>False</color>"},
        {3, "Axe\n\n\n   Hammer<color=#ff0000ff>:0/1</color>      Brick<color=#ff0000ff>:1/3</color>      "
            "Steel<color=#ff0000ff>:0/3</color>   \nStatus : <color=#ff0000ff>False</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessagesController::NeedText(*ItemTable::GetItem(c.id), bag), c.expected) << c.id;
    // Nine more bricks on top of the one make exactly the ten the chair needs, and reaching the
    // number is enough for green and True.
    bag->AddResources(9, 1);
    EXPECT_EQ(MessagesController::NeedText(*ItemTable::GetItem(11), bag),
              "Chair\n\n\n   Brick<color=#008000ff>:10/10</color>   \nStatus : <color=#008000ff>True</color>");
}

TEST(RequirementMessage, SetMessageShowsTheTakeOrTheNeedMessageAndNothingForOtherStates) {
    testing_support::SceneFixture scene;
    GameObject* go = scene.Create("Messages");
    auto* messages = go->AddComponent<MessagesController>();
    messages->_messageTake = scene.Create("Take", go->transform())->AddComponent<Text>();
    messages->_messageNeed = scene.Create("Need", go->transform())->AddComponent<Text>();
    messages->_bag = scene.Create("Bag")->AddComponent<Bag>();
    // Lets the bag receive its starting stock, which the brick count below relies on.
    scene.StepFrames(1);
    messages->SetMessage(ActionState::Take, 0);
    EXPECT_TRUE(messages->_messageTake->gameObject()->activeSelf());
    EXPECT_FALSE(messages->_messageNeed->gameObject()->activeSelf());
    messages->SetMessage(ActionState::Build, 0);
    EXPECT_FALSE(messages->_messageTake->gameObject()->activeSelf());
    EXPECT_TRUE(messages->_messageNeed->gameObject()->activeSelf());
    EXPECT_EQ(messages->_item->Name, "Hammer");
    // The count held is shown as it is, ten bricks for the four needed, and not cut down to the
    // need.
    EXPECT_NE(messages->_messageNeed->text.find("Brick<color=#008000ff>:10/4</color>"), std::string::npos);
    // Attack follows Build directly and so has a visible need message to hide; the other two must
    // leave both hidden.
    for (ActionState other : {ActionState::Attack, ActionState::Eat, ActionState::None}) {
        messages->SetMessage(other, 0);
        EXPECT_FALSE(messages->_messageTake->gameObject()->activeSelf());
        EXPECT_FALSE(messages->_messageNeed->gameObject()->activeSelf());
    }
}
