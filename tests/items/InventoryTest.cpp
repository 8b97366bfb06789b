// Storing and taking units: first-fit pickup, bunches, counting and draining ingredients,
// fullness, weight, the slot display and adopting new slots.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ItemLinks.h"
#include "items/UI_EventManager.h"
#include "items/UI_ItemActivate.h"
#include "items/LootParam.h"
#include "items/UI_ItemsBunch.h"
#include "persistence/FileManager.h"
#include "player/controls/FirstPersonController.h"
#include "tests/items/InventoryFixture.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {
// The position of a pair in the list is the slot index. A pair with a negative id is skipped, so
// that slot stays as the fixture made it. This lets {-1, 0} stand for an empty slot both in a
// starting table and in the expected result that Read gives back.
void Fill(InventoryFixture& f, const std::vector<std::pair<int, int>>& content) {
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i].first >= 0) f.Put(static_cast<int>(i), content[i].first, content[i].second);
}
// Returns one (id, count) pair per slot from index 0, empty slots included as {-1, 0}, so
// comparing the result checks where units landed and not just how many there are. The callers pass
// the slot count they built the fixture with.
std::vector<std::pair<int, int>> Read(const InventoryFixture& f, int n) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(f.Id(i), f.Count(i));
    return out;
}

// Keeps each announced loot entry in the order it was sent. Tests compare the whole vector, so a
// missing, extra, split or reordered announcement fails. It hears only what is sent after it
// subscribes, so it has to be created before the pickup under test.
class LootRecorder : public Component {
public:
    std::vector<LootParam> loot;
    void Awake() override { Subscribe(this, GameEvents::ResourceLoot, &LootRecorder::OnLoot); }
    // any_cast needs the exact type: a ResourceLoot event carrying anything other than a LootParam
    // would throw std::bad_any_cast here.
    void OnLoot(Component*, const std::any& param) { loot.push_back(std::any_cast<LootParam>(param)); }
};

// Builds a bunch whose id and records are already set when it wakes. The object is switched off
// before the component is added and switched on only after both fields are filled; adding the
// component to a live object would let it wake with neither. In the records used here the last two
// numbers are equal, and the tests rely on getting exactly that many units.
GameObject* MakeBunch(InventoryFixture& f, int designerId, std::vector<ItemBunch> records) {
    GameObject* go = f.Create("Bunch");
    go->SetActive(false);
    auto* bunch = go->AddComponent<UI_ItemsBunch>();
    bunch->id = designerId;
    bunch->bunches = std::move(records);
    go->SetActive(true);
    return go;
}
}  // namespace

// First fit means the lowest usable index wins, even when a later slot already holds a stack of
// the same item. Units are not gathered onto existing stacks first.
TEST(Inventory, APickupGoesToTheLowestSlotThatIsEmptyOrHoldsTheIdWithRoom) {
    const int W = InventoryFixture::kWood, S = InventoryFixture::kStone;
    struct Case {
        std::vector<std::pair<int, int>> before, after;
    };
    const Case cases[] = {
        {{{-1, 0}, {W, 5}}, {{W, 1}, {W, 5}}},      // an empty slot first starts a new stack
        {{{W, 64}, {-1, 0}}, {{W, 64}, {W, 1}}},    // a full stack is passed by
        {{{S, 3}, {W, 5}}, {{S, 3}, {W, 6}}},
    };
    // Each case gets its own fixture, so nothing stored by one row can fill or shift the slots of
    // the next.
    for (const Case& c : cases) {
        InventoryFixture f(2);
        Fill(f, c.before);
        EXPECT_TRUE(f.inventory->PickupItem(W));
        EXPECT_EQ(Read(f, 2), c.after);
    }
}

// Neither slot can take wood: slot 0 has room but holds stone, and slot 1 holds wood at its limit
// of 64. The refusal must also leave both stacks untouched.
TEST(Inventory, AFullInventoryRefusesThePickupAndPlaysTheFullSound) {
    InventoryFixture f(2);
    // The clip needs real samples, because the last check asks whether the source is still playing
    // right after the refused pickup.
    f.inventory->fullSound = AudioClip::Create("full", std::vector<float>(4410, 0.2f));
    f.Put(0, InventoryFixture::kStone, 3);
    f.Put(1, InventoryFixture::kWood, 64);
    EXPECT_FALSE(f.inventory->PickupItem(InventoryFixture::kWood));
    EXPECT_EQ(Read(f, 2), (std::vector<std::pair<int, int>>{{InventoryFixture::kStone, 3}, {InventoryFixture::kWood, 64}}));
    EXPECT_TRUE(f.root->GetComponent<AudioSource>()->isPlaying());
}

// Covers both ends of the range, a negative id and one past the last item. The slot check shows
// that the refusal happens before anything is written.
TEST(Inventory, IdsOutsideTheCatalogueAreRefused) {
    InventoryFixture f(2);
    LogCapture log;
    EXPECT_FALSE(f.inventory->PickupItem(-1));
    EXPECT_FALSE(f.inventory->PickupItem(5000));
    EXPECT_EQ(f.Id(0), -1);
    EXPECT_TRUE(log.Contains("there is no item 5000 in the catalogue"));
}

TEST(Inventory, APickedUpUnitResetsTheStacksDurabilityToFull) {
    InventoryFixture f(2);
    // The stack starts at durability 12.5. Durability is held per slot and not per unit, so the
    // added unit overwrites the value for both.
    f.Put(0, InventoryFixture::kHook, 1, 12.5f);
    // Hooks otherwise do not share a slot, and the second one would start its own stack in slot 1,
    // leaving slot 0 unchanged.
    f.inventory->allSlots(0)->maxStack = 4;   // let the hook stack for this test
    f.inventory->PickupItem(InventoryFixture::kHook);
    EXPECT_EQ(f.Count(0), 2);
    EXPECT_FLOAT_EQ(f.inventory->allDur(0), 100.0f);
}

// In the first row 7 wood are wanted: slot 0 gives its 5 and becomes empty, the stone in slot 1 is
// passed over, and slot 2 gives the remaining 2 of its 4. A slot drained to zero must read {-1,
// 0}, so its id is cleared along with its count.
TEST(Inventory, DecreaseDrainsSlotsFromTheLowestIndex) {
    const int W = InventoryFixture::kWood, S = InventoryFixture::kStone;
    struct Case {
        std::vector<std::pair<int, int>> before;
        int amount;
        std::vector<std::pair<int, int>> after;
    };
    const Case cases[] = {
        {{{W, 5}, {S, 2}, {W, 4}}, 7, {{-1, 0}, {S, 2}, {W, 2}}},
        {{{W, 5}, {W, 4}, {-1, 0}}, 5, {{-1, 0}, {W, 4}, {-1, 0}}},
        {{{W, 5}, {W, 4}, {-1, 0}}, 3, {{W, 2}, {W, 4}, {-1, 0}}},
        {{{W, 2}, {S, 1}, {W, 1}}, 10, {{-1, 0}, {S, 1}, {-1, 0}}},   // more than held: every wood slot empties
    };
    for (const Case& c : cases) {
        InventoryFixture f(3);
        Fill(f, c.before);
        f.inventory->DecreaseItem(W, c.amount);
        EXPECT_EQ(Read(f, 3), c.after) << c.amount;
    }
}

// Wood is placed in slots 0 and 2 with a gap between, so a count that stopped at the first empty
// slot would give 5 instead of 9. The weight is 9 units at 0.5 plus one stone at 1, which makes
// 5.5.
TEST(Inventory, CountsFullnessAndWeightOverAllSlots) {
    InventoryFixture f(3);
    f.Put(0, InventoryFixture::kWood, 5);
    f.Put(2, InventoryFixture::kWood, 4);
    EXPECT_EQ(f.inventory->CountItem(InventoryFixture::kWood), 9);
    EXPECT_FALSE(f.inventory->IsInventoryFull());
    f.Put(1, InventoryFixture::kStone, 1);
    EXPECT_TRUE(f.inventory->IsInventoryFull());   // stacks with room do not count
    EXPECT_FLOAT_EQ(f.inventory->CountWeight(), 9 * 0.5f + 1.0f);
}

// A heavy unit weighs 5 and the limit is 20, which already counts as overloaded when reached
// exactly. The activated flag records that the speeds have been cut, so the cut is applied once
// and undone once.
TEST(Inventory, ReachingTheWeightLimitSlowsThePlayerAndFallingBelowLiftsIt) {
    InventoryFixture f(4);
    auto* controls = f.player->AddComponent<FirstPersonController>();
    const float walk = controls->m_WalkSpeed, run = controls->m_RunSpeed;
    f.Put(0, InventoryFixture::kHeavy, 3);   // 15
    // Refreshes by hand so the weight rule has seen the load of 15 before the checks that nothing
    // is slowed.
    f.inventory->UpdateInventoryUI();
    EXPECT_FALSE(f.inventory->activated);
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk);
    f.inventory->PickupItem(InventoryFixture::kHeavy);   // exactly 20
    EXPECT_TRUE(f.inventory->activated);
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk * 0.2f);
    EXPECT_FLOAT_EQ(controls->m_RunSpeed, run * 0.2f);
    // The load is now 20.5. Without the flag the factor would be applied again and leave 0.04 of
    // the normal speed.
    f.inventory->PickupItem(InventoryFixture::kWood);    // more weight: no second slow-down
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk * 0.2f);
    // Dropping the wood brings the load back to 20, still at the limit, so only the heavy unit's
    // removal may restore the speeds.
    f.inventory->DecreaseItem(InventoryFixture::kWood, 1);
    f.inventory->DecreaseItem(InventoryFixture::kHeavy, 1);   // 15: lifted
    EXPECT_FALSE(f.inventory->activated);
    EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk);
    EXPECT_FLOAT_EQ(controls->m_RunSpeed, run);
}

// An empty slot shows the text "0" beside the empty sprite, not a blank label.
TEST(Inventory, TheSlotsShowTheirIconAndCountOrTheEmptySprite) {
    InventoryFixture f(2);
    f.inventory->PickupItem(InventoryFixture::kRope);
    f.inventory->PickupItem(InventoryFixture::kRope);
    EXPECT_EQ(f.SlotSprite(0), "icon_rope");
    EXPECT_EQ(f.SlotText(0), "2");
    EXPECT_EQ(f.SlotSprite(1), "empty_slot");
    EXPECT_EQ(f.SlotText(1), "0");
}

TEST(Inventory, NewSlotObjectsAreAllAdoptedOnTheNextFrame) {
    InventoryFixture f(2);
    f.AddSlotObject();
    f.AddSlotObject();
    // Adding slot objects does not change the count by itself; the inventory notices them when a
    // frame runs.
    EXPECT_EQ(f.inventory->SlotCount(), 2);
    f.StepFrames(1);
    // This check must stop the test on failure, because the lines after it index slot 3.
    ASSERT_EQ(f.inventory->SlotCount(), 4);
    EXPECT_EQ(f.Slot(3)->slotID, 3);
    EXPECT_EQ(f.inventory->Slots().Size(), 4);
    EXPECT_EQ(f.Id(3), -1);
    EXPECT_EQ(f.SlotSprite(3), "empty_slot");
    EXPECT_EQ(f.SlotText(3), "0");
}

// No frame is stepped here, so the pickup itself has to adopt the waiting slot objects. If it
// relied on the next frame, it would see a single slot that already holds an axe.
TEST(Inventory, UnitsStoredBeforeNewSlotsHadTheirFrameFindThem) {
    InventoryFixture f(1);
    f.Put(0, InventoryFixture::kAxe, 1);
    for (int i = 0; i < 3; ++i) f.AddSlotObject();
    // A refill right after the slots were made, in the same frame: every unit finds a slot.
    EXPECT_EQ(f.inventory->PickupItems(InventoryFixture::kAxe, 3), 3);
    EXPECT_EQ(f.inventory->SlotCount(), 4);
    EXPECT_EQ(f.inventory->CountItem(InventoryFixture::kAxe), 4);
    EXPECT_EQ(f.Slot(3)->slotID, 3);
}

// The save is refilled while the scene is built; the inventory may not have woken yet.
TEST(Inventory, ARefillBeforeTheInventoryWakesIsKeptWhenItWakes) {
    InventoryFixture f(0);
    GameObject* root = f.Create("Second root");
    // Must come before the components are added, since the inventory would otherwise wake before
    // its slot holder is set and before the refill.
    root->SetActive(false);
    auto* list = root->AddComponent<UI_ItemsList>();
    list->allItems = f.list->allItems;
    GameObject* grid = f.Create("Grid", root->transform());
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = f.Create("Slot", grid->transform());
        f.Create("Image", slot->transform())->AddComponent<Image>();
        f.Create("Text", slot->transform())->AddComponent<Text>();
        slot->AddComponent<UI_Slot>();
    }
    auto* second = root->AddComponent<UI_Inventory>();
    second->slotGOHolder = grid->transform();
    // All 12 units are reported as taken although no slot has been adopted yet, so the inventory
    // has to hold them until it wakes.
    EXPECT_EQ(second->PickupItems(InventoryFixture::kRope, 12), 12);
    root->SetActive(true);
    ASSERT_EQ(second->SlotCount(), 3);
    EXPECT_EQ(second->CountItem(InventoryFixture::kRope), 12);
    std::vector<int> counts;
    for (int i = 0; i < second->SlotCount(); ++i) counts.push_back(second->allSlotsStack(i));
    // Rope stacks to 10, so the 12 held units are laid out first-fit on waking: 10 in the first
    // slot, 2 in the second, none in the third.
    EXPECT_EQ(counts, (std::vector<int>{10, 2, 0}));
}

TEST(Inventory, BadSavedLinesAreSkippedWithALogLine) {
    struct Case {
        int id, count;
        const char* said;
    };
    // The first two rows have a valid count with a bad id, the last two a valid id with a bad
    // count. The log text therefore shows which of the two was found at fault.
    const Case cases[] = {
        {-1, 3, "item -1, which is not in the catalogue"},
        {5000, 2, "item 5000, which is not in the catalogue"},
        {InventoryFixture::kWood, 0, "with a count of 0"},
        {InventoryFixture::kWood, -4, "with a count of -4"},
    };
    for (const Case& c : cases) {
        InventoryFixture f(2);
        LogCapture log;
        EXPECT_EQ(f.inventory->PickupItems(c.id, c.count), 0) << c.said;
        EXPECT_EQ(f.Id(0), -1) << c.said;
        EXPECT_TRUE(log.Contains(c.said)) << c.said;
    }
}

// The result is the number of units stored, not the number asked for: two slots of 10 rope give
// 20. The work has to end at the first refusal and not run through the whole requested count.
TEST(Inventory, AHugeSavedCountStopsWhereTheInventoryIsFull) {
    InventoryFixture f(2);
    EXPECT_EQ(f.inventory->PickupItems(InventoryFixture::kRope, 1000000000), 20);
    EXPECT_EQ(f.inventory->CountItem(InventoryFixture::kRope), 20);
}

// Units of an unknown item do not keep the bunch alive, unlike units that merely lack room. The
// bunch is destroyed with the 4 units of item 777 never stored, and only the 2 wood are announced.
TEST(Inventory, ABunchRecordThatCannotBeStoredIsSkippedAndTheRestTaken) {
    InventoryFixture f(3);
    auto* recorder = f.Create("Loot")->AddComponent<LootRecorder>();
    GameObject* go = MakeBunch(f, 0, {ItemBunch(InventoryFixture::kWood, 2, 2), ItemBunch(-3, 1, 1)});
    // Added to the live contents after the bunch has woken, so this entry reaches the pickup
    // directly and not through the records.
    go->GetComponent<UI_ItemsBunch>()->Items.emplace_back(777, 4);   // an id the catalogue lacks
    LogCapture log;
    f.inventory->PickupBunch(go);
    EXPECT_EQ(f.inventory->CountItem(InventoryFixture::kWood), 2);
    EXPECT_TRUE(log.Contains("units of item 777 in a bunch: the item is not in the catalogue"));
    EXPECT_TRUE(go->isBeingDestroyed());
    EXPECT_EQ(recorder->loot, (std::vector<LootParam>{{InventoryFixture::kWood, 2}}));
}

// One slot holds one hook, so the second object has nowhere to go and must stay in the world.
// Destroying it before knowing the result would lose the item.
TEST(Inventory, AWorldItemIsDestroyedOnlyOnceAUnitIsStored) {
    InventoryFixture f(1);
    auto makeCoconut = [&] {
        GameObject* go = f.Create("Coconut");
        auto* item = go->AddComponent<UI_Item>();
        item->itemID = InventoryFixture::kHook;
        item->itemDurability = 40.0f;
        return go;
    };
    GameObject* first = makeCoconut();
    EXPECT_TRUE(f.inventory->PickupItem(first));
    EXPECT_TRUE(first->isBeingDestroyed());
    // Picking up by object carries its durability over, whereas picking up by id alone sets the
    // slot to 100.
    EXPECT_FLOAT_EQ(f.inventory->allDur(0), 40.0f);   // the world object's own durability
    GameObject* second = makeCoconut();
    EXPECT_FALSE(f.inventory->PickupItem(second));
    EXPECT_FALSE(second->isBeingDestroyed());
}

// The bunch offers 3 wood and 2 rope. Slot 2 goes from 62 to 64 and leaves 1 wood behind; slot 1
// goes from 8 to 10 and takes all the rope. The leftover wood keeps the object alive, and the
// announcements carry the stored amounts, so wood is reported as 2 and not 3.
TEST(Inventory, ABunchGivesWhatFitsAndKeepsTheRest) {
    InventoryFixture f(3);
    auto* recorder = f.Create("Loot")->AddComponent<LootRecorder>();
    f.Put(0, InventoryFixture::kStone, 60);
    f.Put(1, InventoryFixture::kRope, 8);    // room for 2 rope
    f.Put(2, InventoryFixture::kWood, 62);   // room for 2 wood
    GameObject* go = MakeBunch(f, 0, {ItemBunch(InventoryFixture::kWood, 3, 3), ItemBunch(InventoryFixture::kRope, 2, 2)});
    f.inventory->PickupBunch(go);
    EXPECT_EQ(f.Count(2), 64);
    EXPECT_EQ(f.Count(1), 10);
    auto* bunch = go->GetComponent<UI_ItemsBunch>();
    EXPECT_EQ(bunch->CountOf(InventoryFixture::kWood), 1);
    EXPECT_EQ(bunch->CountOf(InventoryFixture::kRope), 0);
    EXPECT_FALSE(go->isBeingDestroyed());
    EXPECT_EQ(recorder->loot, (std::vector<LootParam>{{InventoryFixture::kWood, 2}, {InventoryFixture::kRope, 2}}));
}

TEST(Inventory, AnEmptiedBunchIsDestroyedAndTheQuietPickupAnnouncesNothing) {
    InventoryFixture f(3);
    auto* recorder = f.Create("Loot")->AddComponent<LootRecorder>();
    GameObject* go = MakeBunch(f, 5, {ItemBunch(InventoryFixture::kFish, 1, 1)});
    // The two-argument form stores the unit and destroys the emptied bunch like the other one, but
    // sends no loot event.
    f.inventory->PickupBunch(go, true);
    EXPECT_TRUE(go->isBeingDestroyed());
    EXPECT_EQ(f.Id(0), InventoryFixture::kFish);
    EXPECT_TRUE(recorder->loot.empty());
}

// Designer id 99 passes task 2, 98 passes task 12 and 7 passes none. The vector also fixes the
// order, which follows the pickups. Of the three, one bunch raises the note count.
TEST(Inventory, BunchesWithATutorialMeaningPassTheirTask) {
    InventoryFixture f(3);
    std::vector<int> tasks;
    ItemLinks::passTaskCheck = [&](int task) { tasks.push_back(task); };
    f.inventory->PickupBunch(MakeBunch(f, 99, {ItemBunch(InventoryFixture::kWood, 1, 1)}));
    f.inventory->PickupBunch(MakeBunch(f, 98, {ItemBunch(InventoryFixture::kWood, 1, 1)}));
    f.inventory->PickupBunch(MakeBunch(f, 7, {ItemBunch(InventoryFixture::kWood, 1, 1)}));
    EXPECT_EQ(tasks, (std::vector<int>{2, 12}));
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().note, 1);   // 1098 counts a diary note
}

// Starting at 14, four pickups would reach 18, so the cap has to hold at 16. These bunches get
// neither a designer id nor records, which shows that an empty one still counts.
TEST(Inventory, RunTimeBunchesCountDiaryNotesUpToSixteen) {
    InventoryFixture f(3);
    PlayerStats stats;
    stats.note = 14;
    stats.quest = 9;
    FileManager::SavePlayerStats(stats);
    for (int i = 0; i < 4; ++i) f.inventory->PickupBunch(f.Create("Catch")->AddComponent<UI_ItemsBunch>()->gameObject());
    PlayerStats after = FileManager::GetPlayerStatsFromFile();
    EXPECT_EQ(after.note, 16);
    EXPECT_EQ(after.quest, 9);   // the rest of the record is kept
}

// The note rules change the record on disk, not a copy held since the scene began: what other
// parts saved in between (slots bought, coins) survives.
TEST(Inventory, EveryNoteRuleKeepsWhatWasSavedSinceTheSceneBegan) {
    struct Case {
        int designerId;
        bool quiet;
    };
    const Case cases[] = {{98, false}, {98, true}, {0, false}, {95, true}};
    for (const Case& c : cases) {
        InventoryFixture f(3);
        PlayerStats stats = FileManager::GetPlayerStatsFromFile();
        stats.note = 3;
        stats.inventoryItemsCount = 25;
        stats.coins = 70;
        FileManager::SavePlayerStats(stats);
        GameObject* bunch = MakeBunch(f, c.designerId, {ItemBunch(InventoryFixture::kWood, 1, 1)});
        // The one-argument call cannot be replaced by passing c.quiet, because passing false is
        // not the same pickup: a bunch with id 0 is expected to add a note here, while the next
        // test expects none from a run-time bunch picked up with false.
        if (c.quiet)
            f.inventory->PickupBunch(bunch, true);
        else
            f.inventory->PickupBunch(bunch);
        PlayerStats after = FileManager::GetPlayerStatsFromFile();
        EXPECT_EQ(after.note, 4) << c.designerId << " quiet " << c.quiet;
        EXPECT_EQ(after.inventoryItemsCount, 25) << c.designerId;
        EXPECT_EQ(after.coins, 70) << c.designerId;
    }
}

// Two pickups but a total of 1: the run-time bunch, which would add a note through the
// one-argument form, adds nothing through this one.
TEST(Inventory, TheQuietPickupCountsANoteFor1095Only) {
    InventoryFixture f(3);
    f.inventory->PickupBunch(MakeBunch(f, 95, {ItemBunch(InventoryFixture::kWood, 1, 1)}), false);
    f.inventory->PickupBunch(f.Create("Catch")->AddComponent<UI_ItemsBunch>()->gameObject(), false);
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().note, 1);
}

TEST(Inventory, TheToggleKeyOpensAndClosesThePanel) {
    InventoryFixture f(2);
    f.panel->SetActive(false);
    InputFeed::KeyDown(KeyCode::I);
    f.StepFrames(1);
    // The key is released between the two presses so that the second one counts as a new press and
    // not as a key still held.
    InputFeed::KeyUp(KeyCode::I);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_TRUE(UI_Inventory::isOpen);
    InputFeed::KeyDown(KeyCode::I);
    f.StepFrames(1);
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_FALSE(UI_Inventory::isOpen);
}

TEST(Inventory, DeveloperKeysWorkOnlyInDeveloperMode) {
    struct Case {
        KeyCode key;
        int id, units;
    };
    // One key can hand out several items, so O and K appear once for each item checked. The units
    // are the exact totals expected from a single press.
    const Case cases[] = {
        {KeyCode::O, 0, 20}, {KeyCode::O, 9, 20}, {KeyCode::K, 46, 2}, {KeyCode::K, 38, 1},
        {KeyCode::L, 22, 15}, {KeyCode::P, 13, 1},
    };
    for (const Case& c : cases) {
        for (bool developer : {false, true}) {
            // A fresh inventory keeps the counts of earlier presses out of this one, and 60 slots
            // leave room for everything a key hands out.
            InventoryFixture f(60);
            Application::set_developerMode(developer);
            InputFeed::KeyDown(c.key);
            f.StepFrames(1);
            InputFeed::KeyUp(c.key);
            // The mode is a global setting that outlives the fixture, so it is switched off before
            // the next round begins.
            Application::set_developerMode(false);
            EXPECT_EQ(f.inventory->CountItem(c.id), developer ? c.units : 0)
                << static_cast<int>(c.key) << " id " << c.id << " developer " << developer;
        }
    }
}

// A load stored before the player's movement controls exist (a refill at scene start) is slowed
// the first frame the controls are there, on the player object or below it, and dropping it
// afterwards brings the player back to one, never to five times, the speed.
TEST(Inventory, TheWeightRuleCatchesUpWhenTheControlsArriveLate) {
    struct Case {
        const char* label;
        bool belowPlayer;           // the controls sit on a child of the player object
        bool controlsBeforeDrop;    // they arrive while the load is still carried
    };
    const Case cases[] = {
        {"controls arrive while loaded", false, true},
        {"controls below the player arrive while loaded", true, true},
        {"controls arrive after the load is gone", false, false},
    };
    for (const Case& c : cases) {
        InventoryFixture f(4);
        for (int n = 0; n < 4; ++n) f.inventory->PickupItem(InventoryFixture::kHeavy);   // 20: the limit
        f.inventory->UpdateInventoryUI();
        EXPECT_FALSE(f.inventory->activated) << c.label;   // nothing was slowed, so nothing is marked
        FirstPersonController* controls = nullptr;
        float walk = 0.0f;
        // Adds the controls and notes their walking speed before stepping the frame, because that
        // frame is when a carried load slows them. Read afterwards, the reference value could
        // already be the reduced one.
        auto arrive = [&] {
            GameObject* holder = c.belowPlayer ? GameObject::Create("Body", f.player->transform()) : f.player;
            controls = holder->AddComponent<FirstPersonController>();
            walk = controls->m_WalkSpeed;
            f.StepFrames(1);
        };
        if (c.controlsBeforeDrop) {
            arrive();
            EXPECT_TRUE(f.inventory->activated) << c.label;
            EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk * 0.2f) << c.label;
            f.inventory->DecreaseItem(InventoryFixture::kHeavy, 4);
        } else {
            // Here the load goes while there is nothing to speed up again. The later frame must
            // leave the new controls at their own speed, since no slow-down was ever applied to
            // undo.
            f.inventory->DecreaseItem(InventoryFixture::kHeavy, 4);
            arrive();
        }
        EXPECT_FALSE(f.inventory->activated) << c.label;
        EXPECT_FLOAT_EQ(controls->m_WalkSpeed, walk) << c.label;
    }
}

// Whatever changes a linked slot (a pickup, crafting, a drop of one unit, a use), its hotbar
// button shows the slot's count at once.
TEST(Inventory, ALinkedHotbarButtonFollowsEveryChangeOfItsSlot) {
    InventoryFixture f(4);
    // Without this, using the food would not take a unit and the "use" step could not lower the
    // count.
    f.list->Get(InventoryFixture::kFood)->destroyOnUse = true;   // a meal is eaten
    f.inventory->PickupItem(InventoryFixture::kFood);
    f.Slot(0)->ToHotBar(1);
    // Reads the label afresh on each call, so every check sees what the button shows at that
    // moment.
    auto button = [&] {
        Transform* text = f.Button(1)->transform()->Find("Text");
        return text->gameObject()->GetComponent<Text>()->text;
    };
    ASSERT_EQ(button(), "1");
    struct Step {
        const char* label;
        std::function<void()> act;
        std::string shown;
    };
    // The steps share one inventory and must run in this order: 1 + 5 = 6, minus 2 is 4, minus 1
    // is 3, one eaten leaves 2, and taking 2 leaves 0. The drop acts on the selected slot, so that
    // is set first.
    const Step steps[] = {
        {"pickups", [&] { for (int n = 0; n < 5; ++n) f.inventory->PickupItem(InventoryFixture::kFood); }, "6"},
        {"crafting takes", [&] { f.inventory->DecreaseItem(InventoryFixture::kFood, 2); }, "4"},
        {"drop one", [&] { UI_Inventory::selectedSlot = 0; f.inventory->DropItemButton(true); }, "3"},
        {"use", [&] { f.inventory->ContextMenuEquip(0); }, "2"},
        {"taken to nothing", [&] { f.inventory->DecreaseItem(InventoryFixture::kFood, 2); }, "0"},
    };
    for (const Step& s : steps) {
        s.act();
        // No frame is stepped between the action and this check, so the button has to be updated
        // by the change itself. The last step expects "0", the same text an empty slot shows.
        EXPECT_EQ(button(), s.shown) << s.label;
        EXPECT_EQ(button(), f.SlotText(0)) << s.label;
    }
}
