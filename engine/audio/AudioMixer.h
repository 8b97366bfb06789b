#pragma once
// Audio mixers: a tree of groups under "Master", each with a volume in decibels, and parameters
// exposed by name that drive a group's volume. Sources send their sound to a group
// (AudioSource::outputAudioMixerGroup); a group's gain is 10^(dB/20) times its parent's gain.
// Volumes are kept within [-80, +20] dB, and -80 dB is silence (gain exactly 0), as the common
// engine's mixer does. Mixers are assets shared by std::shared_ptr; groups keep their parent alive.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);   // made by AudioMixer

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }   // empty for Master
    float volumeDecibels() const { return decibels_; }
    void set_volumeDecibels(float dB);                     // clamped to [-80, 20]; non-finite values are ignored
    // This group's gain including every parent's: the factor applied to the samples sent here.
    float gain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float decibels_ = 0.0f;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;   // silence
    static constexpr float kMaxDecibels = 20.0f;

    // A mixer with one group, "Master", whose volume is exposed as the parameter "Volume".
    static std::shared_ptr<AudioMixer> Create(std::string name);
    explicit AudioMixer(std::string name);          // use Create

    // 10^(dB/20), with dB clamped to [-80, 20] and -80 dB (or less) giving 0. NaN gives 0.
    static float DecibelsToGain(float dB);
    // The inverse: 20*log10(gain), -80 for zero or negative gains, at most +20.
    static float GainToDecibels(float gain);

    const std::string& name() const { return name_; }
    const AudioMixerGroupPtr& master() const { return groups_.front(); }
    // Adds a group under `parent` (Master when empty); an existing group of that name is returned
    // as it is.
    AudioMixerGroupPtr AddGroup(std::string name, const AudioMixerGroupPtr& parent = nullptr);
    // The groups whose name contains `subPath` (all for an empty string), in the order they were added.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view subPath) const;

    // Exposes a group's volume as a parameter; an existing parameter of that name is rebound.
    void ExposeParameter(std::string name, const AudioMixerGroupPtr& group);
    // Sets an exposed parameter in decibels (clamped as above). False, with no effect, for an
    // unknown name or a non-finite value.
    bool SetFloat(std::string_view name, float dB);
    // Reads an exposed parameter; false (value untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;
    // Returns an exposed parameter to its default (0 dB); false for an unknown name.
    bool ClearFloat(std::string_view name);

private:
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, AudioMixerGroupPtr, std::less<>> exposed_;
};

}  // namespace engine
