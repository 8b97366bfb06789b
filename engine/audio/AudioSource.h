#pragma once
// A sound emitter on a scene object. It plays one clip at a time (Play, Stop, Pause, UnPause)
// plus any number of overlapping one-shots (PlayOneShot), and sends them to a mixer group.
// As in the common engine: a source only sounds while it is enabled and its object is active;
// disabling it or deactivating its object stops it (one-shots included), and enabling it again
// starts its clip from the beginning when playOnAwake is set. Muted sources keep advancing in
// silence. Sources run on unscaled time, so sound carries on while the game is paused by the
// time scale. The audio system advances them once per frame after LateUpdate.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioClipPtr clip;                          // the clip Play() plays; may be empty
    AudioMixerGroupPtr outputAudioMixerGroup;   // empty: the default group, else straight to the output

    // The group that sources without their own play through (process-wide; empty by default), so
    // a sound made after the settings were applied still follows its volume.
    static const AudioMixerGroupPtr& defaultOutputGroup();
    static void set_defaultOutputGroup(AudioMixerGroupPtr group);
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float minDistance = 1.0f;                   // 3D: full volume up to here (metres)
    float maxDistance = 500.0f;                 // 3D: no further attenuation beyond here
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    AudioSource() = default;
    AudioSource(const AudioSource& other);      // a copy starts silent, with the same settings

    float volume() const { return volume_; }
    void set_volume(float v);                   // clamped to [0, 1]; non-finite values are ignored
    // Playback rate: 2 plays twice as fast (and an octave higher). Clamped to [0, 3].
    float pitch() const { return pitch_; }
    void set_pitch(float p);
    // 0 plays the same everywhere (2D); 1 attenuates with the distance to the listener and pans
    // by its direction (3D); values between blend the two. Clamped to [0, 1].
    float spatialBlend() const { return spatialBlend_; }
    void set_spatialBlend(float b);
    // Left/right balance of the 2D part, -1 (left) to 1 (right).
    float panStereo() const { return panStereo_; }
    void set_panStereo(float p);

    // Starts the clip from `time` when stopped or paused (0 unless set since), or restarts it
    // from the beginning when it already plays. Without a clip nothing happens; on a disabled
    // source or an inactive object it logs a warning and nothing happens.
    void Play();
    // Stops the clip and every one-shot; time returns to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause (or Play) carries on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever this source plays, at volume * volumeScale, with this
    // source's pitch and position. Overlapping one-shots all sound; at most 32 at once per
    // source, the oldest giving way. An empty clip is ignored; a disabled source or inactive
    // object logs a warning and nothing happens.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip. Setting it moves the playback position (clamped into the clip);
    // without a clip it stays 0.
    float time() const { return static_cast<float>(time_); }
    void set_time(float seconds);

    // For the audio system: moves playback on by `seconds` of real time (times pitch); a clip
    // that is not looped stops at its end, exactly.
    void Advance(double seconds);
    // For the audio system: adds this source's next `frames` frames at `sampleRate`, multiplied
    // by `left`/`right`, into an interleaved stereo buffer, without moving playback on.
    void Render(float* stereo, int frames, int sampleRate, float left, float right) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AudioClipPtr clip;
        double time = 0;
        float volumeScale = 1;
    };
    bool CanPlay(const char* what) const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float panStereo_ = 0.0f;
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
    size_t nextReplaced_ = 0;   // the held shot a new one replaces while the list is full
    bool listed_ = false;   // known to the audio system
    friend class AudioSystem;
};

}  // namespace engine
