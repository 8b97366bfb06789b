/*
 * Start sets the clips and starts one loop at full volume; from then on Update compares the clock
 * with nightChosen_ and hands a change of side to StartFade. The fade itself is a coroutine that
 * moves both volumes step by step. FinishFade sets the end state, both for a fade that ran through
 * and for one cut off by OnDisable, which is why the two fading sources are kept in members.
 */
#include "framework/audio/AmbienceLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

using namespace engine;

AmbienceLoader::LocationSource AmbienceLoader::locationSource;
AmbienceLoader::HourSource AmbienceLoader::hourSource;

void AmbienceLoader::ResetSources() {
    locationSource = nullptr;
    hourSource = nullptr;
}

namespace {
// Calling an empty std::function throws, so an unset source is answered as "not known" here.
std::optional<int> Ask(const std::function<std::optional<int>()>& source) {
    if (!source) return std::nullopt;
    return source();
}

void PlayAtFullVolume(AudioSource* on, AudioSource* off) {
    if (off) {
        off->Stop();
        off->set_volume(0.0f);
    }
    if (on) {
        on->set_volume(1.0f);
        if (on->isActiveAndEnabled()) on->Play();
    }
}
}  // namespace

AmbienceLoader::AmbienceLoader(const AmbienceLoader& other)
    : Component(other),
      DesertNight(other.DesertNight), DesertDay(other.DesertDay),
      SmallNight(other.SmallNight), SmallDay(other.SmallDay),
      RockyNight(other.RockyNight), RockyDay(other.RockyDay),
      BigNight(other.BigNight), BigDay(other.BigDay),
      Day(other.Day), Night(other.Night), weather(other.weather) {}

void AmbienceLoader::Start() {
    weather = WeatherSystem::Instance();

    std::optional<int> location = Ask(locationSource);
    // No answer and an unknown place differ: nullopt selects the desert pair, while a value such
    // as -1 goes to ChooseClips and leaves the clips alone.
    if (!location) {
        if (Day) Day->clip = DesertDay;
        if (Night) Night->clip = DesertNight;
    } else {
        ChooseClips(*location);
    }

    std::optional<int> hour = Ask(hourSource);
    if (!hour && weather) hour = weather->hourCounter();
    // The saved hour goes before the clock. If the two lie on different sides, say 20 saved and 12
    // on the clock, night starts at full volume and Update then fades to day.
    nightChosen_ = IsNightHour(hour.value_or(7));
    if (nightChosen_) PlayAtFullVolume(Night.get(), Day.get());
    else PlayAtFullVolume(Day.get(), Night.get());
}

void AmbienceLoader::ChooseClips(int location) {
    AudioClipPtr day, night;
    switch (location) {
    case 1: case 3: case 7: day = DesertDay; night = DesertNight; break;
    case 2: day = BigDay; night = BigNight; break;
    case 4: day = RockyDay; night = RockyNight; break;
    case 5: case 6: day = SmallDay; night = SmallNight; break;
    default: return;   // the raft and unknown places keep what the sources have
    }
    if (Day) Day->clip = day;
    if (Night) Night->clip = night;
}

void AmbienceLoader::Update() {
    if (!weather) {
        // Looking through the scene is not free: once a second is enough for a missing clock.
        if (Time::time() < nextWeatherLookup_) return;
        nextWeatherLookup_ = Time::time() + 1.0f;
        weather = WeatherSystem::Instance();
        if (!weather) return;
    }
    bool night = IsNightHour(weather->hourCounter());
    if (night != nightChosen_) StartFade(night);
}

void AmbienceLoader::OnDisable() {
    if (fadeRunning_) FinishFade();
}

void AmbienceLoader::StartFade(bool toNight) {
    // Recorded at the start of the fade, not at its end, so Update sees no difference in the next
    // frame and does not start it again.
    nightChosen_ = toNight;
    if (fadeRunning_) StopCoroutine(fade_);
    fadeRunning_ = false;
    fadeIn_ = toNight ? Night : Day;
    fadeOut_ = toNight ? Day : Night;
    // A loop that still sounds (a crossfade turned back halfway) carries on from its volume
    // instead of jumping to silence and starting over.
    int firstStep = 0;
    // Example: a fade turned back with the incoming loop at 0.3 finds the other at 0.7, so it
    // starts at step 70 and needs 30 more steps. Rounding keeps a product just below 70 from
    // becoming 69.
    if (AudioSource* in = fadeIn_.get(); in && in->isPlaying())
        firstStep = std::clamp(static_cast<int>(std::lround(in->volume() * FadeSteps)), 0, FadeSteps);
    ++fadesStarted_;
    // Set before the coroutine starts: with firstStep at 100 the fade has no wait in it, and
    // FinishFade may clear the flag right away.
    fadeRunning_ = true;
    fade_ = StartCoroutine(Fade(firstStep));
}

Routine AmbienceLoader::Fade(int firstStep) {
    if (AudioSource* in = fadeIn_.get(); in && !in->isPlaying() && in->isActiveAndEnabled()) {
        in->set_volume(0.0f);
        in->Play();
    }
    for (int step = firstStep; step < FadeSteps; ++step) {
        float i = static_cast<float>(step) / FadeSteps;
        // Both sources are looked up anew in each step, since either may be destroyed during the
        // wait.
        if (AudioSource* in = fadeIn_.get()) in->set_volume(i);
        if (AudioSource* out = fadeOut_.get()) out->set_volume(1.0f - i);
        co_await Wait(FadeStepSeconds);
    }
    // The last step, 99, leaves the volumes at 0.99 and 0.01; this brings them to exactly 1 and 0.
    FinishFade();
}

void AmbienceLoader::FinishFade() {
    fadeRunning_ = false;
    if (AudioSource* in = fadeIn_.get()) in->set_volume(1.0f);
    if (AudioSource* out = fadeOut_.get()) {
        out->set_volume(0.0f);
        out->Stop();
    }
}
