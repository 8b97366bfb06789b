// The crafting panel as the player uses it: the recipe entries in their tabs, the ingredient
// rows, the CRAFT / ADD BOOST / GRAB button, the boosts and the coin finish, and what happens
// when a finished craft finds no room.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ScreenMessage.h"
#include "tests/crafting/CraftingFixture.h"

using namespace engine;
using crafting_test::CraftingFixture;

namespace {

using Panel = CraftingFixture;

// craftingUIs maps each group to the list of its recipe entries, while an entry's Tab points back
// to its group. Both directions are checked: plank and knot name "Resources" as their tab, and the
// list kept for that group must hold exactly those two.
TEST(CraftingPanel, EveryCraftableTemplateHasOneEntryInItsGroup) {
    Panel f;
    EXPECT_EQ(f.Entry(Panel::kPlank)->Tab.get(), f.Group("Resources"));
    EXPECT_EQ(f.Entry(Panel::kKnot)->Tab.get(), f.Group("Resources"));
    EXPECT_EQ(f.Entry(Panel::kSpike)->Tab.get(), f.Group("Tools"));
    EXPECT_EQ(f.Entry(Panel::kCooked)->Tab.get(), f.Group("Fireplace"));
    EXPECT_EQ(f.crafting->craftingUIs[f.Group("Resources")].size(), 2u);
    UI_CraftItemUI* plank = f.Entry(Panel::kPlank);
    EXPECT_EQ(plank->TitleText.get()->text, "plank");
    // A fatal check, because the lines after it index Required[0]. Each element pairs an item with
    // the units one craft takes; the three wood seen here are the figure behind the 3, 4 and 5
    // wood that later tests put in the inventory.
    ASSERT_EQ(plank->Required.size(), 2u);
    EXPECT_EQ(plank->Required[0].first.get()->itemID, Panel::kWood);
    EXPECT_EQ(plank->Required[0].second, 3);
}

// Built on the plain inventory fixture so that item 20 can be marked craftable before
// BuildCraftingUi reads the list. With no group to file it under, the builder must log an error
// naming the item and leave craftingUIs empty.
TEST(CraftingPanel, ATemplateWithoutAGroupIsSkippedWithAnError) {
    items_test::InventoryFixture inv;
    inv.list->Get(20)->isCraftable = true;
    inv.list->Get(20)->name = "lost";
    LogCapture log;
    content::BuildCraftingUi(inv.root, nullptr);
    EXPECT_TRUE(inv.root->GetComponent<UI_Crafting>()->craftingUIs.empty());
    bool found = false;
    for (const LogLine& line : log.lines())
        found = found || (line.level == LogLevel::Error && line.text == "Object lost have no item group!");
    EXPECT_TRUE(found);
}

// The entry exists from the start but its object is inactive. ContextMenuEquip(0) uses the
// blueprint lying in slot 0, and the frame stepped afterwards lets the panel switch the entry on
// before it is checked.
TEST(CraftingPanel, ABlueprintRecipeShowsOnlyOnceItsBlueprintIsUsed) {
    Panel f;
    EXPECT_FALSE(f.Entry(Panel::kHut)->gameObject()->activeSelf());
    f.Put(0, Panel::kBlueprint, 1);
    f.inventory->ContextMenuEquip(0);
    f.StepFrames(1);
    EXPECT_TRUE(f.Entry(Panel::kHut)->gameObject()->activeSelf());
}

// A plank needs 3 wood and 1 rope, so 2 wood reads "2/3" in the missing colour while 4 rope reads
// "4/1" in the other. The recipe has no third ingredient, so row 2 falls back to a bare "0". One
// short ingredient is enough to lock the button.
TEST(CraftingPanel, RowsShowHeldOverNeededInRedWhileShort) {
    Panel f;
    f.Put(0, Panel::kWood, 2);
    f.Put(1, Panel::kRope, 4);
    f.Select(Panel::kPlank);
    EXPECT_EQ(f.RowText(0), "2/3");
    EXPECT_EQ(f.RowColour(0), UI_ResourceNeeded::kMissing);
    EXPECT_EQ(f.RowText(1), "4/1");
    EXPECT_EQ(f.RowColour(1), UI_ResourceNeeded::kEnough);
    EXPECT_EQ(f.RowText(2), "0");
    EXPECT_FALSE(f.CanPress());
    // The missing unit goes into another slot than the first two, so "3/3" also shows that the
    // held count is summed over slots. The recipe is selected again before the rows are read.
    f.Put(2, Panel::kWood, 1);
    f.StepFrames(1);
    f.Select(Panel::kPlank);
    EXPECT_EQ(f.RowText(0), "3/3");
    EXPECT_EQ(f.RowColour(0), UI_ResourceNeeded::kEnough);
    EXPECT_TRUE(f.CanPress());
}

TEST(CraftingPanel, ARecipeWithoutIngredientsClearsEveryRowAndCanAlwaysBeCrafted) {
    Panel f;
    f.Put(0, Panel::kWood, 2);
    // Selecting the plank first fills rows 0 and 1. Without that the test would pass even if
    // choosing the knot, which needs nothing, left the previous recipe's rows standing.
    f.Select(Panel::kPlank);
    f.Select(Panel::kKnot);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(f.RowText(row), "0") << row;
        EXPECT_EQ(f.preview->need.get()->needs[static_cast<size_t>(row)].get()->resourceImage.get()->sprite, "inv/empty");
    }
    EXPECT_TRUE(f.CanPress());
}

TEST(CraftingPanel, ToggleTabShowsOnlyTheChosenTab) {
    Panel f;
    UI_CraftingTab* tab = FindObjectOfType<UI_CraftingTab>();
    ASSERT_NE(tab, nullptr);
    tab->ToggleTab(1);
    for (size_t i = 0; i < f.crafting->allTabs.size(); ++i)
        EXPECT_EQ(f.crafting->allTabs[i].get()->activeSelf(), i == 1) << i;
}

TEST(CraftingPanel, OpeningWithAFullInventoryShowsTheMessageAndStillOpens) {
    Panel f;
    // The fixture starts with the panel open, so it is closed first to make OnClick an opening
    // click. The message is reset after Fill, so that the text read below can come from that click
    // alone.
    f.opener->Close();
    f.Fill();
    ScreenMessage::Reset();
    f.opener->OnClick();
    EXPECT_TRUE(f.craftPanel->activeSelf());
    EXPECT_EQ(ScreenMessage::LastText(), "Inventory full");
    EXPECT_TRUE(f.crafting->allTabs[0].get()->activeSelf());
}

// One craft turns 5 wood and 1 rope into 2 and 0 at the press itself, not at delivery. From then
// on the same button reads "ADD BOOST", and it goes back to "CRAFT" once the plank is in the
// inventory.
TEST(CraftingPanel, CraftTakesTheIngredientsAndTheItemArrivesWithTheLabelsInTurn) {
    Panel f;
    f.Put(0, Panel::kWood, 5);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    EXPECT_EQ(f.Label(), "CRAFT");
    f.Press();
    EXPECT_EQ(f.inventory->CountItem(Panel::kWood), 2);
    EXPECT_EQ(f.inventory->CountItem(Panel::kRope), 0);
    EXPECT_EQ(f.Label(), "ADD BOOST");
    EXPECT_TRUE(f.preview->boostButton.get()->interactable);
    f.StepSeconds(3);
    // The left figure is the full crafting time and the right one what remains: three of ten
    // seconds are gone, which leaves 00:07. The eight seconds stepped next bring the total to
    // eleven, one more than the craft needs.
    EXPECT_EQ(f.preview->craftTime.get()->text, "00:10/00:07");
    f.StepSeconds(8);
    EXPECT_EQ(f.inventory->CountItem(Panel::kPlank), 1);
    EXPECT_EQ(f.Label(), "CRAFT");
    EXPECT_EQ(f.Info("Resources")->State, CraftInfoState::Clear);
    EXPECT_FALSE(f.preview->boostButton.get()->interactable);
}

TEST(CraftingPanel, ATooledRecipeKeepsTheTool) {
    Panel f;
    // Exactly the three wood the spike takes, so a count of 0 shows the material was used while
    // the axe, the other requirement, is still counted afterwards.
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kAxe, 1, 10);
    f.Select(Panel::kSpike);
    f.Press();
    EXPECT_EQ(f.inventory->CountItem(Panel::kWood), 0);
    EXPECT_EQ(f.inventory->CountItem(Panel::kAxe), 1);
}

TEST(CraftingPanel, SelectingAnotherRecipeWhileCraftingKeepsTheCraftingOneShown) {
    Panel f;
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    // The click goes straight to the knot's entry while the plank is running. Title and button
    // label belong to the selected recipe, so letting the selection move would put the running
    // craft's "ADD BOOST" under another item's name.
    f.Entry(Panel::kKnot)->ClickHandle();
    f.StepFrames(1);
    EXPECT_EQ(f.preview->selected.get(), f.Entry(Panel::kPlank));
    EXPECT_EQ(f.preview->Title.get()->text, "plank");
    EXPECT_EQ(f.Label(), "ADD BOOST");
}

// The button was left pressable after the first craft had used the ingredients: a second
// press crafted again with too few.
TEST(CraftingPanel, ASecondPressAfterACraftEndsNeedsTheIngredientsAgain) {
    Panel f;
    f.Put(0, Panel::kWood, 4);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    f.StepSeconds(11);
    ASSERT_EQ(f.inventory->CountItem(Panel::kPlank), 1);
    ASSERT_EQ(f.Label(), "CRAFT");
    EXPECT_FALSE(f.CanPress()) << "one wood and no rope left";
    // Press is called although the button is locked, to show that the handler itself refuses. Of 4
    // wood the first craft took 3; the one left must stay, and the queue must remain empty.
    f.Press();
    EXPECT_EQ(f.inventory->CountItem(Panel::kWood), 1);
    EXPECT_EQ(f.Info("Resources")->State, CraftInfoState::Clear);
    EXPECT_TRUE(f.crafting->GetQueue(f.Info("Resources"))->queueList.empty());
}

// A craft that finished into a full inventory used to vanish although its ingredients were
// taken.
TEST(CraftingPanel, ACraftFinishingIntoAFullInventoryWaitsInItsTabUntilThereIsRoom) {
    Panel f;
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    // Filling has to come after the press: the craft takes the whole of both stacks, and the slots
    // freed that way would otherwise give the plank a place to go.
    f.Fill();
    f.StepSeconds(11);
    EXPECT_EQ(f.inventory->CountItem(Panel::kPlank), 0);
    EXPECT_TRUE(f.crafting->IsWaiting(f.Info("Resources")));
    EXPECT_EQ(f.Info("Resources")->State, CraftInfoState::Done);
    EXPECT_EQ(f.Label(), "GRAB");
    // GRAB with no room must change nothing: the finished craft goes on waiting and the label
    // stays.
    f.Press();
    EXPECT_EQ(f.Label(), "GRAB") << "still no room";
    // Freeing one slot is enough. No further press follows, so the waiting plank has to be
    // delivered by the stepped frames alone, after which the tab returns to Clear.
    f.inventory->ClearSlot(3);
    f.StepFrames(2);
    EXPECT_EQ(f.inventory->CountItem(Panel::kPlank), 1);
    EXPECT_FALSE(f.crafting->IsWaiting(f.Info("Resources")));
    EXPECT_EQ(f.Label(), "CRAFT");
    EXPECT_EQ(f.Info("Resources")->State, CraftInfoState::Clear);
}

// The two cases sit on either side of the price: 29 coins buy nothing and are left untouched, 30
// are spent down to 0. Each case builds a fresh fixture, so neither coins nor a running craft
// carry over.
TEST(CraftingPanel, TheCoinFinishCostsThirtyAndCompletesAtTheNextStep) {
    struct Case {
        float coins;
        bool finishes;
    };
    for (Case c : {Case{29, false}, Case{30, true}}) {
        Panel f;
        f.attributes->SetValue("Coins", c.coins);
        f.Put(0, Panel::kWood, 3);
        f.Put(1, Panel::kRope, 1);
        f.Select(Panel::kPlank);
        f.Press();
        f.StepSeconds(0.5);
        f.preview->BoostButtonHandle();
        // Only 1.5 seconds of a ten-second craft have passed by now, so a plank in the inventory
        // can come from the coin finish alone.
        f.StepSeconds(1);
        EXPECT_EQ(f.inventory->CountItem(Panel::kPlank), c.finishes ? 1 : 0) << c.coins;
        EXPECT_FLOAT_EQ(f.Attribute("Coins"), c.finishes ? 0 : 29);
    }
}

TEST(CraftingPanel, AddBoostWithoutAnAdvertisingServiceIsRefusedWithAMessage) {
    Panel f;
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    ScreenMessage::Reset();
    // The second press lands on "ADD BOOST", as the craft is already running. This test installs
    // no showRewardedAd link, so the request must end in a message, of which just the words "not
    // available" are fixed.
    f.Press();
    EXPECT_NE(ScreenMessage::LastText().find("not available"), std::string::npos) << ScreenMessage::LastText();
    f.StepSeconds(1);
    // GetCraftingTime gives the elapsed count, which goes up at the start of each step, so it
    // already reads 2 after one second. A boost granted by mistake would have added to it.
    EXPECT_FLOAT_EQ(f.crafting->GetCraftingTime(f.list->Get(Panel::kPlank), f.Info("Resources")), 2);
}

TEST(CraftingPanel, AddBoostShowsTheAdvertisementAndAWatchedOneBoostsByTheTable) {
    Panel f;
    std::vector<int> shown;
    std::vector<std::string> reported;
    // The links are shared by the whole process and these lambdas capture the test's own vectors
    // by reference, so they must not be called once the test body has returned.
    CraftingLinks::showRewardedAd = [&](int kind) {
        shown.push_back(kind);
        return true;
    };
    CraftingLinks::reportEvent = [&](std::string_view category, std::string_view label) {
        reported.push_back(std::string(category) + "/" + std::string(label));
    };
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    f.StepSeconds(0.5);   // one step: elapsed 1
    f.Press();
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_EQ(reported, (std::vector<std::string>{"ShowAds/Reward - Boost"}));
    // Showing the advertisement gives nothing by itself. This call plays the part of the service
    // reporting a watched one, and that is what earns the boost: elapsed 1 plus 4 makes the 5 read
    // below.
    f.preview->HandleUserEarnedReward(nullptr, RewardEventArgs{1, "boost"});
    f.StepFrames(1);
    // Elapsed 1 is below the first limit (60): 4 seconds off.
    EXPECT_FLOAT_EQ(f.crafting->GetCraftingTime(f.list->Get(Panel::kPlank), f.Info("Resources")), 5);
    EXPECT_FALSE(f.preview->rewardShown);
}

TEST(CraftingPanel, AddBoostWithoutNetworkShowsTheNoInternetPanel) {
    Panel f;
    bool asked = false;
    CraftingLinks::isNetworkAvailable = [] { return false; };
    // An advertisement link that would succeed is installed on purpose: asked staying false shows
    // that the network is tested before the link is called.
    CraftingLinks::showRewardedAd = [&](int) { return asked = true; };
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    f.Press();
    EXPECT_TRUE(f.preview->panelNoInternet.get()->activeSelf());
    EXPECT_FALSE(asked);
}

TEST(CraftingPanel, CraftsStillRunningWhenTheSceneEndsGiveTheirIngredientsBack) {
    Panel f;
    f.Put(0, Panel::kWood, 3);
    f.Put(1, Panel::kRope, 1);
    f.Select(Panel::kPlank);
    f.Press();
    // Two seconds in, the craft is running and its ingredients are already gone, so the counts
    // after the refund can come from nothing else. The later ten seconds pass the moment at which
    // the plank would have been due.
    f.StepSeconds(2);
    ASSERT_EQ(f.inventory->CountItem(Panel::kWood), 0);
    f.crafting->RefundInProgress();
    EXPECT_EQ(f.inventory->CountItem(Panel::kWood), 3);
    EXPECT_EQ(f.inventory->CountItem(Panel::kRope), 1);
    f.StepSeconds(10);
    EXPECT_EQ(f.inventory->CountItem(Panel::kPlank), 0) << "a refunded craft is not delivered as well";
}

TEST(CraftingPanel, KeyCOpensAndClosesThePanel) {
    Panel f;
    EXPECT_TRUE(f.craftPanel->activeSelf());
    // Toggle is called directly and the key is compared as a plain setting; no key press is
    // simulated here.
    f.opener->Toggle();
    EXPECT_FALSE(f.craftPanel->activeSelf());
    f.opener->Toggle();
    EXPECT_TRUE(f.craftPanel->activeSelf());
    EXPECT_EQ(f.opener->toggleKey, KeyCode::C);
}

}  // namespace
