/*
 * Holds mono-indexed sample data that can be read at any time position, and a process-wide
 * registry of clips by name. Create checks the sample rate and the constructor cleans the samples,
 * so Sample can interpolate without checking each value. Every registry call takes the same mutex,
 * so clips can be registered and looked up from different threads.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency) {
    // Non-finite samples become silence, since std::clamp would let NaN through.
    for (float& s : data_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Divides in double before narrowing: 66150 samples at 44100 give 1.5 seconds.
    length_ = frequency_ > 0 ? static_cast<float>(static_cast<double>(data_.size()) / frequency_) : 0.0f;
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    if (frequency != 44100 && frequency != 48000) {
        Log::Warning("Audio clip \"" + name + "\" was refused: its sample rate " + std::to_string(frequency) +
                     " is neither 44100 nor 48000");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

float AudioClip::Sample(double seconds, Wrap wrap) const {
    const size_t n = data_.size();
    if (n == 0 || !std::isfinite(seconds)) return 0.0f;
    double pos = seconds * frequency_;
    if (wrap == Wrap::Loop) {
        // fmod keeps the sign of pos, so negative times need a shift: with 4 samples, -0.5 becomes
        // 3.5.
        pos = std::fmod(pos, static_cast<double>(n));
        if (pos < 0) pos += static_cast<double>(n);
    } else if (pos < 0 || pos >= static_cast<double>(n)) {
        return 0.0f;
    }
    // Adding n to a tiny negative pos can round to exactly n; the min keeps the index in range.
    size_t i = std::min(static_cast<size_t>(pos), n - 1);
    double frac = pos - static_cast<double>(i);
    float a = data_[i];
    // Past the last sample a looping clip leads back into its first; a single play fades to zero.
    float b = i + 1 < n ? data_[i + 1] : (wrap == Wrap::Loop ? data_[0] : 0.0f);
    // With 4 samples and pos 3.25, i is 3 and the result is a quarter of the way from a to b.
    return static_cast<float>(a + (b - a) * frac);
}

namespace {
struct ClipRegistry {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};
// Built on first use, so it also works during static initialisation elsewhere.
ClipRegistry& Registry() {
    static ClipRegistry registry;
    return registry;
}
}  // namespace

void AudioClips::Register(AudioClipPtr clip) {
    if (!clip) return;
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    // Replaces any clip already registered under that name.
    r.clips[clip->name()] = std::move(clip);
}

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& r = Registry();
    {
        std::lock_guard lock(r.mutex);
        auto it = r.clips.find(name);
        if (it != r.clips.end()) return it->second;
    }
    // Logged after the inner block has released the mutex, so the registry is not held up by
    // logging.
    Log::Warning("Audio clip \"" + std::string(name) + "\" is not registered");
    return nullptr;
}

bool AudioClips::Has(std::string_view name) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    return r.clips.find(name) != r.clips.end();
}

void AudioClips::Remove(std::string_view name) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.clips.find(name); it != r.clips.end()) r.clips.erase(it);
}

void AudioClips::Clear() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    r.clips.clear();
}

// Returns copies in the map's sorted order, so the list stays usable after later changes to the
// registry.
std::vector<std::string> AudioClips::Names() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (const auto& [name, clip] : r.clips) out.push_back(name);
    return out;
}

}  // namespace engine
