#pragma once
// The ambience of the current place: a day loop and a night loop, chosen by location, crossfaded
// by the hour of the weather system's clock.
//
// Night runs from 19:00 up to 5:00 (hour 19 to hour 4), day from 5:00 up to 19:00. The same rule
// picks the loop at start and watches the clock every frame; when the hour crosses to the other
// side, one crossfade begins. A crossfade runs in steps of one second: the incoming loop at
// volume i, the outgoing at 1 - i, i going up by 0.01 each step, so a whole crossfade takes 100
// seconds, after which the incoming loop is at full volume and the outgoing one is stopped. A
// change back while a crossfade runs stops it and fades back from where it stood.
//
// Two seams tell the loader what other parts of the game know, and are set by those parts:
// - locationSource: the travel manager's `location`, or nullopt when there is no travel manager
//   (the default). Locations 1, 3 and 7 are desert islands, 2 the big island, 4 the rocky one,
//   5 and 6 small ones; any other value (the raft is -1) keeps the clips the sources have.
//   Without a travel manager the desert pair is used.
// - hourSource: the hour saved in the player record (its `time`[0]), or nullopt when there is
//   no record (the default), in which case the weather system's hour is used, and 7 without one.
#include <functional>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "platform/weather/WeatherSystem.h"

class AmbienceLoader : public engine::Component {
public:
    using LocationSource = std::function<std::optional<int>()>;
    using HourSource = std::function<std::optional<int>()>;
    static LocationSource locationSource;
    static HourSource hourSource;
    // Puts both seams back to their defaults (no travel manager, no record).
    static void ResetSources();

    static constexpr int NightFromHour = 19;   // the first hour of the night
    static constexpr int DayFromHour = 5;      // the first hour of the day
    static constexpr float FadeStepSeconds = 1.0f;
    static constexpr int FadeSteps = 100;      // volume steps of 0.01
    // Whether `hour` (0 to 23) belongs to the night.
    static bool IsNightHour(int hour) { return hour >= NightFromHour || hour < DayFromHour; }

    // Designer-set clips, a day and a night loop per kind of place.
    engine::AudioClipPtr DesertNight, DesertDay;
    engine::AudioClipPtr SmallNight, SmallDay;
    engine::AudioClipPtr RockyNight, RockyDay;
    engine::AudioClipPtr BigNight, BigDay;
    // Designer-set sources of the two loops (looping, not playing on awake).
    engine::Ref<engine::AudioSource> Day;
    engine::Ref<engine::AudioSource> Night;
    // The weather system, found before the first frame (and again later while missing).
    engine::Ref<WeatherSystem> weather;

    AmbienceLoader() = default;
    // A copy takes the designer's settings only: a crossfade belongs to the loader running it.
    AmbienceLoader(const AmbienceLoader& other);

    // Picks the clips by location, then plays the loop of the starting hour at volume 1 and
    // keeps the other one silent and stopped.
    void Start() override;
    // Compares the clock's side of the day with the loop last chosen and crossfades on a change.
    void Update() override;
    // A crossfade cut short by deactivation ends at once where it was heading.
    void OnDisable() override;

    // Whether the night loop is the one chosen (playing, or fading in).
    bool nightChosen() const { return nightChosen_; }
    // Whether a crossfade is under way.
    bool fading() const { return fadeRunning_; }
    // How many crossfades have begun since start.
    int fadesStarted() const { return fadesStarted_; }

private:
    void ChooseClips(int location);
    void StartFade(bool toNight);
    engine::Routine Fade(int firstStep);
    void FinishFade();

    bool nightChosen_ = false;
    int fadesStarted_ = 0;
    float nextWeatherLookup_ = 0.0f;
    engine::Coroutine fade_;
    bool fadeRunning_ = false;
    engine::Ref<engine::AudioSource> fadeIn_, fadeOut_;   // the loops of the crossfade under way
};
