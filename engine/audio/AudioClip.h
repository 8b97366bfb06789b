#pragma once
// A sound asset: mono float samples at 44100 or 48000 samples per second, immutable once made.
// Clips are shared (std::shared_ptr<const AudioClip>) by the sources that play them and by the
// AudioClips registry, so a clip lives as long as anything still plays or lists it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Makes a clip from mono samples. Sample rates other than 44100 and 48000 are refused with a
    // log line (nullptr). Non-finite samples become silence and samples are clamped to [-1, 1],
    // so a faulty synthesis step can never blow up the mix.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int frequency = 44100);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }            // samples per second
    int channels() const { return 1; }
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const { return length_; }                // seconds
    const std::vector<float>& data() const { return data_; }

    // The signal at `seconds` into the clip, linearly interpolated. Outside [0, length) it is
    // silence, unless `wrap` is Loop, which repeats the clip.
    enum class Wrap { Once, Loop };
    float Sample(double seconds, Wrap wrap) const;

    AudioClip(std::string name, std::vector<float> samples, int frequency);   // use Create

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
    float length_;
};

// Clips by name, filled by content at start-up and read by components.
class AudioClips {
public:
    static void Register(AudioClipPtr clip);                 // replaces a clip of the same name; nullptr is ignored
    static AudioClipPtr Get(std::string_view name);          // nullptr with a log line when unknown
    static bool Has(std::string_view name);
    static void Remove(std::string_view name);               // unknown names are ignored
    static void Clear();
    static std::vector<std::string> Names();                 // sorted
};

}  // namespace engine
