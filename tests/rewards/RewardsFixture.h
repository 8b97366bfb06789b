#pragma once
// A stepped scene for the reward, clock and advertising tests: empty preferences, fresh stand-ins
// and a fixed device clock, and helpers that let real web answers and SDK callbacks arrive.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ads/AdNetworkA.h"
#include "platform/ads/AdNetworkB.h"
#include "rewards/InternetConnection.h"
#include "rewards/TimeManager.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

class RewardsFixture : public SceneFixture {
public:
    // 12:34:56 universal time on 1 January 2024.
    static constexpr std::time_t kDeviceNow = 1704112496;

    // Kept: the preferences read from the file stay, as after a restart of the game.
    enum class Preferences { Fresh, Kept };

    explicit RewardsFixture(Preferences preferences = Preferences::Fresh) {
        setenv("TZ", "UTC0", 1);
        tzset();
        if (preferences == Preferences::Fresh) engine::PlayerPrefs::DeleteAll();
        InternetConnection::ResetForTests();
        platform::ads::NetworkA::ResetForTests();
        platform::ads::NetworkB::ResetForTests();
        platform::ads::StandIn::ResetOutcomes();
        TimeManager::deviceClock = [] { return kDeviceNow; };
    }
    ~RewardsFixture() {
        platform::ads::StandIn::WaitIdle();
        TimeManager::deviceClock = nullptr;
        engine::PlayerPrefs::DeleteAll();  // in memory only: what a test saved stays in the file
        InternetConnection::ResetForTests();
        unsetenv("TZ");
        tzset();
    }

    // Steps short frames, giving real web answers time to arrive, until done() holds; at most
    // a few real seconds and far less than the clock's 10-second fallback in game time.
    template <class F>
    bool PumpUntil(F done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            StepFrames(1, 0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Lets every queued SDK callback run and hands its work to the game thread.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            platform::ads::StandIn::WaitIdle();
            StepFrames(1);
        }
    }
};

}  // namespace testing_support
