// A new game played by an input script through the start scene's quest 0 and the diary's quest 1,
// as a person would: look down at the loose hook and take it, look up at the landing and click
// it, then open and close the diary on the raft; and on through quest 2 (the hook from the
// hotbar thrown at the box) and quest 3 (drink and eat from the inventory).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/e2e/GameRuns.h"

using namespace e2e;

namespace {

// Each text stands in the output, first found after the first of the one before it.
void ExpectInOrder(const std::string& out, std::initializer_list<const char*> texts) {
    const char* before = nullptr;
    size_t last = 0;
    for (const char* text : texts) {
        const size_t at = out.find(text);
        EXPECT_NE(at, std::string::npos) << "\"" << text << "\" is not in the output\n" << out;
        if (at == std::string::npos) return;
        if (before) {
            EXPECT_LT(last, at) << "\"" << text << "\" came before \"" << before << "\"\n" << out;
        }
        before = text;
        last = at;
    }
}

// From a new game to quest 2: the start scene's quest 0 and the diary's quest 1.
const char* const kToQuestTwo =
    "# quest 0: the first two steps pass by themselves, five seconds apart\n"
    "13 look 0 500      # down at the hook on the deck\n"
    "14 press Z         # the action button takes it\n"
    "15 look 0 -420     # up at the landing post\n"
    "16 click 640 360   # climb aboard\n"
    "# quest 1 on the raft\n"
    "23 press J\n"
    "24 press J\n";

}  // namespace

TEST(TutorialRun, ANewGameLeadsFromTheStartSceneThroughQuestZeroAndTheDiaryToQuestTwo) {
    GameFolder game("tutorial");
    // A data folder without a player record is what the menu's new game leaves behind.
    const std::string out = game.Run("--scene Start --seconds 29", kToQuestTwo).output;
    const std::string stats = game.Text("PlayerStats.json");

    ExpectInOrder(out, {"Tutorial: Walk with W, A, S and D.", "Tutorial: Look around with the mouse.",
                        "Tutorial: Find the hook lying on the raft", "Tutorial: Climb onto the raft",
                        "storage: loaded 0 blocks, 1 items, quest 1", "Tutorial: Open your diary",
                        "Tutorial: Put the hook in your hand"});
    EXPECT_NE(out.find("scene \"Ocean\""), std::string::npos) << out;
    EXPECT_NE(stats.find("\"quest\":2,"), std::string::npos) << stats;
}

TEST(TutorialRun, ANewGameGoesOnThroughTheHookedBoxAndTheFirstMealToTheSpear) {
    GameFolder game("tutorial-meal");
    const std::string script = std::string(kToQuestTwo) +
                               "# quest 2: the hook is on the hotbar's first button; the box floats ahead\n"
                               "29 press 1\n"
                               "31 press Z\n"
                               "# quest 3: the inventory opens on the water, and then the meal is chosen\n"
                               "40 press I\n"
                               "41 click \"CONSUME\"\n"
                               "42.5 click \"CONSUME\"\n";
    const std::string out = game.Run("--scene Start --seconds 50", script).output;
    const std::string stats = game.Text("PlayerStats.json");

    ExpectInOrder(out, {"Tutorial: Put the hook in your hand", "at 31.00 s: press Z", "Tutorial: Open the inventory and drink",
                        "at 42.50 s: click", "Tutorial: Craft a spear"});
    EXPECT_NE(stats.find("\"quest\":4,"), std::string::npos) << stats;
    // The box's two cups of water and two meals, one of each gone.
    EXPECT_NE(stats.find("{\"id\":14,\"count\":1}"), std::string::npos) << stats;
    EXPECT_NE(stats.find("{\"id\":11,\"count\":1}"), std::string::npos) << stats;
}
