/*
 * Checks the two coin counters against their different sources: the in-game one follows the
 * player's Coins attribute, the menu one copies the saved record at start and when asked. Each
 * case saves a record, wires a display to its Text by hand and steps a frame before reading the
 * text.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "persistence/FileManager.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "rewards/CoinDisplays.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
MYAttribute Coins(float value) {
    MYAttribute a;
    a.attributeName = std::string(AttributeNames::Coins);
    a.value = value;
    return a;
}
}  // namespace

TEST(CoinDisplays, TheInGameCounterFollowsTheCoinsAttributeNotTheRecordEveryFrame) {
    SceneFixture scene;
    // The record is read first and only its coins are changed, so the other saved fields keep
    // their values.
    PlayerStats record = FileManager::GetPlayerStatsFromFile();
    record.coins = 5;
    ASSERT_TRUE(FileManager::SavePlayerStats(record));

    auto* attributes = scene.Create("Player")->AddComponent<AttributeController>();
    // Attribute and record both hold 5 at first, so the first check alone cannot tell which one is
    // shown; the later 42 decides it.
    attributes->SetAttributes({Coins(5)});
    auto* display = scene.Create("Coins")->AddComponent<InGameCoins>();
    display->coins = display->gameObject()->AddComponent<Text>();
    display->attributes = attributes;
    scene.StepFrames(1);
    EXPECT_EQ(display->coins->text, "5");

    // Coins earned in play reach the counter before any save writes them to the record.
    ASSERT_TRUE(attributes->SetValue(AttributeNames::Coins, 42));
    scene.StepFrames(1);
    EXPECT_EQ(display->coins->text, "42");
    // The record still holds 5, so the 42 came from the attribute.
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().coins, 5);
}

TEST(CoinDisplays, TheMenuCounterShowsTheRecordAtStartAndOnRequest) {
    SceneFixture scene;
    PlayerStats record = FileManager::GetPlayerStatsFromFile();
    record.coins = 7;
    ASSERT_TRUE(FileManager::SavePlayerStats(record));
    auto* display = scene.Create("Coins")->AddComponent<CoinsUpdate>();
    display->coins = display->gameObject()->AddComponent<Text>();
    scene.StepFrames(1);
    EXPECT_EQ(display->coins->text, "7");
    record.coins = 9;
    ASSERT_TRUE(FileManager::SavePlayerStats(record));
    // A frame after the new save still shows 7: this counter does not watch the record, and only
    // the call to Coins() below brings in the 9.
    scene.StepFrames(1);
    EXPECT_EQ(display->coins->text, "7");
    display->Coins();
    EXPECT_EQ(display->coins->text, "9");
}
