/*
 * Keeps one source's playback state: a position in the main clip and a list of one-shot voices,
 * which share the pause flag and the pitch. The control calls only change that state. Sound comes
 * out when AudioSystem calls Render, which reads from the current positions, and then Advance,
 * which moves them on; in the opposite order the start of a new sound would be skipped. Volume,
 * pan and mute are not applied here but reach Render through its left and right gains.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Half a sample at 48 kHz: a clip that ends within this is over, so float frame steps that sum to
// the clip's length end it in exactly the frame they should.
constexpr double kEndSlack = 1e-5;
constexpr size_t kMaxOneShots = 32;
}  // namespace

// Playback state and listed_ are left at their defaults. Were listed_ copied as true,
// AudioSystem::Register would return early and the copy would never be advanced or mixed.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      outputAudioMixerGroup(other.outputAudioMixerGroup),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloffMode(other.rolloffMode),
      volume_(other.volume_),
      pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_),
      panStereo_(other.panStereo_) {}

void AudioSource::set_volume(float v) {
    if (std::isfinite(v)) volume_ = std::clamp(v, 0.0f, 1.0f);
}
void AudioSource::set_pitch(float p) {
    if (std::isfinite(p)) pitch_ = std::clamp(p, 0.0f, 3.0f);
}
void AudioSource::set_spatialBlend(float b) {
    if (std::isfinite(b)) spatialBlend_ = std::clamp(b, 0.0f, 1.0f);
}
void AudioSource::set_panStereo(float p) {
    if (std::isfinite(p)) panStereo_ = std::clamp(p, -1.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string(what) + " was refused: the audio source on \"" +
                 (gameObject() ? gameObject()->name() : std::string("?")) + "\" is disabled or its object is inactive");
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    // Only a clip that is running restarts. A paused one keeps its position, and a stopped one
    // starts from whatever set_time left, unless that is the clip's very end, which the next line
    // turns back to 0.
    if (playing_ && !paused_) time_ = 0;
    if (time_ >= clip->length()) time_ = 0;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot || !CanPlay("PlayOneShot")) return;
    // Negative scales become silence and non-finite ones 1; scales above 1 are kept, so a shot can
    // be louder than the source's volume.
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    if (oneShots_.size() < kMaxOneShots) {
        oneShots_.push_back(Voice{shot, 0.0, scale});
        nextReplaced_ = 0;
        return;
    }
    // Full: new shots replace the held ones in turn, like a ring, so a burst of shots (a stack
    // of pickups in one frame) costs no search and no shuffling; within a burst the voice replaced
    // is always the oldest.
    Voice& replaced = oneShots_[nextReplaced_];
    if (replaced.clip != shot) replaced.clip = shot;   // the same clip again costs no reference count
    replaced.time = 0.0;
    replaced.volumeScale = scale;
    nextReplaced_ = (nextReplaced_ + 1) % kMaxOneShots;
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::set_time(float seconds) {
    if (!clip || !std::isfinite(seconds)) {
        if (!clip) time_ = 0;
        return;
    }
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length()));
}

// The step is in clip seconds: 0.1 s at pitch 2 moves every voice by 0.2. At pitch 0 nothing
// moves, yet the source still counts as playing.
void AudioSource::Advance(double seconds) {
    if (paused_ || !(seconds > 0)) return;
    const double step = seconds * pitch_;
    if (playing_) {
        const double length = clip ? clip->length() : 0.0;
        time_ += step;
        if (length <= 0) {
            Stop();
        } else if (loop) {
            // The remainder carries the overshoot into the next round: in a 1.5 s clip, 1.4 + 0.2
            // wraps to 0.1 rather than 0, which keeps the loop in time.
            time_ = std::fmod(time_, length);
        } else if (time_ + kEndSlack >= length) {
            playing_ = false;
            time_ = 0;
        }
    }
    for (Voice& v : oneShots_) v.time += step;
    std::erase_if(oneShots_, [](const Voice& v) { return v.time + kEndSlack >= v.clip->length(); });
}

// Adds to the buffer instead of overwriting it, so the caller must clear it before the first
// source. Each position is computed as start + i * step, so rounding does not build up over a long
// buffer; at pitch 2 and 48000 Hz, frame 24000 reads one second past the start.
void AudioSource::Render(float* stereo, int frames, int sampleRate, float left, float right) const {
    if (paused_ || frames <= 0 || sampleRate <= 0) return;
    const double step = static_cast<double>(pitch_) / sampleRate;
    auto add = [&](const AudioClip& c, double start, AudioClip::Wrap wrap, float scale) {
        const float l = left * scale, r = right * scale;
        for (int i = 0; i < frames; ++i) {
            float x = c.Sample(start + i * step, wrap);
            stereo[2 * i] += x * l;
            stereo[2 * i + 1] += x * r;
        }
    };
    if (playing_ && clip) add(*clip, time_, loop ? AudioClip::Wrap::Loop : AudioClip::Wrap::Once, 1.0f);
    for (const Voice& v : oneShots_) add(*v.clip, v.time, AudioClip::Wrap::Once, v.volumeScale);
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    if (playOnAwake && clip) Play();
}

// The source stays listed until AudioSystem::Prune drops it and resets listed_; if it is enabled
// again before that, Register finds it still listed and adds no second entry.
void AudioSource::OnDisable() { Stop(); }

namespace {
AudioMixerGroupPtr& DefaultGroup() {
    static AudioMixerGroupPtr group;
    return group;
}
}  // namespace

const AudioMixerGroupPtr& AudioSource::defaultOutputGroup() { return DefaultGroup(); }
void AudioSource::set_defaultOutputGroup(AudioMixerGroupPtr group) { DefaultGroup() = std::move(group); }

}  // namespace engine
