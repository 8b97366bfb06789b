// The player's location as game code reads it: taken from the record once, then changed only by
// Set, with every listener told of each change.
#include <gtest/gtest.h>

#include <vector>

#include "persistence/FileManager.h"
#include "persistence/PlayerLocation.h"
#include "tests/persistence/SaveFolder.h"

namespace {

TEST(PlayerLocation, IsReadFromTheRecordOnceAndThenFollowsSetTellingEachListener) {
    save_testing::SaveFolder folder;
    PlayerLocation::Forget();
    PlayerStats stats;
    stats.location = 2;
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));

    EXPECT_EQ(PlayerLocation::Current(), 2);
    EXPECT_FALSE(PlayerLocation::OnRaft());
    stats.location = 6;   // a later save does not move the player: travel calls Set
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    EXPECT_EQ(PlayerLocation::Current(), 2);
    EXPECT_EQ(PlayerLocation::RecordReads(), 1);

    std::vector<int> first, second;
    const int a = PlayerLocation::Subscribe([&](int l) { first.push_back(l); });
    const int b = PlayerLocation::Subscribe([&](int l) { second.push_back(l); });
    EXPECT_NE(a, b);
    PlayerLocation::Set(PlayerLocation::Raft);
    PlayerLocation::Set(PlayerLocation::Raft);   // no change, no notice
    PlayerLocation::Unsubscribe(a);
    PlayerLocation::Set(4);
    EXPECT_EQ(first, (std::vector<int>{-1}));
    EXPECT_EQ(second, (std::vector<int>{-1, 4}));
    EXPECT_EQ(PlayerLocation::Current(), 4);
    EXPECT_EQ(PlayerLocation::RecordReads(), 1);

    PlayerLocation::Forget();
    EXPECT_EQ(PlayerLocation::Current(), 6);
    PlayerLocation::Forget();
}

}  // namespace
