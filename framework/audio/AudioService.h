#pragma once
// The game's short sounds and its music. A short sound is played under a name on a source taken
// from the pool (AudioSourcePool), so one name never sounds twice at once and sounds of
// different names never cut each other off; finished sources go back to the pool every frame.
// Music plays on a source of its own. The service follows the sound and music preferences of
// the settings service, which it listens to from its first frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "framework/services/PreferenceListeners.h"
#include "framework/services/ServiceManager.h"

class AudioService : public Service, public IOnAudioPreferenceChanged {
public:
    // Names of the three music clips (for content; the service's logic does not use them).
    static constexpr std::string_view MenuTheme = "MenuTheme";
    static constexpr std::string_view SoundTrack1 = "SoundTrack1";
    static constexpr std::string_view SoundTrack2 = "SoundTrack2";

    static engine::Ref<AudioService> _instance;
    // The service, or nullptr when none lives.
    static AudioService* GetInstance() { return _instance.get(); }

    std::vector<engine::AudioClipPtr> _clips;   // designer-set; not used by the service itself
    engine::AudioClipPtr _menuTheme;            // designer-set music clips
    engine::AudioClipPtr _soundTrack1;
    engine::AudioClipPtr _soundTrack2;
    // Designer-set: the music source. Best on an object of its own, since turning music off
    // deactivates that object; a source on the service's own object is disabled instead.
    engine::Ref<engine::AudioSource> _musicSource;

    AudioService() = default;
    AudioService(const AudioService& other);   // a copy starts with no named sounds

    // Stores itself as the service, with no named sounds.
    void Awake() override;
    // Registers with the settings service, which at once delivers music state, music volume,
    // sound state and sound volume. Without a settings service the defaults stay.
    void Start() override;
    void OnDestroy() override;
    // Once per frame (from the service manager): the pool takes back finished sources, and the
    // names they played under are forgotten.
    void Execute() override;

    // state true plays `clip` under `name` at `position`, looped or not: a name whose sound
    // still plays keeps its source (not moved) and restarts it with the new clip; otherwise a
    // free pooled source is moved to `position` and recorded under the name. When the pool has
    // no free source nothing plays. state false stops the name's sound and returns its source to
    // the pool; an unknown name is ignored. While sounds are disabled every call, stop requests
    // included, does nothing.
    void PlaySound(bool state, std::string_view name, bool loop, const engine::AudioClipPtr& clip,
                   const engine::Vector3& position);
    // The same at position zero.
    void PlaySound(bool state, std::string_view name, bool loop, const engine::AudioClipPtr& clip);

    // The music source gets `clip` and `loop` and plays. While music is off it only keeps them,
    // and the music starts from the beginning when music is turned on again.
    void PlayMusic(bool loop, const engine::AudioClipPtr& clip);
    // The menu theme, looped.
    void PlayMenuTheme();
    // Soundtrack `index`, looped: 0 the first, 1 the second, any other the menu theme.
    void PlaySoundtrack(int index);
    // The first soundtrack, looped.
    void PlaySoundtrack();

    // Settings: sounds on or off (PlaySound follows it); music on or off (the music source's
    // object is activated or deactivated); the volume of every pooled source; the music volume.
    void OnSoundStatusChanged(bool enabled) override;
    void OnMusicStatusChanged(bool enabled) override;
    void OnSoundVolumeChanged(float volume) override;
    void OnMusicVolumeChanged(float volume) override;

    bool soundsEnabled() const { return _globalSoundsState; }
    // The source a name currently plays on, or nullptr.
    engine::AudioSource* SourceOf(std::string_view name) const;

private:
    bool _globalSoundsState = true;
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> _lib;
};
