#include "framework/audio/AudioService.h"

#include "engine/core/GameObject.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/services/ConfigurationService.h"

using namespace engine;

Ref<AudioService> AudioService::_instance;

// Named sounds belong to the live service's pool; a template's copy has none of its own.
AudioService::AudioService(const AudioService& other)
    : Service(other),
      IOnAudioPreferenceChanged(other),
      _clips(other._clips),
      _menuTheme(other._menuTheme),
      _soundTrack1(other._soundTrack1),
      _soundTrack2(other._soundTrack2),
      _musicSource(other._musicSource),
      _globalSoundsState(other._globalSoundsState) {}

void AudioService::Awake() {
    _instance = this;
    _lib.clear();
}

void AudioService::Start() {
    if (ConfigurationService* config = ConfigurationService::GetInstance()) config->AddAudioListener(this);
}

void AudioService::OnDestroy() {
    if (ConfigurationService* config = ConfigurationService::GetInstance()) config->RemoveAudioListener(this);
    if (_instance.get() == this) _instance = nullptr;
}

void AudioService::Execute() {
    AudioSourcePool* pool = AudioSourcePool::GetInstance();
    if (!pool) return;
    pool->Execute();
    std::erase_if(_lib, [pool](const auto& entry) { return !pool->IsActive(entry.second.get()); });
}

void AudioService::PlaySound(bool state, std::string_view name, bool loop, const AudioClipPtr& clip) {
    PlaySound(state, name, loop, clip, Vec3::zero);
}

void AudioService::PlaySound(bool state, std::string_view name, bool loop, const AudioClipPtr& clip,
                             const Vector3& position) {
    if (!_globalSoundsState) return;
    AudioSourcePool* pool = AudioSourcePool::GetInstance();
    auto it = _lib.find(name);

    if (!state) {
        if (it == _lib.end()) return;
        AudioSource* source = it->second.get();
        _lib.erase(it);
        if (!source) return;
        source->Stop();
        if (pool) pool->DestroyAudioSource(source);
        return;
    }

    AudioSource* source = nullptr;
    if (it != _lib.end()) {
        // A source the pool has taken back may already serve another sound: never reuse it.
        if (pool && pool->IsActive(it->second.get())) source = it->second.get();
        else _lib.erase(it);
    }
    if (!source) {
        if (!pool) return;
        source = pool->GetAudioSource();
        if (!source) return;
        // A fresh source cannot still belong to another name; drop any stale record of it.
        std::erase_if(_lib, [source](const auto& entry) { return entry.second.get() == source; });
        source->transform()->set_position(position);
        _lib.emplace(std::string(name), Ref<AudioSource>(source));
    }
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

void AudioService::PlayMusic(bool loop, const AudioClipPtr& clip) {
    AudioSource* music = _musicSource.get();
    if (!music) return;
    music->clip = clip;
    music->loop = loop;
    // An inactive music source (music turned off) would only log a warning; it starts on its
    // own when it is switched on again.
    if (music->isActiveAndEnabled()) music->Play();
}

void AudioService::PlayMenuTheme() { PlayMusic(true, _menuTheme); }

void AudioService::PlaySoundtrack(int index) {
    const AudioClipPtr& clip = index == 1 ? _soundTrack2 : index == 0 ? _soundTrack1 : _menuTheme;
    PlayMusic(true, clip);
}

void AudioService::PlaySoundtrack() { PlaySoundtrack(0); }

void AudioService::OnSoundStatusChanged(bool enabled) { _globalSoundsState = enabled; }

void AudioService::OnMusicStatusChanged(bool enabled) {
    AudioSource* music = _musicSource.get();
    if (!music) return;
    // Deactivating our own object would switch the whole service off with the music.
    if (music->gameObject() == gameObject()) {
        music->set_enabled(enabled);
        return;
    }
    music->gameObject()->SetActive(enabled);
}

void AudioService::OnSoundVolumeChanged(float volume) {
    if (AudioSourcePool* pool = AudioSourcePool::GetInstance()) pool->SetVolume(volume);
}

void AudioService::OnMusicVolumeChanged(float volume) {
    if (AudioSource* music = _musicSource.get()) music->set_volume(volume);
}

AudioSource* AudioService::SourceOf(std::string_view name) const {
    auto it = _lib.find(name);
    return it == _lib.end() ? nullptr : it->second.get();
}
