// The storage controller in the real ocean scene: what a scene start makes of the save files
// (a new game, a game in progress, a new life, damaged files) and what a save writes back.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "building/BlockGraph.h"
#include "building/BuildingManager.h"
#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "items/ItemCatalogue.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_Item.h"
#include "items/UI_Slot.h"
#include "persistence/FileManager.h"
#include "persistence/PlayerLocation.h"
#include "platform/weather/WeatherSystem.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"
#include "storage/StorageController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

constexpr int kFoundation = 21;
constexpr int kHammer = FixedItemIds::Hammer;
constexpr int kFireplace = FixedItemIds::Fireplace;

void EmptyDataFolder() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FileManager::GetFolderPath(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    FileManager::ForgetKept();
    PlayerLocation::Forget();
}

void WriteFile(std::string_view name, const std::string& text) {
    std::ofstream(FileManager::PathOf(name), std::ios::binary | std::ios::trunc) << text;
}

struct StorageScene : ::testing::Test {
    testing_support::SceneFixture scene;

    void SetUp() override {
        EmptyDataFolder();
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    }
    void TearDown() override { EmptyDataFolder(); }

    // Loads the ocean scene as a run of the game does, with the files as they are on disk, and
    // steps past the hotbar's re-link.
    void StartScene() {
        FileManager::ForgetKept();
        PlayerLocation::Forget();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepSeconds(StorageController::kHotBarDelay + 0.1);
    }

    static StorageController& Storage() { return *StorageController::Instance(); }
    static UI_Inventory& Inventory() { return *FindObjectOfType<UI_Inventory>(); }
    static Unit& Player() { return *FindObjectOfType<Unit>(); }
    static WeatherSystem& Weather() { return *WeatherSystem::Instance(); }
    static BuildingController& Raft() { return *FindObjectOfType<BuildingController>(); }

    // The item ids of the raft's saved children, in child order.
    static std::vector<int> RaftItems() {
        std::vector<int> ids;
        Transform* root = Raft().transform();
        for (int i = 0; i < root->childCount(); ++i)
            if (const UI_Item* item = root->GetChild(i)->gameObject()->GetComponent<UI_Item>()) ids.push_back(item->itemID);
        return ids;
    }

    // Places a copy of item `id` on the raft at `local` and links it, as the construction tool does.
    GameObject* Place(int id, const Vector3& local) {
        GameObject* block = Instantiate(Inventory().GetItem(id)->gameObject(), Raft().transform());
        block->transform()->set_localPosition(local);
        FindObjectOfType<BuildingManager>()->ConstructBlock(block->GetComponent<JunctionManager>());
        return block;
    }

    // The hotbar position the slot holding `id` is linked to, or -1.
    static int HotBarOf(int id) {
        for (int i = 0; i < Inventory().SlotCount(); ++i) {
            const UI_Item* item = Inventory().allSlots(i);
            const UI_HotbarSlot* button = Inventory().SlotAt(i)->hotSlot.get();
            if (item && item->itemID == id && button) return button->slotID;
        }
        return -1;
    }
    static int LinkedHotBarSlots() {
        int linked = 0;
        for (int i = 0; i < Inventory().SlotCount(); ++i) linked += Inventory().SlotAt(i)->hotSlot.get() ? 1 : 0;
        return linked;
    }
};

}  // namespace

TEST_F(StorageScene, ANewGameStartsAtTheFirstQuestAtSevenWithTheHookAndFullValues) {
    StartScene();
    const PlayerStats saved = FileManager::GetPlayerStatsFromFile();
    EXPECT_TRUE(Storage().LastLoad().firstPlay);
    EXPECT_EQ(saved.quest, 1);
    EXPECT_EQ(saved.day, 0);
    EXPECT_EQ(saved.time, (std::array<int, 2>{7, 0}));
    EXPECT_FALSE(saved.isFirstPlay);
    EXPECT_FALSE(saved.isRespawning);
    EXPECT_EQ(saved.hotBar, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Inventory().CountItem(StorageController::kRespawnItem), 1);
    EXPECT_FLOAT_EQ(Player().GetAttribute(AttributeNames::Health), 100.0f);
    EXPECT_EQ(Weather().hourCounter(), 7);
    // All three files exist from the first start on.
    for (std::string_view file : {FileManager::PlayerStatsFile, FileManager::ObjectStorageFile,
                                  FileManager::IslandsObjectStorageFile})
        EXPECT_TRUE(std::filesystem::exists(FileManager::PathOf(file))) << file;
}

// A game saved on an island and continued starts on the raft: there the location is the raft's,
// so the hook works, and the next save says so.
TEST_F(StorageScene, AGameSavedOnAnIslandContinuesOnTheRaftWithTheRaftsLocation) {
    StartScene();
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.location = 3;
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    StartScene();
    EXPECT_EQ(PlayerLocation::Current(), -1);
    Storage().Save();
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().location, -1);
}

TEST_F(StorageScene, PlaySaveQuitAndContinueRestoresThePlayerTheInventoryTheHotbarTheRaftAndTheTime) {
    StartScene();
    Inventory().PickupItems(kFoundation, 5);
    Inventory().PickupItem(kHammer);
    Storage().FromInventoryToHotBar(kHammer, 2);
    Player().attributeController->SetValue(std::string(AttributeNames::Health), 55.5f);
    Weather().SetTime(13, 30);
    Weather().set_daysPlayed(4);
    const Vector3 base = Raft().transform()->GetChild(0)->localPosition();
    Place(kFoundation, base + Vector3{2 * 1.5f, 0, 0});
    Place(kFireplace, base + Vector3{0, 0.3f, 0});
    scene.StepFrames(1);

    InputFeed::KeyDown(KeyCode::P);
    scene.StepFrames(1);
    InputFeed::KeyUp(KeyCode::P);
    // Everything saved comes back into the raft, after the base block that is always there.
    std::vector<int> raftBefore{kFoundation};
    for (const ObjectTransform& o : FileManager::GetObjectsFromFile().blocks) raftBefore.push_back(o.id);

    StartScene();
    EXPECT_FALSE(Storage().LastLoad().firstPlay);
    EXPECT_EQ(RaftItems(), raftBefore);
    EXPECT_EQ(std::count(raftBefore.begin(), raftBefore.end(), kFireplace), 1);
    EXPECT_EQ(Inventory().CountItem(kFoundation), 5);
    EXPECT_EQ(Inventory().CountItem(kHammer), 1);
    EXPECT_EQ(Inventory().CountItem(StorageController::kRespawnItem), 1);
    EXPECT_EQ(HotBarOf(kHammer), 2);
    EXPECT_NEAR(Player().GetAttribute(AttributeNames::Health), 55.5f, 0.5f);
    EXPECT_EQ(Weather().hourCounter(), 13);
    EXPECT_EQ(Weather().daysPlayed(), 4);
    // The rebuilt blocks are linked: the placed foundation at the edge holds on to its neighbour.
    bool linked = false;
    for (JunctionManager* junctions : Raft().gameObject()->GetComponentsInChildren<JunctionManager>()) {
        if (std::abs(junctions->transform()->localPosition().x - (base.x + 3.0f)) > 1e-3f) continue;
        for (const auto& junction : junctions->Junctions())
            linked = linked || (junction.get() && junction->AttachedJunction());
    }
    EXPECT_TRUE(linked);
}

TEST_F(StorageScene, ANewLifeKeepsTheRaftQuestAndDayButHandsOverTheHookAloneAtFullValues) {
    StartScene();
    Inventory().PickupItems(kFoundation, 3);
    Storage().FromInventoryToHotBar(kFoundation, 0);
    Player().attributeController->SetValue(std::string(AttributeNames::Health), 5.0f);
    Weather().set_daysPlayed(6);
    Place(kFoundation, Raft().transform()->GetChild(0)->localPosition() + Vector3{2 * 1.5f, 0, 0});
    ASSERT_TRUE(Storage().Save());
    const std::vector<int> raftBefore = RaftItems();
    // The player died: the in-game menu marks the next start as a new life.
    PlayerStats record = FileManager::GetPlayerStatsFromFile();
    record.isRespawning = true;
    record.quest = 4;
    ASSERT_TRUE(FileManager::SavePlayerStats(record));

    StartScene();
    EXPECT_EQ(RaftItems(), raftBefore);
    EXPECT_EQ(Inventory().CountItem(kFoundation), 0);
    EXPECT_EQ(Inventory().CountItem(StorageController::kRespawnItem), 1);
    EXPECT_EQ(LinkedHotBarSlots(), 0);
    EXPECT_FLOAT_EQ(Player().GetAttribute(AttributeNames::Health), 100.0f);
    const PlayerStats after = FileManager::GetPlayerStatsFromFile();
    EXPECT_EQ(after.quest, 4);
    EXPECT_EQ(after.day, 6);
    EXPECT_FALSE(after.isRespawning);
    EXPECT_EQ(after.inventory, (std::vector<InventoryItem>{{StorageController::kRespawnItem, 1}}));
}

TEST_F(StorageScene, OneSaveWritesThePlayerRecordOnceAndKeepsThePreviousRaftAsTheBackup) {
    StartScene();
    Place(kFoundation, Raft().transform()->GetChild(0)->localPosition() + Vector3{2 * 1.5f, 0, 0});
    ASSERT_TRUE(Storage().Save());
    const ObjectStorage first = FileManager::GetObjectsFromFile();
    ASSERT_FALSE(first.blocks.empty());

    LogCapture log;
    ASSERT_TRUE(Storage().Save());
    EXPECT_EQ(log.Count("stats"), 1u);
    // The backup of the raft is the raft saved before, never an emptied file written on the way.
    FileManager::ForgetKept();
    std::filesystem::rename(FileManager::PathOf(FileManager::ObjectStorageFile),
                            FileManager::PathOf("moved-aside.json"));
    EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::Backup);
    EXPECT_EQ(FileManager::GetObjectsFromFile(), first);
}

TEST_F(StorageScene, SavedEntriesOutsideTheCatalogueAreSkippedAndHugeCountsAreCapped) {
    WriteFile(FileManager::PlayerStatsFile,
              R"({"quest":2,"isFirstPlay":false,"isRespawning":false,"inventory":[{"id":9999,"count":1},)"
              R"({"id":-3,"count":1},{"id":39,"count":1},{"id":21,"count":2000000000}],"hotBar":[-1,-1,-1,-1,-1]})");
    WriteFile(FileManager::ObjectStorageFile,
              R"({"blocks":[{"id":9999,"parentId":0,"parentTransform":{"position":[0,0,0],"rotation":[0,0,0]},)"
              R"("position":[3,0,0],"rotation":[0,0,0]}]})");
    LogCapture log;
    StartScene();
    EXPECT_EQ(Inventory().CountItem(kHammer), 1);
    EXPECT_GT(Inventory().CountItem(kFoundation), 0);
    EXPECT_LE(Inventory().CountItem(kFoundation), Inventory().SlotCount() * Inventory().GetItem(kFoundation)->maxStack);
    EXPECT_GE(Storage().LastLoad().skipped, 3);
    EXPECT_TRUE(log.Contains("item 9999"));
    EXPECT_TRUE(log.Contains("item -3"));
    // Nothing could be rebuilt, so the scene's own raft stays.
    EXPECT_FALSE(RaftItems().empty());
}

TEST_F(StorageScene, AHotbarEntryWhoseItemIsGoneStaysEmpty) {
    WriteFile(FileManager::PlayerStatsFile,
              R"({"isFirstPlay":false,"isRespawning":false,"inventory":[{"id":21,"count":2}],"hotBar":[-1,-1,21,-1,39]})");
    StartScene();
    EXPECT_EQ(HotBarOf(kFoundation), 2);
    EXPECT_EQ(LinkedHotBarSlots(), 1);
}

// The save files damaged before a scene start: nothing crashes, and a damaged player record
// never costs the raft.
TEST_F(StorageScene, DamagedSaveFilesAtSceneStartNeverCrashAndADamagedPlayerRecordKeepsTheRaft) {
    struct Case {
        const char* what;
        std::vector<std::string_view> damaged;   // files (and backups) overwritten with garbage
    };
    const Case cases[] = {
        {"player record", {FileManager::PlayerStatsFile}},
        {"player record and its backup", {FileManager::PlayerStatsFile, "PlayerStats.json.bak"}},
        {"raft file", {FileManager::ObjectStorageFile}},   // its backup holds the raft
        {"island file", {FileManager::IslandsObjectStorageFile}},
        {"all three", {FileManager::PlayerStatsFile, FileManager::ObjectStorageFile,
                       FileManager::IslandsObjectStorageFile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyDataFolder();
        StartScene();
        Place(kFoundation, Raft().transform()->GetChild(0)->localPosition() + Vector3{2 * 1.5f, 0, 0});
        // Saved twice, so that every file has a good backup.
        ASSERT_TRUE(Storage().Save());
        ASSERT_TRUE(Storage().Save());
        const std::vector<int> raftBefore = RaftItems();
        for (std::string_view file : c.damaged) WriteFile(file, "{\"blocks\": [ garbage");

        StartScene();
        ASSERT_NE(StorageController::Instance(), nullptr);
        EXPECT_EQ(RaftItems(), raftBefore);
        scene.StepSeconds(1);
    }
}

TEST_F(StorageScene, AnUnreadablePlayerRecordIsNotAFirstPlayAndSaysSo) {
    StartScene();
    Place(kFoundation, Raft().transform()->GetChild(0)->localPosition() + Vector3{2 * 1.5f, 0, 0});
    ASSERT_TRUE(Storage().Save());
    const ObjectStorage raft = FileManager::GetObjectsFromFile();
    std::filesystem::remove(FileManager::PathOf("PlayerStats.json.bak"));
    WriteFile(FileManager::PlayerStatsFile, "not a record");
    LogCapture log;
    StartScene();
    EXPECT_TRUE(Storage().LastLoad().recordUnreadable);
    EXPECT_FALSE(Storage().LastLoad().firstPlay);
    EXPECT_TRUE(log.Contains("the raft file is kept"));
    EXPECT_EQ(FileManager::GetObjectsFromFile(), raft);
    EXPECT_EQ(Storage().LastLoad().blocks, static_cast<int>(raft.blocks.size()));
}

TEST_F(StorageScene, IgnoredChildrenAreNeverSavedAndAPlotBuildingIsNumberedMinusOne) {
    StartScene();
    GameObject* keptOut = Place(kFoundation, Raft().transform()->GetChild(0)->localPosition() + Vector3{2 * 1.5f, 0, 0});
    keptOut->set_tag(std::string(StorageController::IgnoreSaveTag));
    auto building = [&](const char* name, const char* tag) {
        GameObject* root = GameObject::Create(name);
        if (tag) root->set_tag(tag);
        Instantiate(Inventory().GetItem(kFoundation)->gameObject(), root->transform());
        root->AddComponent<BuildingController>();
    };
    building("IslandPlot", "plot");
    building("Shed", nullptr);

    const ObjectStorage saved = Storage().CollectObjects();
    std::vector<int> numbers;
    for (const ObjectTransform& o : saved.blocks) numbers.push_back(o.parentId);
    const size_t raftBlocks = RaftItems().size() - 1;   // the base block and the ignored one stay out
    ASSERT_EQ(saved.blocks.size(), raftBlocks - 1 + 2);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(numbers[numbers.size() - 2], -1);
    EXPECT_EQ(numbers.back(), 0);
    for (const ObjectTransform& o : saved.blocks) EXPECT_NE(o.position, UnitTransform(keptOut->transform()->localPosition(), {}).position);
}

TEST_F(StorageScene, IslandRecordsAreRebuiltAsOneBuildingPerBuildingNumber) {
    StartScene();
    IslandObjectStorage islands;
    auto record = [](int parentId, float x) {
        return ObjectTransform(kFoundation, {x, 0, 0}, {0, 0, 0}, parentId, UnitTransform({10, 0, 0}, {0, 90, 0}));
    };
    islands.blocks = {record(0, 0), record(0, 1.5f), record(2, 0)};
    ASSERT_TRUE(FileManager::SaveIslandsObjects(islands));
    BuildingManager* manager = FindObjectOfType<BuildingManager>();
    const size_t before = manager->buildings.size();

    EXPECT_EQ(Storage().LoadIslandsObjects(), 3);
    ASSERT_EQ(manager->buildings.size(), before + 2);
    BuildingController* first = manager->buildings[before].get();
    BuildingController* second = manager->buildings[before + 1].get();
    EXPECT_EQ(first->gameObject()->name(), "building");
    EXPECT_EQ(first->transform()->childCount(), 2);
    EXPECT_EQ(second->transform()->childCount(), 1);
    EXPECT_NEAR(first->transform()->localEulerAngles().y, 90, 1e-3f);
}

TEST_F(StorageScene, ANewGameAlsoEmptiesTheIslandBuildingsAndKeepsTheirBackup) {
    IslandObjectStorage islands;
    islands.blocks = {ObjectTransform(kFoundation, {0, 0, 0}, {0, 0, 0}, 0, {})};
    ASSERT_TRUE(FileManager::SaveIslandsObjects(islands));
    ASSERT_TRUE(StorageController::NewGame());
    EXPECT_TRUE(FileManager::GetIslandObjectsFromFile().blocks.empty());
    EXPECT_TRUE(std::filesystem::exists(FileManager::PathOf("IslandsObjectStorage.json.bak")));
    EXPECT_TRUE(FileManager::GetPlayerStatsFromFile().isFirstPlay);
}

namespace {

// Puts a copy of item `id` onto the junction `target` of the raft, its nearest fitting junction on
// the target, as the construction tool snaps it; the copy is not linked.
GameObject* SnapOnto(UI_Inventory& inventory, BuildingController& raft, int id, Junction* target) {
    GameObject* block = Instantiate(inventory.GetItem(id)->gameObject(), raft.transform());
    JunctionManager* junctions = block->GetComponent<JunctionManager>();
    const int own = junctions->GetClosestId(target);
    const Vector3 offset = target->GetPosition(ESpaceType::World) - junctions->junctions[own]->GetPosition(ESpaceType::World);
    block->transform()->set_position(block->transform()->position() + offset);
    return block;
}

// Every junction of the raft's blocks with its partner, and every block's node in the link graph,
// in child order.
struct RaftLinks {
    std::vector<const Junction*> partners;
    std::vector<uint32_t> graph;   // per block: its links, then its ground link count
    bool operator==(const RaftLinks&) const = default;
};

std::vector<JunctionManager*> RaftManagers(BuildingController& raft) {
    std::vector<JunctionManager*> managers;
    for (int i = 0; i < raft.transform()->childCount(); ++i)
        if (JunctionManager* m = raft.transform()->GetChild(i)->gameObject()->GetComponent<JunctionManager>())
            managers.push_back(m);
    return managers;
}

RaftLinks ReadLinks(BuildingController& raft) {
    RaftLinks links;
    for (JunctionManager* m : RaftManagers(raft)) {
        for (const auto& j : m->junctions) links.partners.push_back(j ? j->AttachedJunction() : nullptr);
        block_graph::ForEachLink(m->GraphNode(), [&](uint32_t node) { links.graph.push_back(node); });
        links.graph.push_back(block_graph::Nodes()[m->GraphNode()].groundLinks);
    }
    return links;
}

}  // namespace

TEST_F(StorageScene, TheRaftRebuiltAtSceneStartHasExactlyTheLinksBlockByBlockLinkingGives) {
    StartScene();
    BuildingController& raft = Raft();
    // Walls, a second ladder and a fireplace on the scene's raft, saved.
    std::vector<Junction*> tops;
    for (JunctionManager* m : RaftManagers(raft))
        for (const auto& j : m->junctions)
            if (j && j->Type() == EJunctionType::Up && !j->IsAttached()) tops.push_back(j.get());
    ASSERT_GE(tops.size(), 3u);
    SnapOnto(Inventory(), raft, 26, tops[0]);
    SnapOnto(Inventory(), raft, 26, tops[1]);
    SnapOnto(Inventory(), raft, 32, tops[2]);
    SnapOnto(Inventory(), raft, kFireplace, tops.back());
    ASSERT_TRUE(Storage().SaveObjects());

    ASSERT_GT(Storage().LoadObjects(), 0);
    const RaftLinks bulk = ReadLinks(raft);

    // The same blocks linked one by one, in the order they were loaded.
    const std::vector<JunctionManager*> managers = RaftManagers(raft);
    for (JunctionManager* m : managers) m->DetachThis();
    for (JunctionManager* m : managers)
        for (const auto& j : m->junctions) ASSERT_FALSE(j && j->IsAttached());
    for (JunctionManager* m : managers) m->AttachThis();
    const RaftLinks oneByOne = ReadLinks(raft);

    EXPECT_EQ(bulk.partners, oneByOne.partners);
    EXPECT_EQ(bulk.graph, oneByOne.graph);
    // The raft is really linked: blocks to blocks, and to the ground anchor.
    const auto linked = std::count_if(bulk.partners.begin(), bulk.partners.end(), [](const Junction* j) { return j; });
    EXPECT_GT(linked, static_cast<long>(managers.size()));
    EXPECT_TRUE(std::any_of(bulk.partners.begin(), bulk.partners.end(),
                            [](const Junction* j) { return j && j->IsOwnedByGround(); }));
    for (int id : {26, 32, kFireplace}) {
        bool found = false;
        for (JunctionManager* m : managers)
            if (const UI_Item* item = m->GetComponent<UI_Item>(); item && item->itemID == id)
                for (const auto& j : m->junctions) found = found || (j && j->IsAttached());
        EXPECT_TRUE(found) << "item " << id << " is linked";
    }
}
