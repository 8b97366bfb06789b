/*
 * Checks that callbacks posted to MainThread wait in a queue, then run in posting order on the
 * thread that steps the frames.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

TEST(MainThread, CallbacksFromOtherThreadsRunOnTheGameThreadBeforeTheNextUpdates) {
    testing_support::SceneFixture scene;
    std::vector<int> order;
    std::thread::id gameThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] {
        // i is captured by value, because the loop is over by the time the callback runs.
        for (int i = 0; i < 3; ++i) MainThread::Post([&, i] {
            order.push_back(i);
            ranOn = std::this_thread::get_id();
        });
    });
    // Joining first makes reading order here free of races.
    worker.join();
    EXPECT_TRUE(order.empty());          // nothing runs until the game thread drains the queue
    scene.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, gameThread);

    // A callback posting another waits for the next frame.
    MainThread::Post([&] { MainThread::Post([&] { order.push_back(9); }); });
    scene.StepFrames(1);
    EXPECT_EQ(order.size(), 3u);
    scene.StepFrames(1);
    EXPECT_EQ(order.back(), 9);
}
