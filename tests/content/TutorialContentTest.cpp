// The tutorial's shipped content: a text for every line a quest shows, rewards of catalogue
// items, enough notes for the diary, hints whose templates and parents exist in the scenes they
// run in, and the readers' refusals of broken files.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/items/ItemContent.h"
#include "content/tutorial/TutorialContent.h"
#include "crafting/ItemPreviewController.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/showcraftbutton.h"
#include "engine/Engine.h"
#include "engine/core/Prefab.h"
#include "items/UI_Inventory.h"
#include "tests/support/SceneFixture.h"
#include "persistence/FileManager.h"
#include "tutorial/DairyController.h"
#include "tutorial/PanelActivity.h"
#include "tutorial/QuestList.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialJson.h"
#include "tutorial/TutorialQuest.h"

using namespace engine;

namespace {
// The scene fixture is a member, so it exists before SetUp registers the content. A failed ASSERT
// in SetUp makes gtest skip the test body, so the tests below can take registered content for
// granted.
struct Registered : ::testing::Test {
    testing_support::SceneFixture scene;
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
};
}  // namespace

TEST_F(Registered, EveryQuestHasTheLinesItShowsAndRewardsOfCatalogueItems) {
    const TutorialStorage& storage = content::TutorialData().storage;
    // Stops the test here when the count is off, because the loop below indexes quests 0 to 25
    // without a check of its own.
    ASSERT_EQ(storage.tutorialStrorage.size(), 26u);
    // Ids are gathered first so that a reward naming an item outside the catalogue shows up as a
    // plain failed lookup.
    std::set<int> catalogue;
    for (const ItemDefinition& item : content::ItemDefinitions()) catalogue.insert(item.itemID);
    for (int q = 0; q < 26; ++q) {
        const Quest& quest = storage.tutorialStrorage[q];
        // Line 0 for all; quest 0 shows four, 8 and 12 a second one.
        const size_t needed = q == 0 ? 4 : (q == 8 || q == 12) ? 2 : 1;
        // A lower bound: a quest may carry more lines than it shows, but each line it carries must
        // have text.
        EXPECT_GE(quest.description.size(), needed) << "quest " << q;
        for (const std::string& line : quest.description) EXPECT_FALSE(line.empty()) << "quest " << q;
        // A quest without rewards passes, since the loop then has nothing to check.
        for (const LootParam& line : quest.reward) {
            EXPECT_TRUE(catalogue.count(line.ItemID)) << "quest " << q << " rewards item " << line.ItemID;
            EXPECT_GT(line.Count, 0) << "quest " << q;
        }
    }
    // The bound follows NOTE_NUMBER, so raising that constant also raises the number of notes the
    // content must ship. The first note is stored apart from this list and does not count towards
    // it.
    EXPECT_GE(content::NotesData().notes.size(), static_cast<size_t>(DairyController::NOTE_NUMBER - 1));
    EXPECT_FALSE(content::NotesData().firstNote.noteDescription.empty());
}

// Compares two views of the same hints: the names in the content data and the templates and
// parents that the scene's controller holds for its quests. A hint whose parent was renamed in the
// scene fails here with its quest and index.
TEST_F(Registered, TheQuestsWithAClassFindEveryHintTemplateAndParentInTheirScene) {
    for (const char* sceneName : {"Start", "Ocean"}) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(sceneName));
        scene.StepFrames(1);
        TutorialController* controller = TutorialController::Instance();
        ASSERT_NE(controller, nullptr) << sceneName;
        // The loop below indexes this list up to 25, so a shorter list has to end the test first.
        ASSERT_EQ(controller->questList.size(), 26u);
        // Quest 0 runs in the start scene, the others at sea.
        const bool start = std::string(sceneName) == "Start";
        // For "Start" the bounds are 0 and 1, so quest 0 alone is checked; for "Ocean" they are 1
        // and 26, so quests 1 to 25 are.
        for (int q = start ? 0 : 1; q < (start ? 1 : 26); ++q) {
            if (!HasQuestClass(q)) continue;
            TutorialQuest* quest = controller->questList[static_cast<size_t>(q)].get();
            // Both lists are read with the same index i below, so they must match in length before
            // the loop starts.
            ASSERT_EQ(quest->questResource.size(), content::TutorialData().hints[static_cast<size_t>(q)].size());
            for (size_t i = 0; i < quest->questResource.size(); ++i) {
                const QuestHintName& named = content::TutorialData().hints[static_cast<size_t>(q)][i];
                // Comes before the skip for an empty parent, so a hint without a parent still has
                // its template checked.
                EXPECT_TRUE(Prefabs::Has(quest->questResource[i].resource)) << "quest " << q << " hint " << i;
                // An empty parent name is allowed in the content, and there is then nothing to
                // look for in the scene.
                if (named.parent.empty()) continue;
                EXPECT_NE(quest->questResource[i].parent.get(), nullptr)
                    << sceneName << " quest " << q << " hint " << i << " parent " << named.parent;
            }
        }
    }
    // The loop ends with the ocean scene loaded, so this looks for the point at sea; swapping the
    // two scene names would change what it checks.
    EXPECT_NE(GameObject::Find("SpawnQuestResourcesPoint"), nullptr);
}

// Needs no fixture: the readers take plain text and hand back a result and a message, without a
// scene.
TEST(TutorialFiles, BrokenFilesAreRefusedWithTheEntryNamed) {
    // Builds a file of 26 entries in which only the first varies: entry0, then bare entries for
    // quests 1 to 25. Passing quest 1 as entry0 therefore lists 1 twice and leaves 0 out, and the
    // duplicate is what must be reported.
    auto all = [](const std::string& entry0) {
        std::string text = "{\"quests\":[" + entry0;
        for (int q = 1; q < 26; ++q) text += ",{\"quest\":" + std::to_string(q) + "}";
        return text + "]}";
    };
    // The second text is a fragment that the reader's message must contain, not the whole message.
    struct Case {
        std::string text, problem;
    };
    // The last case is written out by hand because the helper would add quests 1 to 25: with quest
    // 0 alone, quest 1 is the first one missing.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"{}", "needs a \"quests\" list"},
        {all("{\"quest\":1}"), "quest 1 is listed twice"},
        {all("{\"quest\":30}"), "quest 30 is outside 0..25"},
        {all("{\"quest\":0,\"description\":[1]}"), "quest 0: \"description\" must list texts"},
        {all("{\"quest\":0,\"reward\":[{\"ItemID\":3}]}"), "quest 0: a reward line needs"},
        {all("{\"quest\":0,\"hints\":[{\"parent\":\"x\"}]}"), "quest 0: a hint needs a \"resource\""},
        {"{\"quests\":[{\"quest\":0}]}", "quest 1 is missing"},
    };
    for (const Case& c : cases) {
        // Result and message are new for each case, so a message left by one case cannot satisfy
        // the next.
        TutorialContent out;
        std::string problem;
        EXPECT_FALSE(ReadTutorialContent(c.text, "tutorial.json", out, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the file name it was given.
        EXPECT_EQ(problem.rfind("tutorial.json: ", 0), 0u) << problem;
    }
    TutorialContent out;
    std::string problem;
    // The counterpart to the refusals: the same helper with a valid first entry is accepted, so
    // the bare entries for quests 1 to 25 are not what the cases above fail on.
    EXPECT_TRUE(ReadTutorialContent(all("{\"quest\":0,\"reward\":[{\"ItemID\":3,\"Count\":2}]}"), "t", out, problem)) << problem;
    EXPECT_EQ(out.storage.tutorialStrorage[0].reward, std::vector<LootParam>{LootParam(3, 2)});

    NotesStorage notes;
    // Refused for want of a first note; the next text has one but lists a number where a note's
    // text belongs.
    EXPECT_FALSE(ReadNotesStorage("{\"notes\":[]}", "notes.json", notes, problem));
    EXPECT_FALSE(ReadNotesStorage("{\"firstNote\":\"a\",\"notes\":[2]}", "notes.json", notes, problem));
    // Both texts have the right shape here, and it is the number of notes that refuses them: one
    // is listed where the message asks for at least 16.
    EXPECT_FALSE(content::LoadTutorialContentText(all("{\"quest\":0}"), "{\"firstNote\":\"a\",\"notes\":[\"b\"]}", problem));
    EXPECT_NE(problem.find("at least 16 notes"), std::string::npos) << problem;
}

TEST_F(Registered, TheMenusNewGameBuildIndexLoadsTheStartScene) {
    // Asks by build index, as a menu would, and steps frames before reading the scene's name, so
    // the test does not depend on the change being immediate.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    scene.StepFrames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    EXPECT_NE(GameObject::Find(content::kStartSceneHook), nullptr);
    GameObject* landing = GameObject::Find(content::kStartSceneLanding);
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->layer(), 14);
}

// Mended: the recipe of the running quest was selected only in a scene named "merge", which no
// build has; at sea the crafting panel now opens on it.
TEST_F(Registered, OpeningTheCraftingPanelAtSeaSelectsTheRecipeTheQuestIsAbout) {
    for (int quest : {4, 7, 2}) {
        // Starts from the stored stats and changes two fields, so the rest of the save stays as it
        // was. It has to be written before the scene loads, because the quest is taken up during
        // loading.
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.quest = quest;
        // Left true, the load would put the game back to quest 1 and the three passes would no
        // longer test different quests.
        stats.isFirstPlay = false;
        ASSERT_TRUE(FileManager::SavePlayerStats(stats));
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepFrames(2);
        auto* opener = GameObject::Find("CraftButton")->GetComponent<showcraftbutton>();
        // The panel is still closed at this point, so the search is told to include inactive
        // objects.
        auto* preview = FindObjectOfType<ItemPreviewController>(true);
        ASSERT_NE(preview, nullptr);
        // Clears any earlier choice, so that a selection found after the click was made by opening
        // the panel.
        preview->selected = nullptr;
        opener->OnClick();
        scene.StepSeconds(0.2);
        const int recipe = PanelActivity::CraftRecipeFor(quest);
        UI_CraftItemUI* selected = preview->selected.get();
        // A negative result means the quest has no recipe of its own. Any selection, or none, is
        // then accepted except item 40.
        if (recipe < 0) {
            EXPECT_TRUE(!selected || selected->id != 40) << quest;
            continue;
        }
        ASSERT_NE(selected, nullptr) << quest;
        EXPECT_EQ(selected->id, recipe) << quest;
        // The panel opens on its first tab: the recipe's own tab is shown, with the quest's hand.
        EXPECT_TRUE(selected->gameObject()->activeInHierarchy()) << quest;
    }
}

TEST_F(Registered, APlacedStationsPanelHoldsTheRecipeTheStationQuestsPointAt) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
    scene.StepFrames(2);
    TutorialController* controller = TutorialController::Instance();
    ASSERT_NE(controller, nullptr);
    // The stations go on opposite sides of the player, 1.5 units each way along x, which leaves
    // them 3 units apart.
    const Vector3 at = FindObjectOfType<UI_Inventory>()->player.get()->transform()->position();
    ASSERT_NE(Instantiate("Block:Fireplace", at + Vector3(1.5f, 0, 0), Quat::identity), nullptr);
    ASSERT_NE(Instantiate("Block:RainCatcher", at + Vector3(-1.5f, 0, 0), Quat::identity), nullptr);
    // The stations set up their panels after they are placed, so some time has to pass before the
    // panels can be looked up.
    scene.StepSeconds(0.5);
    // The panels the quests name, with the product's entry somewhere inside them; the blocks
    // themselves carry the same names.
    struct Case {
        const char* panel;
        int product;
    };
    // The panel is named after the recipe group rather than the block: the RainCatcher block gets
    // a panel called Raincoast(Clone).
    for (const Case& c : {Case{"Fireplace(Clone)", 11}, Case{"Raincoast(Clone)", 14}}) {
        Transform* slot = controller->GetCraftFoodSlot(c.product, c.panel);
        ASSERT_NE(slot, nullptr) << c.panel;
        // The slot must be the object that holds the recipe entry itself; a parent or child of it
        // would fail here.
        auto* entry = slot->gameObject()->GetComponent<UI_CraftItemUI>();
        ASSERT_NE(entry, nullptr) << c.panel;
        EXPECT_EQ(entry->id, c.product) << c.panel;
    }
}
