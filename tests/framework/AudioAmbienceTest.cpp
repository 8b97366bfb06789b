/*
 * Checks how an ambience loader picks a day and a night loop for a location, starts the one that
 * fits the hour and crossfades when the game clock passes into night or day. The fixture builds a
 * clock, a loader and two child audio sources; the tests then step simulated frames and read
 * volumes, play states and the number of fades begun. Location and hour can be overridden through
 * static functions of the loader, which must be set before Build, because its first frame makes
 * the choice. Volumes are mostly sampled half a second after a step, where a frame more or less
 * changes nothing.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "framework/audio/AmbienceLoader.h"
#include "platform/weather/WeatherSystem.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// 2.5 * 44100 gives 110250 samples, so a loop lasts 2.5 seconds. All loops sound alike; the tests
// tell them apart by comparing the clip pointers.
AudioClipPtr Loop(const char* name) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(2.5 * 44100), 0.1f), 44100);
}

struct AmbienceTest : ::testing::Test {
    SceneFixture scene;
    WeatherSystem* weather = nullptr;
    AmbienceLoader* loader = nullptr;
    AudioClipPtr desertDay = Loop("DesertDay"), desertNight = Loop("DesertNight");
    AudioClipPtr smallDay = Loop("SmallDay"), smallNight = Loop("SmallNight");
    AudioClipPtr rockyDay = Loop("RockyDay"), rockyNight = Loop("RockyNight");
    AudioClipPtr bigDay = Loop("BigDay"), bigNight = Loop("BigNight");
    AudioClipPtr raftDay = Loop("RaftDay"), raftNight = Loop("RaftNight");

    // The overrides are static and outlive a loader, so they are cleared before and after a test.
    // Otherwise a location or hour set by one test would decide the loops of the next.
    AmbienceTest() { AmbienceLoader::ResetSources(); }
    ~AmbienceTest() override { AmbienceLoader::ResetSources(); }

    // A clock at hour:minute running one game minute per second, and the loader beside it,
    // after its first frame.
    void Build(int hour, int minute = 0, float secondsPerHour = 60.0f) {
        weather = scene.Create("Weather")->AddComponent<WeatherSystem>();
        weather->secondsPerHour = secondsPerHour;
        // The time must be set before the frame at the end of Build, in which the loader picks its
        // starting loop.
        weather->SetTime(hour, minute);
        GameObject* object = scene.Create("Ambience");
        auto source = [&](const char* name, const AudioClipPtr& clip) {
            auto* s = scene.Create(name, object->transform())->AddComponent<AudioSource>();
            // A source must not start by itself, so that a playing source proves the loader
            // started it.
            s->playOnAwake = false;
            s->loop = true;
            s->clip = clip;
            return s;
        };
        // The sources start out with the raft pair, and no raft clips are given to the loader. For
        // a location without loops of its own these clips are expected to stay.
        AudioSource* day = source("Day", raftDay);
        AudioSource* night = source("Night", raftNight);
        loader = object->AddComponent<AmbienceLoader>();
        loader->DesertDay = desertDay, loader->DesertNight = desertNight;
        loader->SmallDay = smallDay, loader->SmallNight = smallNight;
        loader->RockyDay = rockyDay, loader->RockyNight = rockyNight;
        loader->BigDay = bigDay, loader->BigNight = bigNight;
        loader->Day = day;
        loader->Night = night;
        scene.StepFrames(1);
    }
    AudioSource* Day() const { return loader->Day.get(); }
    AudioSource* Night() const { return loader->Night.get(); }
    // Steps single frames until a crossfade has begun (at most `seconds`); false if none did.
    bool StepUntilFadeNumber(int count, double seconds) {
        // The count is tested before each frame, so stepping ends with the frame that begins the
        // fade and the caller can time its steps from there. A limit of 2.0 seconds allows 120
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) && loader->fadesStarted() < count; ++i) scene.StepFrames(1);
        // Equality also fails a run in which more fades than expected have begun.
        return loader->fadesStarted() == count;
    }
};
}  // namespace

TEST_F(AmbienceTest, TheLocationChoosesThePairOfLoops) {
    struct Case { std::optional<int> location; AudioClipPtr day, night; };
    // No location at all counts as desert, like 1, 3 and 7, while the numbers -1, 0 and 8 keep the
    // raft pair.
    const std::vector<Case> cases = {
        {std::nullopt, desertDay, desertNight}, {1, desertDay, desertNight}, {3, desertDay, desertNight},
        {7, desertDay, desertNight},            {2, bigDay, bigNight},       {4, rockyDay, rockyNight},
        {5, smallDay, smallNight},              {6, smallDay, smallNight},   {-1, raftDay, raftNight},
        {0, raftDay, raftNight},                {8, raftDay, raftNight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location ? *c.location : 1000);
        if (c.location) AmbienceLoader::locationSource = [l = *c.location] { return std::optional<int>(l); };
        else AmbienceLoader::ResetSources();
        Build(12);
        EXPECT_EQ(Day()->clip, c.day);
        EXPECT_EQ(Night()->clip, c.night);
        // The next case builds another loader in the same scene, so the finished one is switched
        // off first.
        loader->gameObject()->SetActive(false);
    }
}

TEST_F(AmbienceTest, AnIslandOfLocationFivePlaysTheSmallIslandDayLoop) {
    AmbienceLoader::locationSource = [] { return std::optional<int>(5); };
    Build(12);
    EXPECT_EQ(Day()->clip, smallDay);
    EXPECT_TRUE(Day()->isPlaying());
    EXPECT_FLOAT_EQ(Day()->volume(), 1.0f);
    EXPECT_FALSE(Night()->isPlaying());
}

// Night runs from 19:00 to 5:00: the hours at which the crossfades begin.
TEST_F(AmbienceTest, TheStartingHourOfTheSavedRecordPicksTheLoopByTheSameRuleAsTheFades) {
    struct Case { int hour; bool night; };
    // The cases stand on both sides of the two borders: 4 and 5, 18 and 19.
    const Case cases[] = {{0, true}, {4, true}, {5, false}, {6, false}, {7, false},
                          {12, false}, {18, false}, {19, true}, {20, true}, {23, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        AmbienceLoader::hourSource = [h = c.hour] { return std::optional<int>(h); };
        // The clock agrees with the record and starts at half past. Twenty seconds later it shows
        // about ten minutes to the hour, so no border is crossed.
        Build(c.hour, 30);
        AudioSource* on = c.night ? Night() : Day();
        AudioSource* off = c.night ? Day() : Night();
        EXPECT_EQ(loader->nightChosen(), c.night);
        EXPECT_TRUE(on->isPlaying());
        EXPECT_FLOAT_EQ(on->volume(), 1.0f);
        EXPECT_FALSE(off->isPlaying());
        // Within the same hour the loop stays as it is.
        scene.StepSeconds(20);
        EXPECT_EQ(loader->fadesStarted(), 0);
        EXPECT_TRUE(on->isPlaying());
        loader->gameObject()->SetActive(false);
    }
}

TEST_F(AmbienceTest, WithoutARecordTheWeatherClockGivesTheStartingHour) {
    // The fixture has cleared the hour override, so the 21:00 of the clock decides.
    Build(21);
    EXPECT_TRUE(loader->nightChosen());
    EXPECT_TRUE(Night()->isPlaying());
}

TEST_F(AmbienceTest, AGameLoadedAtSixPlaysTheDayLoopUntilNightfall) {
    AmbienceLoader::hourSource = [] { return std::optional<int>(6); };
    Build(6, 0, 20.0f);   // 20 seconds a game hour
    EXPECT_TRUE(Day()->isPlaying());
    EXPECT_FALSE(Night()->isPlaying());

    scene.StepSeconds(12 * 20.0 + 10.0);   // 18:30
    EXPECT_EQ(weather->hourCounter(), 18);
    EXPECT_EQ(loader->fadesStarted(), 0);
    EXPECT_TRUE(Day()->isPlaying());
    EXPECT_FLOAT_EQ(Day()->volume(), 1.0f);

    // 19:00 is half a game hour away, which is 10 seconds at this speed, so a limit of 20 is
    // enough.
    ASSERT_TRUE(StepUntilFadeNumber(1, 20.0));
    EXPECT_EQ(weather->hourCounter(), 19);
    EXPECT_TRUE(loader->nightChosen());
}

TEST_F(AmbienceTest, NightfallStartsOneCrossfadeOfAHundredOneSecondSteps) {
    Build(18, 59);
    ASSERT_TRUE(StepUntilFadeNumber(1, 2.0));
    EXPECT_TRUE(loader->fading());
    EXPECT_TRUE(Night()->isPlaying());

    struct Step { double after; float night; };
    // The first number is the wait since the previous row, so the samples fall 0.5, 1.5, 10.5,
    // 50.5 and 99.5 seconds into the fade. Each full second moves 0.01 from day to night: at 10.5
    // seconds ten steps have been made, which gives 0.10.
    const Step steps[] = {{0.5, 0.0f}, {1.0, 0.01f}, {9.0, 0.10f}, {40.0, 0.50f}, {49.0, 0.99f}};
    for (const Step& s : steps) {
        scene.StepSeconds(s.after);
        SCOPED_TRACE(s.night);
        EXPECT_NEAR(Night()->volume(), s.night, 1e-4f);
        EXPECT_NEAR(Day()->volume(), 1.0f - s.night, 1e-4f);
        EXPECT_TRUE(Day()->isPlaying());
    }
    // The whole hour 19 passed during the fade without a second one or a restart of the loop.
    EXPECT_EQ(loader->fadesStarted(), 1);
    // The night loop started once: 99.5 seconds in, it has gone 39 times round its 2.5 seconds.
    EXPECT_NEAR(Night()->time(), 2.0f, 0.05f);

    scene.StepSeconds(1.0);   // 100.5 seconds in
    EXPECT_FALSE(loader->fading());
    EXPECT_FLOAT_EQ(Night()->volume(), 1.0f);
    EXPECT_FLOAT_EQ(Day()->volume(), 0.0f);
    // The last step must stop the day loop as well as silence it.
    EXPECT_FALSE(Day()->isPlaying());
    EXPECT_EQ(loader->fadesStarted(), 1);
}

TEST_F(AmbienceTest, ATurnBackDuringACrossfadeStopsItAndFadesBackFromWhereItStood) {
    Build(18, 59);
    ASSERT_TRUE(StepUntilFadeNumber(1, 2.0));
    scene.StepSeconds(30.5);   // night at 0.30
    ASSERT_NEAR(Night()->volume(), 0.30f, 1e-4f);

    weather->SetTime(12, 0);
    // The loader has 0.1 seconds, or six frames, to notice the new time. The volumes below are
    // still those the first fade left, because the second has not made a step yet.
    ASSERT_TRUE(StepUntilFadeNumber(2, 0.1));
    EXPECT_FALSE(loader->nightChosen());
    EXPECT_NEAR(Day()->volume(), 0.70f, 1e-4f);
    EXPECT_NEAR(Night()->volume(), 0.30f, 1e-4f);

    // Thirty steps back take thirty seconds.
    scene.StepSeconds(29.5);
    // 29 steps up from 0.70 give 0.99. The thirtieth, one second later, reaches 1 and stops the
    // night loop.
    EXPECT_NEAR(Day()->volume(), 0.99f, 1e-4f);
    EXPECT_TRUE(Night()->isPlaying());
    scene.StepSeconds(1.0);
    EXPECT_FALSE(loader->fading());
    EXPECT_FLOAT_EQ(Day()->volume(), 1.0f);
    EXPECT_FALSE(Night()->isPlaying());

    // The first fade, had it run on, would now have ended by stopping the day loop.
    scene.StepSeconds(40.0);
    // 30.5 + 29.5 + 1 + 40 is 101 seconds since the first fade began, just past its 100. The clock
    // stands shortly after 13:00, so no new fade is due either.
    EXPECT_TRUE(Day()->isPlaying());
    EXPECT_FLOAT_EQ(Day()->volume(), 1.0f);
    EXPECT_EQ(loader->fadesStarted(), 2);
}

TEST_F(AmbienceTest, TwoWholeDaysBringFourCrossfadesInTurn) {
    // The run goes from noon to noon: 9600 frames of 0.1 seconds are 960 seconds, or 48 game
    // hours. A fade of about 100 seconds takes some five game hours, so the one begun at 5:00 is
    // over well before the closing noon.
    Build(12, 0, 20.0f);
    std::vector<bool> turns;
    int seen = 0;
    // Frames of a tenth of a second keep the two days short to run.
    for (int frame = 0; frame < 2 * 24 * 20 * 10; ++frame) {
        scene.StepFrames(1, 0.1);
        if (loader->fadesStarted() != seen) {
            seen = loader->fadesStarted();
            turns.push_back(loader->nightChosen());
        }
    }
    EXPECT_EQ(turns, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(Day()->isPlaying());
    EXPECT_FALSE(Night()->isPlaying());
}

TEST_F(AmbienceTest, ACopyMadeDuringACrossfadeStartsWithoutOne) {
    Build(18, 59);
    ASSERT_TRUE(StepUntilFadeNumber(1, 2.0));
    scene.StepSeconds(10.5);
    GameObject* copy = Instantiate(loader->gameObject());
    auto* copied = copy->GetComponent<AmbienceLoader>();
    // Read before the copy has had a frame, so neither the running fade nor its count may be
    // carried over by copying.
    EXPECT_FALSE(copied->fading());
    EXPECT_EQ(copied->fadesStarted(), 0);
    EXPECT_NE(copied->Night.get(), Night());   // its own sources, inside the copy

    scene.StepSeconds(10.0);
    // The copy chooses like a new loader: it is past 19:00, so night plays at full volume without
    // a fade. The original is 20.5 seconds into its own, hence 0.20.
    EXPECT_TRUE(copied->nightChosen());
    EXPECT_FLOAT_EQ(copied->Night->volume(), 1.0f);
    EXPECT_NEAR(Night()->volume(), 0.20f, 1e-4f);   // the original fades on undisturbed
}
