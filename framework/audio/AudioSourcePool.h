#pragma once
// A fixed set of audio sources for short sounds, so that playing a sound never creates or
// destroys objects. A pooled source is free (inactive, under the pool at local position zero)
// or active (handed out). The pool never grows past its size: when every source is in use a
// request gets none, and the caller plays nothing.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class AudioSourcePool : public engine::Component {
public:
    static engine::Ref<AudioSourcePool> _instance;
    // The pool, or nullptr when none lives.
    static AudioSourcePool* GetInstance() { return _instance.get(); }

    // Designer-set: the source every pooled source is copied from. When empty the pool makes a
    // silent one (no clip, not playing on awake) next to itself and uses that.
    engine::Ref<engine::AudioSource> _sourceTemplate;
    // Designer-set: how many sources the pool holds. Read once, when the pool is created.
    int _sourcePoolSize = 10;

    AudioSourcePool() = default;
    AudioSourcePool(const AudioSourcePool& other);   // a copy starts with no sources of its own

    // Stores itself as the pool and creates the sources, each inactive under the pool.
    void Awake() override;
    void OnDestroy() override;

    // Hands out the first free source, activated and listed as active; valid for this call only
    // (keep a Ref). When none is free (or none is left) it logs a line and returns nullptr.
    engine::AudioSource* GetAudioSource();
    // Takes an active source back: listed as free, deactivated, under the pool at local position
    // zero. Sources that are not active pooled sources are ignored.
    void DestroyAudioSource(engine::AudioSource* source);
    // Takes back every active source that has stopped playing (called once per frame by the
    // audio service).
    void Execute();
    // Gives every pooled source, free or active, the volume `volume` (clamped to [0, 1]).
    void SetVolume(float volume);
    // Whether `source` is one of this pool's sources that is currently handed out.
    bool IsActive(const engine::AudioSource* source) const;

    // Puts a returned source's object back in its resting state: deactivated, under the pool,
    // at local position zero.
    void ConfigAfterReturned(engine::GameObject* sourceObject);
    // Readies a source's object for use: activates it.
    void ConfigBeforeGet(engine::GameObject* sourceObject);

    int freeCount() const { return static_cast<int>(_freeSources.size()); }
    int activeCount() const { return static_cast<int>(_activeSources.size()); }
    const std::vector<engine::Ref<engine::AudioSource>>& sources() const { return _sources; }

private:
    std::vector<engine::Ref<engine::AudioSource>> _sources;
    std::vector<engine::Ref<engine::AudioSource>> _activeSources;
    std::vector<engine::Ref<engine::AudioSource>> _freeSources;
};
