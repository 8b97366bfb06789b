// The older bag's developer view as the window builds it: F6 opens the bag, the craft panel and
// the instrument strip; a chosen item shows its requirements and message; a craft the bag has no
// room for takes nothing and fades in its notice.
#include <gtest/gtest.h>

#include "content/items/OlderBagUi.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"
#include "items/CraftController.h"
#include "items/InstrumentPanel.h"
#include "items/RequiresPanel.h"
#include "notifications/ApearingMessage.h"
#include "notifications/MessagesController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

struct OlderBagScene : testing_support::SceneFixture {
    GameObject* root = nullptr;
    OlderBagScene() {
        Application::set_developerMode(true);
        GameObject* canvas = Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        root = content::BuildOlderBagUi(canvas->transform());
        StepFrames(1);
    }
    ~OlderBagScene() { Application::set_developerMode(false); }
    void Press(KeyCode key) {
        InputFeed::KeyDown(key);
        StepFrames(1);
        InputFeed::KeyUp(key);
        StepFrames(1);
    }
    GameObject* Child(const char* path) const { return root->transform()->Find(path)->gameObject(); }
};

}  // namespace

TEST(OlderBagView, F6OpensAndClosesTheBagTheCraftPanelAndTheStrip) {
    OlderBagScene s;
    EXPECT_FALSE(s.Child("BagWindow")->activeSelf());
    s.Press(KeyCode::F6);
    EXPECT_TRUE(s.Child("BagWindow")->activeSelf());
    EXPECT_TRUE(s.Child("CraftWindow")->activeSelf());
    EXPECT_TRUE(s.Child("CraftWindow/Tools")->activeSelf());
    EXPECT_TRUE(s.Child("InstrumentStrip")->activeSelf());
    // The bag's starting hook is its one usable entry.
    auto* first = s.Child("InstrumentStrip")->transform()->GetChild(0)->gameObject()->GetComponent<InstrumentElement>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Item().ItemID, 8);
    s.Press(KeyCode::F6);
    EXPECT_FALSE(s.Child("BagWindow")->activeSelf());
    EXPECT_FALSE(s.Child("CraftWindow")->activeSelf());
}

TEST(OlderBagView, AChosenItemShowsItsNeedsAndACraftWithoutRoomTakesNothingAndSaysSo) {
    OlderBagScene s;
    s.Press(KeyCode::F6);
    auto* bag = s.root->GetComponent<Bag>();
    // The first tool, the hammer: its cell's button shows it and its requirement message.
    GameObject* cell = s.Child("CraftWindow/Tools")->transform()->GetChild(0)->gameObject();
    cell->GetComponent<Button>()->onClick.Invoke();
    auto* messages = s.root->GetComponent<MessagesController>();
    EXPECT_TRUE(s.Child("CraftWindow/ItemPanel")->activeSelf());
    EXPECT_TRUE(messages->_messageNeed->gameObject()->activeSelf());
    EXPECT_NE(messages->_messageNeed->text.find("Status : <color=#008000ff>True"), std::string::npos);

    // A bag of three full entries: the hammer finds no room even once its bricks and steel go.
    bag->SetBagSize(3);
    bag->AddResources(10, 1);
    bag->AddResources(10, 2);
    auto* craftButton = s.Child("CraftWindow/ItemPanel/Craft")->GetComponent<Button>();
    const auto before = bag->BagItems();
    auto* notice = s.Child("CraftWindow/NoRoomMessage")->GetComponent<ApearingMessage>();
    craftButton->onClick.Invoke();
    EXPECT_EQ(bag->BagItems().size(), before.size());
    EXPECT_EQ(bag->CountItem(1), 20);
    EXPECT_EQ(bag->CountItem(0), 0);
    s.StepSeconds(0.5);
    EXPECT_GT(notice->workWith[0]->color.a, 0.5f);

    bag->SetBagSize(20);
    craftButton->onClick.Invoke();
    EXPECT_EQ(bag->CountItem(0), 1);
    EXPECT_EQ(bag->CountItem(1), 16);
}
