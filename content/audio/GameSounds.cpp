#include "content/audio/GameSounds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"

using namespace engine;
using namespace engine::Synth;

namespace content {

namespace {
void Add(std::string_view name, Samples s) { AudioClips::Register(ToClip(std::string(name), std::move(s))); }

// Cloth and rope rustling as the bag opens: two soft bursts of filtered noise.
Samples BagSound() {
    Samples s;
    for (int k = 0; k < 2; ++k) {
        Samples rustle = Noise(NoiseColor::Pink, 0.16f, 1.0f, 21 + k);
        HighPass(rustle, 700.0f);
        LowPass(rustle, 4500.0f);
        ApplyEnvelope(rustle, Envelope{0.015f, 0.05f, 0.4f, 0.08f});
        MixAt(s, rustle, 0.11f * k, k == 0 ? 1.0f : 0.7f);
    }
    Normalize(s, 0.6f);
    return s;
}

// Two knocks of a hammer on wood, the second lighter.
Samples CraftSound() {
    Samples s = Hit(31);
    MixAt(s, Hit(32), 0.22f, 0.7f);
    Normalize(s, 0.8f);
    return s;
}

// A rope whipping through the air: a rising, then falling band of noise with a faint whistle.
Samples HookThrowSound() {
    Samples air = Noise(NoiseColor::Pink, 0.45f, 1.0f, 41);
    HighPass(air, 400.0f);
    LowPass(air, 2500.0f);
    ApplyEnvelope(air, Envelope{0.12f, 0.1f, 0.6f, 0.2f});
    Samples whistle = Sweep(Waveform::Sine, 500.0f, 1100.0f, 0.45f, 0.15f);
    ApplyEnvelope(whistle, Envelope{0.1f, 0.1f, 0.5f, 0.2f});
    Samples s = Mix(air, whistle);
    Normalize(s, 0.7f);
    return s;
}

// A bright, short chime going up: something taken into the bag.
Samples GrabSound() {
    Samples s = Tone(Waveform::Triangle, NoteFrequency(76), 0.09f, 0.5f);
    ApplyEnvelope(s, Envelope{0.005f, 0.03f, 0.5f, 0.04f});
    Samples second = Tone(Waveform::Triangle, NoteFrequency(83), 0.14f, 0.5f);
    ApplyDecay(second, 0.05f);
    MixAt(s, second, 0.07f);
    FadeOut(s, 0.02f);
    Normalize(s, 0.6f);
    return s;
}

// A click followed by a small knock: something made at the crafting panel.
Samples DefaultCraftSound() {
    Samples s = Click();
    MixAt(s, Hit(51), 0.05f, 0.6f);
    Normalize(s, 0.7f);
    return s;
}

// Two soft bites.
Samples EatSound() {
    Samples s;
    for (int k = 0; k < 2; ++k) {
        Samples bite = Noise(NoiseColor::Brown, 0.09f, 1.0f, 61 + k);
        LowPass(bite, 1500.0f);
        ApplyDecay(bite, 0.03f);
        MixAt(s, bite, 0.18f * k);
    }
    Normalize(s, 0.6f);
    return s;
}

// Two gulps: low tones bending downwards.
Samples DrinkSound() {
    Samples s;
    for (int k = 0; k < 2; ++k) {
        Samples gulp = Sweep(Waveform::Sine, 420.0f, 180.0f, 0.12f, 1.0f);
        ApplyEnvelope(gulp, Envelope{0.01f, 0.04f, 0.5f, 0.05f});
        MixAt(s, gulp, 0.2f * k);
    }
    Normalize(s, 0.6f);
    return s;
}

// A short metallic scrape: a tool taken in hand.
Samples EquipSound() {
    Samples s = Noise(NoiseColor::White, 0.15f, 1.0f, 71);
    HighPass(s, 2000.0f);
    ApplyDecay(s, 0.05f);
    Samples ring = Tone(Waveform::Sine, 1800.0f, 0.15f, 0.3f);
    ApplyDecay(ring, 0.06f);
    s = Mix(s, ring);
    FadeOut(s, 0.01f);
    Normalize(s, 0.5f);
    return s;
}

// A blow taken: a dull knock with a short, falling groan behind it.
Samples HurtSound() {
    Samples knock = Sweep(Waveform::Sine, 160.0f, 60.0f, 0.18f, 1.0f);
    ApplyDecay(knock, 0.06f);
    Samples groan = Sweep(Waveform::Saw, 220.0f, 140.0f, 0.32f, 0.5f);
    LowPass(groan, 900.0f);
    LowPass(groan, 900.0f);
    ApplyEnvelope(groan, Envelope{0.02f, 0.08f, 0.6f, 0.15f});
    Samples s = Mix(knock, groan, 0.8f);
    MixAt(s, Noise(NoiseColor::Brown, 0.08f, 0.4f, 73), 0.0f);
    FadeOut(s, 0.03f);
    Normalize(s, 0.8f);
    return s;
}

// One heartbeat, "lub-dub". It is shorter than a second: the survival loop starts it again at
// each health notice while health is low, so the player hears a steady pulse.
Samples HeartbeatSound() {
    Samples s;
    const float at[] = {0.0f, 0.22f};
    const float gain[] = {1.0f, 0.7f};
    for (int k = 0; k < 2; ++k) {
        Samples beat = Sweep(Waveform::Sine, 90.0f, 45.0f, 0.16f, 1.0f);
        ApplyEnvelope(beat, Envelope{0.01f, 0.05f, 0.5f, 0.08f});
        MixAt(s, beat, at[k], gain[k]);
    }
    LowPass(s, 400.0f);
    MixAt(s, Silence(0.2f), 0.45f);
    Normalize(s, 0.8f);
    return s;
}

// An empty stomach: a low, wobbling rumble that rises and falls over about a second.
Samples HungrySound() {
    Samples rumble = Noise(NoiseColor::Brown, 1.1f, 1.0f, 75);
    LowPass(rumble, 500.0f);
    ApplySwell(rumble, 0.18f, 0.7f);
    Samples growl = Sweep(Waveform::Saw, 70.0f, 110.0f, 1.1f, 0.4f);
    LowPass(growl, 300.0f);
    ApplySwell(growl, 0.27f, 0.6f);
    Samples s = Mix(rumble, growl);
    ApplyEnvelope(s, Envelope{0.15f, 0.2f, 0.8f, 0.4f});
    Normalize(s, 0.7f);
    return s;
}

// A short, calm melody of a few notes, about eight seconds.
Samples MenuThemeSound() {
    const int rate = kRate;
    // A slow phrase on a major pentatonic scale, answered an octave lower, over a soft drone.
    const std::vector<Note> lead = {{67, 1}, {69, 1}, {72, 2}, {69, 1}, {67, 1}, {64, 2},
                                    {62, 1}, {64, 1}, {67, 2}, {64, 1}, {62, 1}, {60, 2}};
    const float beat = 0.5f;
    Samples s = Melody(lead, beat, Waveform::Triangle, Envelope{0.02f, 0.15f, 0.6f, 0.25f}, 0.5f, rate);
    Samples echo = Melody(lead, beat, Waveform::Sine, Envelope{0.05f, 0.2f, 0.5f, 0.3f}, 0.3f, rate);
    MixAt(s, echo, beat / 2.0f, 0.3f, rate);
    float length = static_cast<float>(s.size()) / static_cast<float>(rate);
    Samples drone = Mix(Tone(Waveform::Sine, NoteFrequency(48), length, 0.25f, rate),
                        Tone(Waveform::Sine, NoteFrequency(55), length, 0.15f, rate));
    ApplyEnvelope(drone, Envelope{1.0f, 0.5f, 0.8f, 1.5f}, rate);
    s = Mix(s, drone);
    FadeOut(s, 0.3f, rate);
    Normalize(s, 0.7f);
    return s;
}

// A looped tune of a few bars over a bass line; the end leads back into the start.
Samples Soundtrack(const std::vector<Note>& lead, const std::vector<Note>& bass, float beat, Waveform leadWave) {
    Samples s = Melody(lead, beat, leadWave, Envelope{0.03f, 0.2f, 0.55f, 0.3f}, 0.45f);
    Samples low = Melody(bass, beat, Waveform::Sine, Envelope{0.05f, 0.3f, 0.7f, 0.4f}, 0.35f);
    s = Mix(s, low);
    MakeLoopable(s, 0.25f);
    Normalize(s, 0.7f);
    return s;
}

Samples SoundtrackOne() {
    // Easy-going, in C major pentatonic: sixteen beats of half a second.
    const std::vector<Note> lead = {{72, 1}, {74, 1}, {76, 2}, {79, 1}, {76, 1}, {74, 2},
                                    {72, 1}, {69, 1}, {67, 2}, {69, 1}, {72, 1}, {72, 2}};
    const std::vector<Note> bass = {{48, 4}, {45, 4}, {41, 4}, {43, 4}};
    return Soundtrack(lead, bass, 0.5f, Waveform::Triangle);
}

Samples SoundtrackTwo() {
    // Slower and darker, in A minor: sixteen beats of 0.6 seconds.
    const std::vector<Note> lead = {{69, 2}, {72, 1}, {71, 1}, {69, 2}, {64, 2},
                                    {65, 2}, {64, 1}, {62, 1}, {64, 4}};
    const std::vector<Note> bass = {{45, 4}, {41, 4}, {43, 4}, {40, 4}};
    return Soundtrack(lead, bass, 0.6f, Waveform::Sine);
}

// Every ambience loop is kAmbienceLoopSeconds long and seamless, so a sum of two is too.
constexpr float kLoop = kAmbienceLoopSeconds;

// The same loop begun `seconds` later: still seamless, and its chirps fall elsewhere, so a
// second flock or choir costs no new synthesis.
Samples Shifted(const Samples& loop, float seconds) {
    Samples s(loop);
    const size_t by = static_cast<size_t>(SampleCount(seconds)) % std::max<size_t>(s.size(), 1);
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(by), s.end());
    return s;
}

Samples Layer(Samples base, const Samples& over, float gain, float peak) {
    Samples s = Mix(base, over, gain);
    Normalize(s, peak);
    return s;
}
}  // namespace

void RegisterSounds() {
    if (AudioClips::Has(SoundNames::BigNight)) return;

    Add(SoundNames::Bag, BagSound());
    Add(SoundNames::Craft, CraftSound());
    Add(SoundNames::HoockThrow, HookThrowSound());
    Add(SoundNames::Drop, Thud());
    Add(SoundNames::DefaultCraft, DefaultCraftSound());
    Add(SoundNames::DefaultGrab, GrabSound());
    Add(SoundNames::Eat, EatSound());
    Add(SoundNames::Drink, DrinkSound());
    Add(SoundNames::Equip, EquipSound());
    Add(SoundNames::Hurt, HurtSound());
    Add(SoundNames::LowHp, HeartbeatSound());
    Add(SoundNames::Hungry, HungrySound());

    Add(SoundNames::MenuTheme, MenuThemeSound());
    Add(SoundNames::SoundTrack1, SoundtrackOne());
    Add(SoundNames::SoundTrack2, SoundtrackTwo());

    // Shared layers, made once and mixed into the places' loops.
    const Samples day = DayAmbience(kLoop, 5);
    const Samples night = NightAmbience(kLoop, 6);
    const Samples surf = Surf(kLoop, 7);
    const Samples wind = Wind(kLoop, 8);

    // Desert islands: open sand, more wind than anything else.
    Add(SoundNames::DesertDay, Layer(day, wind, 0.9f, 0.5f));
    Add(SoundNames::DesertNight, Layer(night, wind, 0.5f, 0.45f));
    // Small islands: the sea is close on every side.
    Add(SoundNames::SmallDay, Layer(day, surf, 0.6f, 0.5f));
    Add(SoundNames::SmallNight, Layer(night, surf, 0.6f, 0.45f));
    // The rocky island: surf breaking on stone, loud and low.
    Samples rockSurf = surf;
    LowPass(rockSurf, 900.0f);
    Add(SoundNames::RockyDay, Layer(rockSurf, day, 0.5f, 0.55f));
    Add(SoundNames::RockyNight, Layer(rockSurf, night, 0.6f, 0.5f));
    // The big island: a forest full of birds by day and crickets by night.
    Add(SoundNames::BigDay, Layer(day, Shifted(day, kLoop * 0.45f), 0.8f, 0.5f));
    Add(SoundNames::BigNight, Layer(night, Shifted(night, kLoop * 0.55f), 0.8f, 0.45f));
}

}  // namespace content
