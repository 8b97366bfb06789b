// The shared action button: requests by priority, one per sender when posted every frame, the
// press telling every listener which request was on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "tests/support/SceneFixture.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

namespace {

// A requester that also records which request was on top when the button was pressed.
class Requester : public Component {
public:
    // Lists what this requester heard, including presses won by others, since the click message
    // goes to all subscribers.
    std::vector<std::string> clicks;   // images of the requests seen on click
    bool mine = false;                 // the last click was this requester's

    void Awake() override { Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &Requester::OnClick); }
    // By default a repeated ask replaces this sender's earlier request; the tests pass another
    // event name to use the plain add.
    void Ask(std::string image, EPriority priority, std::string_view how = GameEvents::MULTIBUTTON_SAFEADD) {
        request = UpdateImageRequest(std::move(image), priority, nullptr);
        // Posts the address of the member, so the request outlives this call.
        Post(this, how, &request);
    }
    void OnClick(Component*, const std::any& param) {
        const UpdateImageRequest* top = MultiButtonHandle::RequestFrom(param);
        // Ends only this handler on failure, before the null pointer would be read; the test
        // itself runs on.
        ASSERT_NE(top, nullptr);
        clicks.push_back(top->image);
        // Listeners tell their own press from another's by the sender, as the message does not
        // name a receiver.
        mine = top->sender.get() == this;
    }
    UpdateImageRequest request;
};

struct ButtonScene : testing_support::SceneFixture {
    ButtonScene() {
        GameObject* go = Create("ActionButton");
        go->SetActive(false);
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        handle = go->AddComponent<MultiButtonHandle>();
        // Set while the object is still inactive, so the default is in place when the handle
        // starts.
        handle->defaultImage = "idle";
        go->SetActive(true);
    }
    Requester* Make(const char* name) { return Create(name)->AddComponent<Requester>(); }
    // Reads the sprite on the real button, so the tests check what is displayed and not just the
    // order of the stack.
    std::string Shown() const { return handle->button->image()->sprite; }
    MultiButtonHandle* handle = nullptr;
};

}  // namespace

// Both requesters hear the press and see the same winning image, but only the winner finds itself
// as the sender. With equal priorities a later request does not push the earlier one off the top.
TEST(MultiButton, TheRequestWithTheBestPriorityShowsAndWinsThePress) {
    struct Case {
        EPriority first, second;
        const char* winner;
    };
    const Case cases[] = {
        {EPriority::Legendary, EPriority::Ultimate, "second"},   // the axe against a bunch in view
        {EPriority::Secondary, EPriority::Primary, "second"},    // the hook against a container
        {EPriority::Primary, EPriority::Primary, "first"},       // equal: the earlier stays on top
        {EPriority::Ultimate, EPriority::Other, "first"},
    };
    for (const Case& c : cases) {
        ButtonScene scene;
        Requester* a = scene.Make("A");
        Requester* b = scene.Make("B");
        a->Ask("first", c.first, GameEvents::MULTIBUTTON_ADD);
        b->Ask("second", c.second, GameEvents::MULTIBUTTON_ADD);
        EXPECT_EQ(scene.Shown(), c.winner);
        scene.handle->Handle();
        ASSERT_EQ(a->clicks.size(), 1u);
        // Holds even when A lost: its click list then contains B's image.
        EXPECT_EQ(a->clicks[0], c.winner);
        EXPECT_EQ(a->mine, std::string(c.winner) == "first");
        EXPECT_EQ(b->mine, std::string(c.winner) == "second");
    }
}

TEST(MultiButton, AskingEveryFrameKeepsOneRequestPerSender) {
    ButtonScene scene;
    Requester* a = scene.Make("A");
    // Asks once per frame, as a prompt does while its object stays in view. Without the
    // replacement the stack would grow to 30 entries.
    for (int frame = 0; frame < 30; ++frame) {
        a->Ask("take", EPriority::Ultimate);
        scene.StepFrames(1);
    }
    EXPECT_EQ(scene.handle->stack.size(), 1u);
    // A different image and a different priority still count as the same sender, so the entry is
    // replaced and the new image shows.
    a->Ask("take again", EPriority::Primary);
    ASSERT_EQ(scene.handle->stack.size(), 1u);
    EXPECT_EQ(scene.Shown(), "take again");
}

TEST(MultiButton, RemovingTakesOnlyTheSendersRequestAndShowsTheDefaultWhenEmpty) {
    ButtonScene scene;
    Requester* a = scene.Make("A");
    Requester* b = scene.Make("B");
    a->Ask("a", EPriority::Primary);
    b->Ask("b", EPriority::Secondary);
    // A's request was on top, so taking it out uncovers B's. The message needs no request with it;
    // the sender decides what is removed.
    Post(a, GameEvents::MULTIBUTTON_REMOVE);
    EXPECT_EQ(scene.Shown(), "b");
    Post(a, GameEvents::MULTIBUTTON_REMOVE);        // nothing left of a: nothing happens
    Post(a, GameEvents::MULTIBUTTON_SAFEREMOVE);
    EXPECT_EQ(scene.handle->stack.size(), 1u);
    Post(b, GameEvents::MULTIBUTTON_SAFEREMOVE);
    EXPECT_TRUE(scene.handle->stack.empty());
    EXPECT_EQ(scene.Shown(), "idle");
}

// Tries both ways of pressing, the direct call and the Z key. Listeners must not get a click
// without a request, because they read the one that was on top.
TEST(MultiButton, APressWithNoRequestPostsNothing) {
    ButtonScene scene;
    Requester* a = scene.Make("A");
    scene.handle->Handle();
    InputFeed::KeyDown(KeyCode::Z);
    scene.StepFrames(1);
    EXPECT_TRUE(a->clicks.empty());
}

TEST(MultiButton, ARequestThatIsNotUsableMakesTheButtonInactiveAndNoPressPostsIt) {
    ButtonScene scene;
    Requester* a = scene.Make("A");
    a->Ask("a", EPriority::Primary);
    scene.StepFrames(1);
    EXPECT_TRUE(scene.handle->button->interactable);

    a->request.isAbleToUse = false;
    // Passes the changed request on to the button; the frame after it lets the interactable state
    // follow.
    scene.handle->RefreshRequest(a, a->request);
    scene.StepFrames(1);
    EXPECT_FALSE(scene.handle->button->interactable);
    // The direct call and the key both have to check the request themselves, since neither is a
    // pointer click on the button.
    scene.handle->Handle();
    InputFeed::KeyDown(KeyCode::Z);
    scene.StepFrames(1);
    InputFeed::KeyUp(KeyCode::Z);
    EXPECT_TRUE(a->clicks.empty());

    // An unusable request below a usable one does not block the press.
    Requester* b = scene.Make("B");
    // Ultimate puts B above the unusable request. No frame runs before the press, so the answer
    // cannot wait for a per-frame update of the button.
    b->Ask("b", EPriority::Ultimate);
    scene.handle->Handle();
    // A hears the press although B owns it. The single entry also shows that the two earlier
    // presses left nothing behind.
    EXPECT_EQ(a->clicks, std::vector<std::string>{"b"});
}

TEST(MultiButton, ARequestWhoseSenderIsGoneIsDropped) {
    ButtonScene scene;
    Requester* a = scene.Make("A");
    Requester* b = scene.Make("B");
    a->Ask("a", EPriority::Ultimate);
    b->Ask("b", EPriority::Secondary);
    // A has the better priority, so its request would keep covering B's if it stayed after its
    // sender is gone. Two frames are given for the destruction and the clean-up.
    Destroy(a->gameObject());
    scene.StepFrames(2);
    ASSERT_EQ(scene.handle->stack.size(), 1u);
    EXPECT_EQ(scene.Shown(), "b");
}

// The stack shrinks while the click is still being handed to listeners, A among them, so the
// dispatch must not depend on the entry staying in the list.
TEST(MultiButton, HandlersMayChangeTheListWhileThePressIsDispatched) {
    ButtonScene scene;
    Requester* a = scene.Make("A");
    a->Ask("a", EPriority::Primary);
    // The owner removes its request as soon as it reacts, as the inventory does.
    struct Remover : Component {
        void Awake() override { Subscribe(this, GameEvents::MULTIBUTTON_CLICK, &Remover::OnClick); }
        void OnClick(Component*, const std::any& param) {
            // Copies the image before the removal below, which takes the request that the pointer
            // was obtained from out of the stack.
            seen = MultiButtonHandle::RequestFrom(param)->image;
            // Posted in the owner's name, since removal goes by sender and the remover has no
            // request of its own.
            Post(owner, GameEvents::MULTIBUTTON_REMOVE);
        }
        Component* owner = nullptr;
        std::string seen;
    };
    auto* remover = scene.Create("Remover")->AddComponent<Remover>();
    // Set after the component exists but before the press, the first moment at which the handler
    // uses it.
    remover->owner = a;
    scene.handle->Handle();
    EXPECT_EQ(remover->seen, "a");
    EXPECT_TRUE(scene.handle->stack.empty());
}
