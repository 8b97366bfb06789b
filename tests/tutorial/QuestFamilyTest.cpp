// The quests of the catalogue after quest 2, run as real quest classes on the inventory's test
// scene: how many reports each family takes to pass and where its hints stand at each step, the
// construction tool's selection and build reports with their once-per-begin flags, the station's
// click reported once a scene, the shark's tutorial pace, the bottle's coins and the first trip's
// arrow.
#include <gtest/gtest.h>

#include <vector>

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "creatures/SharkController.h"
#include "crafting/UI_CraftBuildingContainer.h"
#include "engine/core/Prefab.h"
#include "equipment/UpdateImageRequest.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/QuestList.h"
#include "tutorial/quests/QuestFamilies.h"
#include "tutorial/quests/QuestSingles.h"

using namespace engine;
using items_test::InventoryFixture;
using tutorial_test::TutorialFixture;

namespace {

// Runs quests 3 to 25 as real classes and checks how many reports pass each one and where its
// hints stand in between. A table lists every quest with the items it needs and its number of
// reports; Prepare turns a row into a scene, Start begins the quest about three seconds later, and
// PassTaskCheck or a game event moves it on. The prefabs, hints and needed items must be in place
// before Start, because the begin reads them. Later tests follow single families in detail, down
// to their flags, delays and hint positions.
void RegisterHints() {
    Prefabs::Register("Test:QuestHand", [] { return GameObject::Create("Hand"); });
    Prefabs::Register("Test:QuestArrow", [] { return GameObject::Create("Arrow"); });
    Prefabs::Register("Test:QuestBottle", [] { return GameObject::Create("Bottle"); });
}

// A quest's hints, each under a parent named "P<n>" (or none for the slot hints).
void GiveHints(TutorialFixture& f, int q, int count, std::vector<int> withoutParent = {}) {
    TutorialQuest* quest = f.Quest(q);
    quest->questResource.clear();
    for (int n = 0; n < count; ++n) {
        QuestResourceStructure r;
        // Every hint uses the same hand prefab, even where the quest calls it an arrow, so the
        // tests tell hints apart by their parent and not by their look.
        r.resource = "Test:QuestHand";
        bool none = false;
        // A hint whose index is in withoutParent keeps a null parent. With a count of 3 and {1},
        // hints 0 and 2 hang under P0 and P2 and hint 1 has no parent.
        for (int w : withoutParent) none = none || w == n;
        if (!none) r.parent = f.Create("P" + std::to_string(n))->transform();
        quest->questResource.push_back(std::move(r));
    }
}

// Keeps a hint that exists without a parent, "(no parent)", apart from one that is gone or was
// never made, "(none)", so a failed check says which it was.
std::string ParentName(const Ref<GameObject>& hint) {
    GameObject* go = hint.get();
    Transform* parent = go ? go->transform()->parent() : nullptr;
    return parent ? parent->name() : (go ? "(no parent)" : "(none)");
}

// Reuses the plot if there is one, so that all placed items are direct children of a single plot,
// which is where the controller looks for them. The block is returned so a test can add a station
// to it.
GameObject* Placed(TutorialFixture& f, int id) {
    GameObject* plot = GameObject::Find("Plot");
    if (!plot) plot = f.Create("Plot");
    GameObject* block = f.Create("Placed", plot->transform());
    block->AddComponent<UI_Item>()->itemID = id;
    return block;
}

// A block as the construction tool hands it: junctions and the item it is.
JunctionManager* Block(TutorialFixture& f, int id) {
    GameObject* go = f.Create("Block");
    go->AddComponent<UI_Item>()->itemID = id;
    return go->AddComponent<JunctionManager>();
}

// One row of the chain. The held and placed items are there to keep the begin from falling back to
// an earlier quest; the reports are counted from a fresh begin.
struct ChainCase {
    int quest;
    const char* family;
    std::vector<int> held;     // item ids in the inventory (the begin's prerequisites)
    std::vector<int> placed;   // on the raft
    int reports;               // reports of the quest number that pass it
};

// For example, quest 11 needs item 12 on the raft and passes on its third report, while quest 10
// holds its item already and needs two where the other build quests need three.
const ChainCase kChain[] = {
    {3, "drink and eat", {11, 14}, {}, 2},
    {4, "crafting", {}, {}, 1},
    {5, "spear to the hotbar", {40}, {}, 2},
    {6, "tool", {40}, {}, 2},
    {7, "crafting", {}, {}, 1},
    {8, "tool", {46}, {}, 2},
    {9, "crafting", {}, {}, 1},
    {10, "build without crafting", {12}, {}, 2},
    {11, "station", {}, {12}, 3},
    {12, "hook", {38}, {}, 2},
    {13, "slots", {}, {}, 1},
    {14, "build", {}, {}, 3},
    {15, "station", {}, {13}, 3},
    {16, "build", {}, {}, 3},
    {17, "build", {}, {}, 3},
    {18, "build", {}, {}, 3},
    {19, "build", {}, {}, 3},
    {20, "crafting", {}, {}, 1},
    {21, "build", {}, {}, 3},
    {22, "build", {}, {}, 3},
    {23, "build", {}, {}, 3},
    {24, "build", {}, {}, 3},
    {25, "trip", {}, {48}, 1},
};

// Gives the quest five hints, under P0 to P4, and fills the inventory from slot 0 upwards: {11,
// 14} puts 11 in slot 0 and 14 in slot 1. Call it before Start, since the begin checks these
// items.
void Prepare(TutorialFixture& f, const ChainCase& c) {
    RegisterHints();
    GiveHints(f, c.quest, 5);
    for (size_t i = 0; i < c.held.size(); ++i) f.Put(static_cast<int>(i), c.held[i], 1);
    for (int id : c.placed) Placed(f, id);
}

}  // namespace

// Covers quests 0 to kLastQuest inclusive, so raising that constant without adding a class fails
// here.
TEST(QuestFamilies, EveryQuestOfTheChainHasItsOwnClass) {
    for (int q = 0; q <= TutorialController::kLastQuest; ++q) EXPECT_TRUE(HasQuestClass(q)) << q;
}

TEST(QuestFamilies, EachQuestPassesOnItsLastReportAndNotBefore) {
    for (const ChainCase& c : kChain) {
        TutorialFixture f(c.quest, {c.quest});
        Prepare(f, c);
        f.Start();
        f.StepSeconds(3.1);
        TutorialQuest* quest = f.Quest(c.quest);
        // Stops at once if the begin fell back, because the reports below carry this quest's
        // number and would say nothing about another quest.
        ASSERT_EQ(TutorialFixture::Stored(), c.quest) << c.family << " " << c.quest << " fell back";
        for (int r = 1; r <= c.reports; ++r) {
            f.controller->PassTaskCheck(c.quest);
            // Past the build family's one-second hotbar step and the drink's half second.
            f.StepSeconds(1.2);
            // One comparison covers both directions: the quest must be open after every report
            // before the last, and passed after the last.
            EXPECT_EQ(quest->IsQuestPass(), r == c.reports) << c.family << " " << c.quest << " report " << r;
        }
        EXPECT_EQ(f.catcher->rewards.size(), 1u) << c.quest;
        EXPECT_EQ(TutorialFixture::Stored(), c.quest + 1) << c.quest;
    }
}

TEST(QuestFamilies, EachReportBeforeTheLastMovesThePanelToTheQuestsNextLine) {
    // The bottle's quest keeps its one line for the hook and the throw; its note line comes
    // with the pass.
    for (const ChainCase& c : kChain) {
        // A quest with a single report has no line between its begin and its pass, so there is
        // nothing to follow here.
        if (c.reports < 2 || c.quest == 12) continue;
        TutorialFixture f(c.quest, {c.quest});
        Prepare(f, c);
        // A quest built without its crafting steps has a line fewer than its family.
        const int lines = c.reports;
        f.storage.tutorialStrorage[static_cast<size_t>(c.quest)].description.clear();
        for (int i = 0; i < lines; ++i)
            f.storage.tutorialStrorage[static_cast<size_t>(c.quest)].description.push_back("line " + std::to_string(i));
        f.Start();
        f.StepSeconds(3.1);
        ASSERT_FALSE(f.lines.empty()) << c.quest;
        EXPECT_EQ(f.lines.back(), "line 0") << c.quest;
        // The last report is left out, because it passes the quest instead of moving it to another
        // line.
        for (int r = 1; r < c.reports; ++r) {
            f.controller->PassTaskCheck(c.quest);
            f.StepSeconds(1.2);
            EXPECT_EQ(f.lines.back(), "line " + std::to_string(r)) << c.family << " " << c.quest << " report " << r;
        }
    }
}

TEST(QuestFamilies, ASecondCupOfWaterIsNoMealButTheFishIs) {
    TutorialFixture f(3, {3});
    Prepare(f, {3, "drink and eat", {11, 14}, {}, 2});
    auto* quest = static_cast<Quest3*>(f.Quest(3));
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_EQ(TutorialFixture::Stored(), 3);
    // As the inventory does: it names the item used, then reports that something filling was.
    constexpr int kWater = 14, kFish = 11;
    auto use = [&](int id) {
        // The item has to be named first: the report that follows carries only the quest's number,
        // so the quest judges it by the item it was last told of.
        Post(f.inventory, GameEvents::ITEM_CONSUME_EQUIP, id);
        f.controller->PassTaskCheck(3);
        f.StepSeconds(1.2);
    };
    use(kWater);
    EXPECT_EQ(quest->TasksPassed(), 1);
    // The same water again must not stand in for the meal; only the report after the fish
    // completes the quest.
    use(kWater);
    EXPECT_FALSE(quest->IsQuestPass());
    use(kFish);
    EXPECT_TRUE(quest->IsQuestPass());
}

TEST(QuestFamilies, AFinishingReportPassesABuildQuestAtAnyStep) {
    // An item crafted earlier is built at once: the build finishes the quest without the hotbar
    // and selection steps.
    for (int before : {0, 1, 2}) {
        TutorialFixture f(16, {16});
        Prepare(f, {16, "build", {}, {}, 3});
        f.Start();
        f.StepSeconds(3.1);
        for (int r = 0; r < before; ++r) {
            f.controller->PassTaskCheck(16);
            f.StepSeconds(1.2);
        }
        // The second argument makes this a finishing report. With before at 0 it passes the quest
        // by itself, where ordinary reports would take three.
        f.controller->PassTaskCheck(16, 1);
        f.StepSeconds(0.3);
        EXPECT_TRUE(f.Quest(16)->IsQuestPass()) << before;
    }
}

TEST(QuestFamilies, TheBuildFamilysHintsMoveFromThePanelToTheHotbarAndTheActionButton) {
    TutorialFixture f(14, {14});
    Prepare(f, {14, "build", {}, {}, 3});
    f.Put(4, 13, 1);   // the rain catcher, as the crafting queue delivers it
    auto* quest = static_cast<BuildQuest*>(f.Quest(14));
    f.Start();
    f.StepSeconds(3.1);
    EXPECT_EQ(ParentName(quest->handObj), "P0");
    // Two hints stand at the begin, under P0 and P2; both must be gone from there once the hotbar
    // step has run.
    EXPECT_EQ(ParentName(quest->handObj2), "P2");

    f.controller->PassTaskCheck(14);   // crafted
    f.StepSeconds(0.5);
    EXPECT_EQ(ParentName(quest->handObj), "P0") << "the hotbar step waits a second";
    // Together with the half second above this makes 1.3 seconds, past the one-second wait, so the
    // item's slot 4 is now linked to the first button and the hand has moved there.
    f.StepSeconds(0.8);
    EXPECT_EQ(f.Slot(4)->hotSlot.get(), f.Button(0));
    ASSERT_NE(quest->handObj.get(), nullptr);
    EXPECT_EQ(quest->handObj->transform()->parent(), f.Button(0)->transform());
    EXPECT_EQ(quest->handObj2.get(), nullptr);

    f.controller->PassTaskCheck(14);   // selected
    f.StepSeconds(0.3);
    // With the item selected, the hand moves on to the fifth hint's parent, P4, and stays there
    // until the build.
    EXPECT_EQ(ParentName(quest->handObj), "P4");
    f.controller->PassTaskCheck(14);   // built
    f.StepSeconds(0.3);
    EXPECT_TRUE(quest->IsQuestPass());
    EXPECT_EQ(quest->handObj.get(), nullptr);
}

TEST(QuestFamilies, TheConstructionToolsSelectionAndBuildReportOncePerBegin) {
    TutorialFixture f(17, {17});
    Prepare(f, {17, "build", {}, {}, 3});
    auto* quest = static_cast<BuildQuest*>(f.Quest(17));
    auto* tool = f.Create("Hammer")->AddComponent<ConstructionTool>();
    // Quest 17 answers to item 23; the wall, item 26, is there to show that other blocks are
    // ignored in both the selection and the build.
    JunctionManager* floor = Block(f, 23);
    JunctionManager* wall = Block(f, 26);
    f.Start();
    f.StepSeconds(3.1);
    // Nothing is crafted in this scene, so the first step is reported by hand to bring the quest
    // to its selection step.
    f.controller->PassTaskCheck(17);   // crafted
    f.StepSeconds(1.2);
    ASSERT_EQ(quest->TasksPassed(), 1);

    tool->set_Item(wall);              // another block: no report
    f.StepSeconds(0.3);
    EXPECT_EQ(quest->TasksPassed(), 1);
    tool->set_Item(floor);
    f.StepSeconds(0.3);
    // The matching block counts as the second task and lowers isFirstBuild, which holds back
    // further selection reports until the next begin.
    EXPECT_EQ(quest->TasksPassed(), 2);
    EXPECT_FALSE(quest->isFirstBuild);
    // Clearing the tool first makes the next call a real change of item, so it is the lowered flag
    // that keeps the count at 2.
    tool->set_Item(nullptr);
    tool->set_Item(floor);             // chosen again: no second report
    f.StepSeconds(0.3);
    EXPECT_EQ(quest->TasksPassed(), 2);
    EXPECT_FALSE(quest->IsQuestPass());

    // The event names the block that was built, and the quest compares its item before it counts
    // the build.
    Post(tool, EventNames::OnBlockConstruct, wall);
    f.StepSeconds(0.3);
    EXPECT_FALSE(quest->IsQuestPass()) << "building another block";
    Post(tool, EventNames::OnBlockConstruct, floor);
    f.StepSeconds(0.3);
    EXPECT_TRUE(quest->IsQuestPass());
    EXPECT_FALSE(quest->isFirstConstruct);

    // The next begin re-arms both.
    quest->BeginQuest();
    EXPECT_TRUE(quest->isFirstBuild);
    EXPECT_TRUE(quest->isFirstConstruct);
}

TEST(QuestFamilies, UsingTheStationIsReportedOnceAScene) {
    TutorialFixture f(11, {11});
    // The row places nothing, because the test needs the fireplace's own object to add a station
    // to it; it is placed just below, before Start.
    Prepare(f, {11, "station", {}, {}, 3});
    GameObject* fireplace = Placed(f, 12);
    fireplace->AddComponent<UI_CraftBuildingContainer>();
    GameObject* other = Placed(f, 13);
    other->AddComponent<UI_CraftBuildingContainer>();
    auto* quest = static_cast<StationQuest*>(f.Quest(11));
    auto click = [&](GameObject* station) {
        // The request carries the station that was clicked, which is how the quest tells the
        // fireplace from the other one. It lives on this lambda's stack, so its address must not
        // be kept after the click.
        UpdateImageRequest request("use", EPriority::None, station->GetComponent<UI_CraftBuildingContainer>());
        Post(nullptr, GameEvents::MULTIBUTTON_CLICK, &request);
        f.StepSeconds(0.35);
    };
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_NE(quest->arrowObj.get(), nullptr);
    // The placed block is at height 0, so the arrow stands 1.3 above it.
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->position().y, 1.3f);
    EXPECT_EQ(ParentName(quest->handObj), "P1");

    click(other);
    EXPECT_EQ(quest->TasksPassed(), 0) << "another station";
    click(fireplace);
    EXPECT_EQ(quest->TasksPassed(), 1);
    EXPECT_EQ(ParentName(quest->handObj2), "P3");
    // The first click lowered isFirstClick, so a second click on the right station leaves the
    // count at 1.
    click(fireplace);
    EXPECT_EQ(quest->TasksPassed(), 1);

    // Begun again (after a fallback), the station's use is not asked again.
    f.controller->BeginQuest();
    click(fireplace);
    // The new begin sets the count back to 0 but leaves isFirstClick lowered, unlike the build
    // quests' flags, which their begin raises again.
    EXPECT_EQ(quest->TasksPassed(), 0);
    EXPECT_FALSE(quest->isFirstClick);
}

TEST(QuestFamilies, OpeningTheInventoryInQuestFiveShowsTheArrowAndOnlyTheSpearOnTheHotbarPassesIt) {
    TutorialFixture f(5, {5});
    Prepare(f, {5, "spear to the hotbar", {}, {}, 2});
    // The spear goes in slot 2 and not in slot 0, so the hand found on its slot below shows that
    // the quest looked the item up.
    f.Put(2, InventoryFixture::kSpear, 1);
    GameObject* panels = f.Create("Panels");
    // The activity stays inactive until its inventory and panel are set, so it does not start
    // without them.
    panels->SetActive(false);
    auto* activity = panels->AddComponent<PanelActivity>();
    activity->inventory = f.inventory;
    activity->inventoryPanel = f.inventory->inventory;
    panels->SetActive(true);
    auto* quest = static_cast<Quest5*>(f.Quest(5));
    f.Start();
    f.StepSeconds(3.1);
    EXPECT_EQ(ParentName(quest->handObj0), "P0");
    ASSERT_NE(quest->handObj1.get(), nullptr);
    EXPECT_EQ(quest->handObj1->transform()->parent(), f.Slot(2)->transform());

    activity->ShowInventory();
    f.StepSeconds(0.3);
    EXPECT_EQ(ParentName(quest->canvasArrowobj), "P2");
    EXPECT_FALSE(quest->IsQuestPass()) << "opening the inventory is one task";
    EXPECT_EQ(quest->TasksPassed(), 1);

    // Dragged onto a hotbar button, as the pointer does.
    auto drag = [&](int slot) {
        // The order matters: the drag picks the slot, the button then names itself as the target,
        // and only then can the drop link the two. The reset clears the drag before the next one.
        f.Slot(slot)->DragItem();
        f.Button(1)->SetDropID();
        f.Slot(slot)->DropItem();
        f.Slot(slot)->ResetStuff();
    };
    f.Put(1, InventoryFixture::kWood, 1);
    // Wood dropped on the same button changes nothing, so the pass that follows comes from the
    // spear and not from the drop itself.
    drag(1);
    f.StepSeconds(0.3);
    EXPECT_FALSE(quest->IsQuestPass());
    drag(2);
    f.StepSeconds(0.3);
    EXPECT_TRUE(quest->IsQuestPass());
    EXPECT_EQ(quest->canvasArrowobj.get(), nullptr);
}

TEST(QuestFamilies, DrinkingMovesTheHandsToTheFoodHalfASecondLater) {
    TutorialFixture f(3, {3});
    Prepare(f, {3, "drink and eat", {}, {}, 2});
    // Water is in slot 1 and food in slot 4, away from slot 0, so a lookup that fell back to the
    // first slot would be noticed.
    f.Put(1, 14, 1);
    f.Put(4, 11, 1);
    auto* quest = static_cast<Quest3*>(f.Quest(3));
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_NE(quest->handObj1.get(), nullptr);
    EXPECT_EQ(quest->handObj1->transform()->parent(), f.Slot(1)->transform());
    EXPECT_EQ(UI_Inventory::selectedSlot, 1);
    f.controller->PassTaskCheck(3);
    f.StepSeconds(0.3);
    // At 0.3 seconds the drink is reported but the hands have not moved yet; the next check, at
    // 0.8 seconds, is past the half-second wait.
    EXPECT_NE(quest->handObj1.get(), nullptr);
    f.StepSeconds(0.5);
    EXPECT_EQ(quest->handObj1.get(), nullptr);
    ASSERT_NE(quest->handObj3.get(), nullptr);
    EXPECT_EQ(quest->handObj3->transform()->parent(), f.Slot(4)->transform());
    // The selection follows the hint from the water's slot 1 to the food's slot 4.
    EXPECT_EQ(UI_Inventory::selectedSlot, 4);
    EXPECT_EQ(ParentName(quest->handObj4), "P4");
}

TEST(QuestFamilies, TheSharkKeepsItsTutorialPaceUntilQuestSixPassesByTheScare) {
    TutorialFixture f(6, {6});
    Prepare(f, {6, "tool", {40}, {}, 2});
    // The shark is made before Start, so it is in the scene when the quest's begin gives it the
    // tutorial pace.
    auto* shark = f.Create("Shark")->AddComponent<SharkController>();
    f.Start();
    f.StepSeconds(3.1);
    EXPECT_TRUE(shark->IsTutorial);
    EXPECT_EQ(shark->state, SharkController::SharkState::SwimTransition);
    EXPECT_EQ(f.Slot(0)->hotSlot.get(), f.Button(0));
    // The scare finishes the quest with no earlier report, although the table counts two ordinary
    // ones, and the pass also ends the shark's tutorial pace.
    Post(shark, GameEvents::CREATURE_SCARED);
    f.StepSeconds(0.3);
    EXPECT_TRUE(f.Quest(6)->IsQuestPass());
    EXPECT_FALSE(shark->IsTutorial);
}

TEST(QuestFamilies, TheBottlePaysAHundredCoinsOnceAndPointsAtTheDiary) {
    TutorialFixture f(12, {12});
    Prepare(f, {12, "hook", {38}, {}, 2});
    f.storage.tutorialStrorage[12].description = {"hook the bottle", "read the note"};
    GameObject* spawn = f.Create(Quest2::kSpawnPoint);
    spawn->transform()->set_position({0, 0, 6});
    // The fourth hint is the object that gets hooked, held in boxObj, so it is given a prefab of
    // its own.
    f.Quest(12)->questResource[3].resource = "Test:QuestBottle";
    auto* quest = static_cast<Quest12*>(f.Quest(12));
    // The balance is read before the quest begins, so the final check measures only what the quest
    // paid.
    const float coins = f.Attribute("Coins");
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_NE(quest->boxObj.get(), nullptr);
    // The third report is one more than the quest needs, and PassQuest is called again below; the
    // coins must still be added only once.
    f.controller->PassTaskCheck(12);
    f.controller->PassTaskCheck(12);
    f.controller->PassTaskCheck(12);
    f.StepSeconds(0.3);
    EXPECT_TRUE(quest->IsQuestPass());
    quest->PassQuest();
    EXPECT_FLOAT_EQ(f.Attribute("Coins"), coins + Quest12::kCoins);
    EXPECT_EQ(f.lines.back(), "read the note");
    EXPECT_EQ(quest->boxObj.get(), nullptr);
}

TEST(QuestFamilies, TheFirstTripsArrowStandsTenMetresOverTheIslandMarkerTenTimesAsLarge) {
    TutorialFixture f(25, {25});
    Prepare(f, {25, "trip", {}, {48}, 1});
    // Replaces the five prepared hints with a single arrow that has no parent, since the quest
    // places it by the island marker.
    f.Quest(25)->questResource = {{"Test:QuestArrow", nullptr}};
    GameObject* marker = f.Create(Quest26::kIslandMarker);
    marker->transform()->set_position({2, 1, 16});
    // Quest number 25 is run by the class Quest26, so the cast and the index differ by one on
    // purpose here.
    auto* quest = static_cast<Quest26*>(f.Quest(25));
    f.Start();
    f.StepSeconds(3.1);
    ASSERT_NE(quest->arrowObj.get(), nullptr);
    // The marker is at height 1, so ten metres above it is 11; z is taken over unchanged as 16.
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->position().y, 11.0f);
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->position().z, 16.0f);
    EXPECT_FLOAT_EQ(quest->arrowObj->transform()->localScale().x, 10.0f);
    f.controller->PassTaskCheck(25);
    f.StepSeconds(0.3);
    EXPECT_TRUE(quest->IsQuestPass());
    EXPECT_EQ(quest->arrowObj.get(), nullptr);
    // Waits longer than the three seconds in which a following quest would begin. The stored
    // number still rises to 26, but the controller stays on this quest.
    f.StepSeconds(3.5);
    EXPECT_EQ(TutorialFixture::Stored(), 26);
    EXPECT_EQ(f.controller->CurrentQuestComponent(), quest) << "nothing follows the last quest";
}
