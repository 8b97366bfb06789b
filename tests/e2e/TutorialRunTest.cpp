// A new game played by an input script through the start scene's quest 0 and the diary's quest 1,
// as a person would: look down at the loose hook and take it, look up at the landing and click
// it, then open and close the diary on the raft; and on through quest 2 (the hook from the
// hotbar thrown at the box) and quest 3 (drink and eat from the inventory).
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameRuns.h"

using namespace e2e;

namespace {

size_t At(const std::string& out, const std::string& text) { return out.find(text); }

}  // namespace

TEST(TutorialRun, ANewGameLeadsFromTheStartSceneThroughQuestZeroAndTheDiaryToQuestTwo) {
    GameFolder game("tutorial");
    // A data folder without a player record is what the menu's new game leaves behind.
    const std::string script = "# quest 0: the first two steps pass by themselves, five seconds apart\n"
                               "13 look 0 500      # down at the hook on the deck\n"
                               "14 press Z         # the action button takes it\n"
                               "15 look 0 -420     # up at the landing post\n"
                               "16 click 640 360   # climb aboard\n"
                               "# quest 1 on the raft\n"
                               "23 press J\n"
                               "24 press J\n";
    const std::string out = game.Run("--scene Start --seconds 29", script).output;
    const std::string stats = game.Text("PlayerStats.json");

    const size_t move = At(out, "Tutorial: Walk with W, A, S and D.");
    const size_t look = At(out, "Tutorial: Look around with the mouse.");
    const size_t hook = At(out, "Tutorial: Find the hook lying on the raft");
    const size_t raft = At(out, "Tutorial: Climb onto the raft");
    const size_t sea = At(out, "storage: loaded 0 blocks, 1 items, quest 1");
    const size_t diary = At(out, "Tutorial: Open your diary");
    const size_t next = At(out, "Tutorial: Put the hook in your hand");
    for (size_t at : {move, look, hook, raft, sea, diary, next}) ASSERT_NE(at, std::string::npos) << out;
    EXPECT_LT(move, look);
    EXPECT_LT(look, hook);
    EXPECT_LT(hook, raft);
    EXPECT_LT(raft, sea);
    EXPECT_LT(sea, diary);
    EXPECT_LT(diary, next);
    EXPECT_NE(out.find("scene \"Ocean\""), std::string::npos) << out;
    EXPECT_NE(stats.find("\"quest\":2,"), std::string::npos) << stats;
}

TEST(TutorialRun, ANewGameGoesOnThroughTheHookedBoxAndTheFirstMealToTheSpear) {
    GameFolder game("tutorial-meal");
    const std::string script = "13 look 0 500\n"
                               "14 press Z\n"
                               "15 look 0 -420\n"
                               "16 click 640 360\n"
                               "23 press J\n"
                               "24 press J\n"
                               "# quest 2: the hook is on the hotbar's first button; the box floats ahead\n"
                               "29 press 1\n"
                               "31 press Z\n"
                               "# quest 3: the inventory opens on the water, and then the meal is chosen\n"
                               "40 press I\n"
                               "41 click \"CONSUME\"\n"
                               "42.5 click \"CONSUME\"\n";
    const std::string out = game.Run("--scene Start --seconds 50", script).output;
    const std::string stats = game.Text("PlayerStats.json");

    const size_t hook = At(out, "Tutorial: Put the hook in your hand");
    const size_t box = At(out, "at 31.00 s: press Z");
    const size_t drink = At(out, "Tutorial: Open the inventory and drink");
    const size_t eat = At(out, "at 42.50 s: click");
    const size_t spear = At(out, "Tutorial: Craft a spear");
    for (size_t at : {hook, box, drink, eat, spear}) ASSERT_NE(at, std::string::npos) << out;
    EXPECT_LT(hook, box);
    EXPECT_LT(box, drink);
    EXPECT_LT(drink, eat);
    EXPECT_LT(eat, spear);
    EXPECT_NE(stats.find("\"quest\":4,"), std::string::npos) << stats;
    // The box's two cups of water and two meals, one of each gone.
    EXPECT_NE(stats.find("{\"id\":14,\"count\":1}"), std::string::npos) << stats;
    EXPECT_NE(stats.find("{\"id\":11,\"count\":1}"), std::string::npos) << stats;
}
