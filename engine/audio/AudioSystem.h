#pragma once
// The audio engine service. Once per frame, after LateUpdate (so that sources and the listener
// have their final poses), it mixes every sounding source into the output device when one is
// open (AudioOutput) and then moves every playing source on by the frame's unscaled time. With
// no device (headless runs) sources still advance exactly by the stepped clock, so isPlaying and
// time read the same in tests as in play.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem {
public:
    // The one audio system; the runtime calls it from the first frame on.
    static AudioSystem& Get();

    // Sources and listeners announce themselves when enabled; the system forgets them once they
    // are disabled or destroyed.
    void Register(AudioSource* source);
    void Register(AudioListener* listener);
    // The listener in use (first enabled one on an active object), or nullptr.
    AudioListener* listener();
    // The enabled sources on active objects, in the order they were first enabled. The pointers
    // are valid during the current call only.
    std::vector<AudioSource*> sources();

    // Left and right gains for a source as heard by the current listener: volume, mixer group,
    // listener volume, distance attenuation and panning; zero for a muted source.
    struct StereoGain {
        float left = 0, right = 0;
    };
    StereoGain GainsOf(const AudioSource& source);

    // Writes the next `frames` frames of every sounding source, mixed, into `stereo`
    // (interleaved left/right, 2 * frames floats, overwritten) at `sampleRate`, without moving
    // playback on. Tests read the mix with it; the output device is fed from it.
    void MixInto(float* stereo, int frames, int sampleRate = 48000);

    // Moves every playing source on by `seconds` (called once per frame by the runtime).
    void Advance(double seconds);

    void OnLateFrame() override;
    void OnReset() override;

private:
    AudioSystem();
    ~AudioSystem() override;
    void Prune();

    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<float> scratch_;
    double frameCarry_ = 0;   // fractional output frames owed to the next frame
};

}  // namespace engine
