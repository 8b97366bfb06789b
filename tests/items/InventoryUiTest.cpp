// The inventory as the player meets it: the built panels, pointer drags between slots and onto
// the hotbar, the preview's buttons, the expand button and the action button aimed at a bunch.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <utility>
#include <vector>
#include <filesystem>
#include <unistd.h>

#include "content/audio/GameSounds.h"
#include "content/items/InventoryUi.h"
#include "content/items/ItemContent.h"
#include "content/items/ItemIcons.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/InventoryButtonAudio.h"
#include "engine/io/DataFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "items/BuySlotsButtonHandler.h"
#include "items/ItemCatalogue.h"
#include "items/ScreenMessage.h"
#include "items/UI_ContextButton.h"
#include "items/UI_Hotbar.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsBunch.h"
#include "items/UI_Slot.h"
#include "persistence/FileManager.h"
#include "player/AttributeController.h"
#include "player/Unit.h"
#include "tests/support/SceneFixture.h"
#include "equipment/EquipmentController.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;

namespace {

// Only these four fields are set; whatever else MYAttribute holds keeps its default.
MYAttribute Attr(const char* name, float value, bool isMax, bool checkEnough) {
    MYAttribute a;
    a.attributeName = name;
    a.value = value;
    a.isMax = isMax;
    a.checkEnough = checkEnough;
    return a;
}

// The world each test starts from: a camera, a player with attributes and equipment, and the built
// inventory with its action button. The constructor goes from the outside in: data folder and
// shared state first, then the catalogue, then the objects, so the UI is built over a fresh player
// record and a loaded item list.
struct UiScene : testing_support::SceneFixture {
    engine::LogCapture quiet;   // the catalogue's note about tools and blocks not built yet
    UiScene() {
        // The process id and this counter together name a new folder for each scene. Tests that
        // build a scene per case, and test processes running side by side, therefore never read
        // each other's player record.
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("raft-items-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder of the same name can be left from an earlier run whose process id has come
        // round again; emptying it makes the scene start with no saved record.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetDataFolderOverride(folder);
        // The selected slot, the dragged item and the open flag are static, so they outlive a
        // scene. Without this reset a test would begin with the selection of the one before it.
        UI_Inventory::ResetSharedState();
        std::string problem;
        // EXPECT and not ASSERT, because the fatal assertions of GoogleTest return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(content::LoadItemCatalogue(problem)) << problem;

        GameObject* eye = Create("Main Camera");
        eye->set_tag("MainCamera");
        eye->AddComponent<Camera>();

        player = Create("Player");
        attributes = player->AddComponent<AttributeController>();
        // Coins start at 0, so nothing can be bought until a test sets a higher value.
        attributes->SetAttributes({Attr("Health", 100, true, false), Attr("FoodSatiety", 100, true, false),
                                   Attr("WaterSatiety", 100, true, false), Attr("Coins", 0, false, true)});
        player->AddComponent<EquipmentController>();
        player->AddComponent<Unit>();

        GameObject* canvasObject = Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        // The count is passed here, so these ten slots do not depend on the player record. Tests
        // of the record call the builder without a count.
        root = content::BuildInventoryUi(canvasObject->transform(), player, 10);
        actionButton = content::BuildActionButton(canvasObject->transform());
        inventory = root->GetComponent<UI_Inventory>();
        // One frame runs before the test body, so what the built components do on their first
        // frame is already behind it.
        StepFrames(1);
    }
    // The scene is cleared while the data folder is still the temporary one; only then is the
    // override lifted and the folder deleted. The error_code form of remove_all reports a failure
    // through its argument, so a file that cannot be deleted does not throw out of the destructor.
    ~UiScene() {
        Runtime::Get().Reset();
        SetDataFolderOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Gives the screen point at which the simulated pointer hits an object. The canvases are laid
    // out again first, since a panel just opened or a slot just added may still have its old
    // rectangle. A rectangle at x 20 with width 40 gives x 40.
    Vector2 Centre(GameObject* go) {
        Canvas::ForceUpdateCanvases();
        UiRect r = RectTransform::Of(go)->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The index has to be below the current slot count.
    GameObject* SlotObject(int i) { return inventory->slotGOs[static_cast<size_t>(i)].get(); }
    // Returns the object of a hotbar button. Inside this struct the name hides the engine's Button
    // component.
    GameObject* Button(int i) { return root->GetComponent<UI_Hotbar>()->hotSlotsGO[static_cast<size_t>(i)].get(); }
    EventSystem* Events() { return EventSystem::current(); }
    void Press(KeyCode key) {
        InputFeed::KeyDown(key);
        StepFrames(1);
        InputFeed::KeyUp(key);
        StepFrames(1);
    }
    // An empty slot gives -1, which cannot be confused with item 0, a real item.
    int Id(int slot) const {
        const UI_Item* item = inventory->allSlots(slot);
        return item ? item->itemID : -1;
    }

    std::filesystem::path folder;
    // These pointers are borrowed: nothing here deletes the objects, and they must not be used
    // once the destructor has reset the runtime.
    GameObject* player = nullptr;
    AttributeController* attributes = nullptr;
    GameObject* root = nullptr;
    GameObject* actionButton = nullptr;
    UI_Inventory* inventory = nullptr;
};

}  // namespace

TEST(InventoryUi, TheBuilderGivesTheInventoryItsSlotsHotbarAndHiddenPanel) {
    UiScene scene;
    EXPECT_EQ(scene.root->name(), "Tidewell");
    EXPECT_EQ(GameObject::Find("Tidewell"), scene.root);
    ASSERT_EQ(scene.inventory->SlotCount(), 10);
    // Each slotID equals its index. The other tests count on that when they compare selectedSlot
    // or the menu's slotID with a slot index.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(scene.inventory->SlotAt(i)->slotID, i);
    EXPECT_EQ(scene.root->GetComponent<UI_Hotbar>()->Count(), 5);
    // The list holds one entry for each definition; later tests use an item id directly as an
    // index into ItemDefinitions().
    EXPECT_EQ(scene.inventory->GetItemsList()->Count(), static_cast<int>(content::ItemDefinitions().size()));
    EXPECT_FALSE(scene.inventory->inventory->activeSelf());
    EXPECT_NE(scene.Events(), nullptr);
}

TEST(InventoryUi, TheHotbarMovesIntoTheOpenPanelAndBack) {
    UiScene scene;
    GameObject* bar = scene.root->transform()->Find("Hotbar")->gameObject();
    // Compares the two screen rectangles after a fresh layout. Touching edges count as inside, so
    // a bar that fills the panel's full width still passes.
    auto inside = [&](GameObject* inner, GameObject* outer) {
        Canvas::ForceUpdateCanvases();
        UiRect a = RectTransform::Of(inner)->screenRect(), b = RectTransform::Of(outer)->screenRect();
        return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
    };
    GameObject* panel = scene.inventory->inventory.get();
    // Taken before the panel opens. The comparison at the end is exact, so the bar has to return
    // to the same place and not merely near it.
    const Vector2 closed = scene.Centre(bar);
    scene.Press(KeyCode::I);
    EXPECT_TRUE(inside(bar, panel));
    scene.Press(KeyCode::I);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(scene.Centre(bar), closed);
}

TEST(InventoryUi, TheSlotCountComesFromThePlayerRecord) {
    UiScene scene;
    PlayerStats stats;
    // Any count other than the scene's own ten would do: it shows that the second inventory took
    // its size from the record.
    stats.inventoryItemsCount = 15;
    FileManager::SavePlayerStats(stats);
    GameObject* canvasObject = scene.Create("Canvas 2");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    // The scene's inventory gives up its name first, so a lookup of "Tidewell" from here on cannot
    // find the old one.
    GameObject::Find("Tidewell")->set_name("Old inventory");
    // No slot count is passed, which makes the builder read it from the saved player record.
    GameObject* second = content::BuildInventoryUi(canvasObject->transform(), scene.player);
    EXPECT_EQ(second->GetComponent<UI_Inventory>()->SlotCount(), 15);
}

TEST(InventoryUi, PointerDragsMoveStacksLinkTheHotbarAndDropOutside) {
    UiScene scene;
    scene.Press(KeyCode::I);
    ASSERT_TRUE(scene.inventory->inventory->activeSelf());
    // Ten units of item 0 stack in slot 0, and the three of item 3 go to slot 1. The drags below
    // rely on this layout.
    for (int i = 0; i < 10; ++i) scene.inventory->PickupItem(0);
    for (int i = 0; i < 3; ++i) scene.inventory->PickupItem(3);

    // Slot 5 is empty, so the whole stack moves there and slot 0 is left empty.
    scene.Events()->SimulateDrag(scene.Centre(scene.SlotObject(0)), scene.Centre(scene.SlotObject(5)));
    EXPECT_EQ(scene.Id(0), -1);
    EXPECT_EQ(scene.Id(5), 0);
    EXPECT_EQ(scene.inventory->allSlotsStack(5), 10);
    // A value of -1 means nothing is being dragged. It has to be back before the next drag begins.
    EXPECT_EQ(UI_Inventory::dragItem, -1);

    // Dropping on a hotbar button links the slot to that button.
    scene.Events()->SimulateDrag(scene.Centre(scene.SlotObject(1)), scene.Centre(scene.Button(2)));
    EXPECT_EQ(scene.inventory->SlotAt(1)->hotSlot.get(), scene.Button(2)->GetComponent<UI_HotbarSlot>());
    scene.StepFrames(1);

    // The point lies in the corner of the screen, away from the panel. A drag that ends there
    // drops a single unit and not the stack: 10 becomes 9.
    scene.Events()->SimulateDrag(scene.Centre(scene.SlotObject(5)), {4, 4});
    EXPECT_EQ(scene.inventory->allSlotsStack(5), 9);
}

TEST(InventoryUi, ClickingASlotShowsItAndThePreviewButtonsAct) {
    UiScene scene;
    scene.Press(KeyCode::I);
    for (int i = 0; i < 4; ++i) scene.inventory->PickupItem(1);
    scene.Events()->SimulateClick(scene.Centre(scene.SlotObject(0)));
    EXPECT_EQ(UI_Inventory::selectedSlot, 0);
    EXPECT_EQ(scene.inventory->itemName->text, content::ItemDefinitions()[1].name);
    // activeInHierarchy also asks for active parents. The click that follows goes to the button's
    // place on screen, so the button must really be visible and not merely switched on.
    ASSERT_TRUE(scene.inventory->dropButton->activeInHierarchy());
    // Drop takes one unit of the four, and drop all then takes the remaining three. With the slot
    // empty the preview has nothing to show, so its drop button goes as well.
    scene.Events()->SimulateClick(scene.Centre(scene.inventory->dropButton.get()));
    EXPECT_EQ(scene.inventory->allSlotsStack(0), 3);
    scene.Events()->SimulateClick(scene.Centre(scene.inventory->dropallButton.get()));
    EXPECT_EQ(scene.Id(0), -1);
    EXPECT_FALSE(scene.inventory->dropButton->activeSelf());
}

TEST(InventoryUi, ARightClickOpensTheContextMenuWhoseSplitActsOnThatSlot) {
    UiScene scene;
    scene.Press(KeyCode::I);
    for (int i = 0; i < 6; ++i) scene.inventory->PickupItem(0);
    GameObject* menu = scene.inventory->contextMenu.get();
    // The centre is taken once and used for both halves of the click, so press and release fall on
    // the same slot even though the menu has opened in between.
    const Vector2 at = scene.Centre(scene.SlotObject(0));
    scene.Events()->SimulatePointerDown(at, PointerEventData::InputButton::Right);
    scene.Events()->SimulatePointerUp(at, PointerEventData::InputButton::Right);
    ASSERT_TRUE(menu->activeSelf());
    EXPECT_EQ(menu->GetComponent<UI_ContextButton>()->slotID, 0);
    scene.Events()->SimulateClick(scene.Centre(menu->transform()->Find("Split")->gameObject()));
    // Six units split into three and three, and the second half lands in slot 1, the first empty
    // one.
    EXPECT_EQ(scene.inventory->allSlotsStack(0), 3);
    EXPECT_EQ(scene.inventory->allSlotsStack(1), 3);
    EXPECT_FALSE(menu->activeSelf());

    // An empty slot opens nothing; closing the panel closes an open menu.
    scene.Events()->SimulatePointerDown(scene.Centre(scene.SlotObject(7)), PointerEventData::InputButton::Right);
    scene.Events()->SimulatePointerUp(scene.Centre(scene.SlotObject(7)), PointerEventData::InputButton::Right);
    EXPECT_FALSE(menu->activeSelf());
    // Slot 1 holds the three units split off above, so the menu has an item to open for; it is
    // opened directly, without a click.
    scene.inventory->ShowContextMenu(1, at);
    scene.Press(KeyCode::I);
    EXPECT_FALSE(menu->activeSelf());
}

TEST(InventoryUi, TheExpandButtonSellsSlotsForCoins) {
    UiScene scene;
    scene.Press(KeyCode::I);
    GameObject* expand = scene.inventory->inventory->transform()->Find("Expand")->gameObject();
    Text* price = expand->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(price->text, "EXPAND 50");
    // The capture has to exist before the click, since it is the click that writes the message.
    // With 0 coins against a price of 50 the sale is refused.
    LogCapture log;
    scene.Events()->SimulateClick(scene.Centre(expand));
    EXPECT_TRUE(log.Contains("dont enough money to add slots"));

    scene.attributes->SetValue("Coins", 60);
    scene.Events()->SimulateClick(scene.Centre(expand));
    // The sale is checked some frames after the click, which leaves the new slots time to be
    // created and to take their ids.
    scene.StepFrames(6);
    EXPECT_EQ(scene.inventory->SlotCount(), 15);
    // The numbering goes on through the added slots: the five new ones are 10 to 14.
    EXPECT_EQ(scene.inventory->SlotAt(14)->slotID, 14);
    // 60 coins less the price of 50.
    EXPECT_FLOAT_EQ(scene.attributes->GetAttribute("Coins")->Value(), 10.0f);
    EXPECT_EQ(price->text, "EXPAND 100");
    // Slots and coins are saved together: quitting now keeps both, never the slots alone.
    PlayerStats saved = FileManager::GetPlayerStatsFromFile();
    EXPECT_EQ(saved.inventoryItemsCount, 15);
    EXPECT_EQ(saved.coins, 10);
}

namespace {
// An expand button of its own, woken with the given slot count in the player record.
BuySlotsButtonHandler* MakeExpand(UiScene& scene, int savedSlots, float coins) {
    // The record is read, changed and written back, so only the slot count differs and the other
    // saved values stay.
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.inventoryItemsCount = savedSlots;
    FileManager::SavePlayerStats(stats);
    scene.attributes->SetValue("Coins", coins);
    GameObject* go = scene.Create("Expand test");
    // The object is inactive while its components and references are put in place. The handler
    // then wakes with its label, player and slot holder already set, and reads the count saved
    // above.
    go->SetActive(false);
    go->AddComponent<Image>();
    go->AddComponent<engine::Button>();
    auto* buy = go->AddComponent<BuySlotsButtonHandler>();
    buy->FPSController = scene.player->GetComponent<Unit>();
    buy->priceText = scene.Create("Label", go->transform())->AddComponent<Text>();
    buy->inventorySlot = Prefabs::Get(content::kInventorySlotTemplate);
    // The holder is that of the scene's own inventory, so slots bought here go in beside the ones
    // already built.
    buy->slotsHolder = scene.inventory->slotGOHolder;
    // This wakes the handler, so everything it needs at that moment must be set above this line.
    go->SetActive(true);
    return buy;
}
}  // namespace

TEST(InventoryUi, TheExpandPriceFollowsTheSavedSlotCountAndTheButtonHidesWithoutOne) {
    struct Case {
        int slots;
        const char* price;   // nullptr: hidden
    };
    // The price starts at 50 for ten slots and doubles with every five more. 35 slots are five
    // steps on, 50 * 32 = 1600; 60 slots are ten steps on, 50 * 1024 = 51200. 65 lies past the
    // last price and 12 lies between two steps, so neither has a price and the button hides.
    const Case cases[] = {{10, "EXPAND 50"}, {35, "EXPAND 1600"}, {60, "EXPAND 51200"}, {65, nullptr}, {12, nullptr}};
    for (const Case& c : cases) {
        UiScene scene;
        BuySlotsButtonHandler* buy = MakeExpand(scene, c.slots, 0);
        EXPECT_EQ(buy->gameObject()->activeSelf(), c.price != nullptr) << c.slots;
        EXPECT_EQ(buy->Offered(), c.price != nullptr) << c.slots;
        // A hidden button offers no price, so its label is not checked.
        if (c.price) {
            EXPECT_EQ(buy->priceText->text, c.price) << c.slots;
        }
    }
}

TEST(InventoryUi, BuyingTheLastPricedSlotsHidesTheButtonAndTheStageLimitStopsSales) {
    UiScene scene;
    // 60000 coins cover the last price of 51200 and leave 8800. The sale takes the count from 60
    // to 65, for which there is no price, so the button hides itself.
    BuySlotsButtonHandler* last = MakeExpand(scene, 60, 60000);
    last->AddSlots();
    EXPECT_FALSE(last->gameObject()->activeSelf());
    PlayerStats saved = FileManager::GetPlayerStatsFromFile();
    EXPECT_EQ(saved.inventoryItemsCount, 65);
    EXPECT_EQ(saved.coins, 60000 - 51200);
    last->AddSlots();   // nothing more is sold
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().inventoryItemsCount, 65);

    // The helper writes ten slots and 1000 coins over the result of the first sale, so this part
    // starts afresh in the same scene.
    BuySlotsButtonHandler* limited = MakeExpand(scene, 10, 1000);
    // One sale is allowed. Reaching this limit leaves the button visible but not interactable,
    // unlike running out of prices, which hides it.
    limited->upgradeStageCount = 1;
    limited->AddSlots();
    EXPECT_TRUE(limited->gameObject()->activeSelf());
    EXPECT_FALSE(limited->GetComponent<engine::Button>()->interactable);
    // The remaining 950 coins would pay the next price of 100, so only the limit can stop this
    // sale. Count and coins stay at 15 and 950.
    limited->AddSlots();
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().inventoryItemsCount, 15);
    EXPECT_FLOAT_EQ(scene.attributes->GetAttribute("Coins")->Value(), 950.0f);
}

TEST(InventoryUi, TheActionButtonTakesABunchInView) {
    UiScene scene;
    GameObject* bunchObject = scene.Create("Floating bundle");
    // The bunch stays inactive until its items are set, so it never wakes empty.
    bunchObject->SetActive(false);
    // Three units along z from the origin, in view of the main camera, which stays where it was
    // created.
    bunchObject->transform()->set_position({0, 0, 3});
    bunchObject->AddComponent<BoxCollider>();
    // The two numbers after the id are equal in both entries, so the amounts are fixed: two units
    // of item 0 and one of item 1, as counted below.
    bunchObject->AddComponent<UI_ItemsBunch>()->bunches = {ItemBunch(0, 2, 2), ItemBunch(1, 1, 1)};
    bunchObject->SetActive(true);
    scene.StepFrames(2);

    auto* handle = scene.actionButton->GetComponent<MultiButtonHandle>();
    ASSERT_NE(handle->Top(), nullptr);
    EXPECT_EQ(handle->Top()->image, "inv/take");
    EXPECT_EQ(handle->Top()->priority, EPriority::Ultimate);
    // The reference turns false once the object is destroyed. The plain pointer could not be
    // tested after that.
    Ref<GameObject> bunch = bunchObject;
    // The Z key triggers the action button's top entry, here the one for taking the bunch.
    scene.Press(KeyCode::Z);
    EXPECT_EQ(scene.inventory->CountItem(0), 2);
    EXPECT_EQ(scene.inventory->CountItem(1), 1);
    // The bunch is destroyed and its entry leaves the button during these frames, not within the
    // key press itself.
    scene.StepFrames(2);
    EXPECT_FALSE(bunch);
    EXPECT_EQ(handle->Top(), nullptr);
}

TEST(InventoryUi, ACupOfWaterOrAFishIsUsedUpWhenConsumed) {
    struct Case {
        int id;
        const char* attribute;
    };
    for (const Case& c : {Case{FixedItemIds::Water, "WaterSatiety"}, Case{FixedItemIds::FishCatch, "FoodSatiety"}}) {
        UiScene scene;
        // The value is lowered from its maximum of 100, since a full attribute could show no rise.
        scene.attributes->SetValue(c.attribute, 10);
        ASSERT_TRUE(scene.inventory->PickupItem(c.id));
        // ConsumeEquipButton acts on the selected slot. The first unit picked up lies in slot 0,
        // so that slot is selected by hand, with no click.
        UI_Inventory::selectedSlot = 0;
        scene.inventory->ConsumeEquipButton();
        EXPECT_GT(scene.attributes->GetAttribute(c.attribute)->Value(), 10.0f) << c.id;
        EXPECT_EQ(scene.inventory->CountItem(c.id), 0) << c.id;
        const float after = scene.attributes->GetAttribute(c.attribute)->Value();
        // No frame runs between reading the value and this second use, so the value can change
        // only if the empty slot still gave its effect.
        scene.inventory->ConsumeEquipButton();   // nothing left to consume
        EXPECT_FLOAT_EQ(scene.attributes->GetAttribute(c.attribute)->Value(), after) << c.id;
    }
}

TEST(InventoryUi, AFairDaysHaulWalksAtFullSpeed) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, int>> haul;   // item id, units
    };
    const Case cases[] = {
        {"planks, plastic and a little scrap", {{0, 64}, {1, 64}, {4, 2}}},
        {"a full ten slots from the sea",
         {{0, 64}, {1, 64}, {2, 64}, {3, 64}, {4, 32}, {FixedItemIds::FishCatch, 16}, {FixedItemIds::Water, 8},
          {FixedItemIds::RespawnItem, 1}, {39, 1}, {21, 16}}},
    };
    for (const Case& c : cases) {
        UiScene scene;
        // PickupItems returns how many units were stored. Getting the full number back shows that
        // the haul fits, so the weight below is that of the whole haul.
        for (const auto& [id, units] : c.haul) EXPECT_EQ(scene.inventory->PickupItems(id, units), units) << c.label;
        // The comparison is strict: a weight equal to totalWeight already counts as heavy, as the
        // stone case below has it.
        EXPECT_LT(scene.inventory->CountWeight(), scene.inventory->totalWeight) << c.label;
    }
    // A hold of stone is heavy, as it should be.
    UiScene scene;
    // 320 units of item 5, 32 for each of the ten slots.
    scene.inventory->PickupItems(5, 10 * 32);
    EXPECT_GE(scene.inventory->CountWeight(), scene.inventory->totalWeight);
}

TEST(InventoryUi, ARecordedSlotCountOutOfRangeBuildsTheDefaultInventory) {
    struct Case {
        // The count written to the record, and the number of slots the builder should make of it.
        int recorded, built;
    };
    // Too small, zero, negative and far too large counts all fall back to ten, while 10 and 120
    // are taken as they are. A count is replaced by the default and not moved to the nearest
    // limit: 500 gives 10.
    for (const Case& c : {Case{3, 10}, Case{0, 10}, Case{-4, 10}, Case{500, 10}, Case{10, 10}, Case{120, 120}}) {
        UiScene scene;
        PlayerStats stats;
        stats.inventoryItemsCount = c.recorded;
        FileManager::SavePlayerStats(stats);
        GameObject* canvasObject = scene.Create("Canvas 2");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        GameObject::Find("Tidewell")->set_name("Old inventory");
        GameObject* second = content::BuildInventoryUi(canvasObject->transform(), scene.player);
        EXPECT_EQ(second->GetComponent<UI_Inventory>()->SlotCount(), c.built) << c.recorded;
    }
    // The expand button reads such a record as the default inventory too, and buys from there.
    UiScene scene;
    // The record says 3, but the handler counts from ten: the price is the first one, 50, and the
    // sale saves 15 slots and not 8.
    BuySlotsButtonHandler* buy = MakeExpand(scene, 3, 100);
    EXPECT_EQ(buy->priceText->text, "EXPAND 50");
    buy->AddSlots();
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().inventoryItemsCount, 15);
}

TEST(InventoryUi, EscapeClosesTheOpenInventory) {
    UiScene scene;
    GameObject* panel = scene.inventory->inventory.get();
    scene.Press(KeyCode::Escape);   // closed: Escape is not the inventory's
    EXPECT_FALSE(panel->activeSelf());
    scene.Press(KeyCode::I);
    ASSERT_TRUE(panel->activeSelf());
    scene.Press(KeyCode::Escape);
    EXPECT_FALSE(panel->activeSelf());
    // The static flag has to follow the panel, or other code would take the inventory for open
    // after it has closed.
    EXPECT_FALSE(UI_Inventory::isOpen);
}

TEST(InventoryUi, TheContextMenuSelectsItsSlotAndOffersSplitOnlyWhenItCanAct) {
    UiScene scene;
    scene.Press(KeyCode::I);
    for (int i = 0; i < 6; ++i) scene.inventory->PickupItem(0);
    scene.inventory->PickupItem(3);
    GameObject* menu = scene.inventory->contextMenu.get();
    GameObject* split = menu->transform()->Find("Split")->gameObject();
    // Finds the slot's place anew for each click, then presses and releases there, as a player's
    // right click would.
    auto rightClick = [&](int slot) {
        const Vector2 at = scene.Centre(scene.SlotObject(slot));
        scene.Events()->SimulatePointerDown(at, PointerEventData::InputButton::Right);
        scene.Events()->SimulatePointerUp(at, PointerEventData::InputButton::Right);
    };
    // Slot 0 is selected first, so the right click on slot 1 has a selection to move.
    scene.Events()->SimulateClick(scene.Centre(scene.SlotObject(0)));
    ASSERT_EQ(UI_Inventory::selectedSlot, 0);

    rightClick(1);   // a single rope: the menu and the preview both show it, and there is nothing to split
    ASSERT_TRUE(menu->activeSelf());
    EXPECT_EQ(UI_Inventory::selectedSlot, 1);
    EXPECT_EQ(scene.inventory->itemName->text, content::ItemDefinitions()[3].name);
    EXPECT_FALSE(split->activeSelf());

    rightClick(0);   // six planks with free slots: split is offered
    EXPECT_EQ(UI_Inventory::selectedSlot, 0);
    EXPECT_TRUE(split->activeSelf());

    // Eight different items join the two stacks already there and fill all ten slots.
    for (int id = 4; id < 12; ++id) scene.inventory->PickupItem(id);   // no free slot left
    ASSERT_TRUE(scene.inventory->IsInventoryFull());
    rightClick(0);
    // The stack of six could still be halved, but the second half would have nowhere to go, so
    // split is not offered.
    EXPECT_FALSE(split->activeSelf());
}

TEST(InventoryUi, WhatDoesNotFitAndAnUnpaidExpansionAreToldOnScreen) {
    UiScene scene;
    // Ten different items take one slot each, which fills the inventory. All of them fit, so no
    // message has appeared yet.
    for (int id = 0; id < 10; ++id) scene.inventory->PickupItem(id);
    ASSERT_TRUE(scene.inventory->IsInventoryFull());
    EXPECT_EQ(ScreenMessage::Shown(), "");
    // A refused unit is reported twice: to the caller as false and to the player by name.
    EXPECT_FALSE(scene.inventory->PickupItem(FixedItemIds::Water));
    EXPECT_EQ(ScreenMessage::Shown(), "No room for " + content::ItemDefinitions()[FixedItemIds::Water].name);
    // A tenth of a second past the display time, so the check does not fall on the very moment the
    // message ends.
    scene.StepSeconds(ScreenMessage::kDefaultSeconds + 0.1f);
    EXPECT_EQ(ScreenMessage::Shown(), "");   // gone after a few seconds

    scene.Press(KeyCode::I);
    GameObject* expand = scene.inventory->inventory->transform()->Find("Expand")->gameObject();
    // The player has 0 coins and the first price is 50, and the message has to name that price.
    scene.Events()->SimulateClick(scene.Centre(expand));
    EXPECT_NE(ScreenMessage::Shown().find("Not enough coins"), std::string::npos) << ScreenMessage::Shown();
    EXPECT_NE(ScreenMessage::Shown().find("50"), std::string::npos) << ScreenMessage::Shown();
}

TEST(InventoryUi, HoveringAFilledSlotShowsTheItemsName) {
    UiScene scene;
    scene.Press(KeyCode::I);
    scene.inventory->PickupItem(FixedItemIds::FishingRod);
    Text* label = scene.inventory->hoverName.get();
    GameObject* box = scene.inventory->hoverBox.get();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeInHierarchy());
    scene.Events()->SimulatePointerMove(scene.Centre(scene.SlotObject(0)));
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_EQ(label->text, "Fishing Rod");
    scene.Events()->SimulatePointerMove(scene.Centre(scene.SlotObject(1)));   // an empty slot names nothing
    EXPECT_FALSE(box->activeInHierarchy());
    // The name is shown again first, so that closing the panel has something to take away.
    scene.Events()->SimulatePointerMove(scene.Centre(scene.SlotObject(0)));
    scene.Press(KeyCode::I);   // closing the panel takes the name away
    // activeSelf and not activeInHierarchy: a closed parent alone could make the latter false. The
    // box itself must be off, or the old name could be back when the panel opens again.
    EXPECT_FALSE(box->activeSelf());
}

// Every item has an icon of its own: no two icons are alike, and each is a picture drawn for
// that item rather than a stand-in.
TEST(InventoryUi, EveryItemHasAnIconOfItsOwn) {
    UiScene scene;
    const auto& defs = content::ItemDefinitions();
    std::vector<std::vector<uint8_t>> icons;
    for (const ItemDefinition& d : defs) {
        EXPECT_TRUE(content::HasOwnPicture(d.itemPreview)) << d.name;
        icons.push_back(content::PaintItemIcon(d));
    }
    // Two icons differ when a fair share of their pixels differ clearly.
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int pixels = 0;
        // Steps over the pixels four bytes at a time, and the bound keeps a whole pixel within the
        // buffer. Only the size of a is checked, so both icons must be equally large.
        for (size_t i = 0; i + 3 < a.size(); i += 4) {
            int d = 0;
            // Adds up the distance over the four bytes of a pixel. Differences of 30, 20, 15 and 0
            // make 65 and count; 20, 20, 20 and 0 make 60 and do not.
            for (size_t k = 0; k < 4; ++k) d += std::abs(int(a[i + k]) - int(b[i + k]));
            pixels += d > 60 ? 1 : 0;
        }
        return pixels;
    };
    // The inner loop starts after i, so each pair is compared once and no icon with itself.
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(differing(icons[i], icons[j]), 150) << defs[i].name << " and " << defs[j].name;
}

// The inventory's sounds: the root's own source plays a unit stored and a unit refused; the
// button sounds (a child of the root with its own source) play a drop and, by item, eating,
// drinking or taking a tool in hand.
TEST(InventoryUi, TheInventoryCarriesItsSounds) {
    // The sounds are registered before the scene is built, so the clips exist when the builder
    // hands them to the inventory.
    content::RegisterSounds();
    UiScene scene;
    EXPECT_EQ(scene.inventory->pickupItemSound, AudioClips::Get(content::kPickupSound));
    EXPECT_EQ(scene.inventory->fullSound, AudioClips::Get(content::kInventoryFullSound));
    Transform* holder = scene.root->transform()->Find(content::kButtonAudioObject);
    ASSERT_NE(holder, nullptr);
    auto* buttons = holder->gameObject()->GetComponent<InventoryButtonAudio>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->inventory.get(), scene.inventory);
    EXPECT_EQ(buttons->drop, AudioClips::Get("drop"));
    ASSERT_NE(buttons->source.get(), nullptr);
    // With two sources, setting a clip for a button sound does not replace the clip of a pickup.
    EXPECT_NE(buttons->source.get(), scene.root->GetComponent<AudioSource>());
    struct Case {
        int id;
        const char* clip;   // nullptr: no sound of its own
    };
    const Case cases[] = {{FixedItemIds::Water, "drink"},      {FixedItemIds::CookedFood, "eat"}, {FixedItemIds::FishCatch, "eat"},
                          {FixedItemIds::RespawnItem, "equip"}, {FixedItemIds::FishingRod, "equip"}, {0, nullptr},
                          {FixedItemIds::Fireplace, nullptr}};
    for (const Case& c : cases) {
        const ItemSound* sound = buttons->Find(c.id);
        // Items with no use sound must not be found at all. The continue keeps the null result
        // away from the clip check below.
        if (!c.clip) {
            EXPECT_EQ(sound, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(sound, nullptr) << c.id;
        EXPECT_EQ(sound->clip, AudioClips::Get(c.clip)) << c.id;
    }
    // A drink played through the event the use posts.
    scene.attributes->SetValue("WaterSatiety", 10);
    // The inventory is empty, so the water lands in slot 0, the slot consumed next.
    scene.inventory->PickupItem(FixedItemIds::Water);
    scene.inventory->Consume(0);
    EXPECT_EQ(buttons->source->clip, AudioClips::Get("drink"));
}
