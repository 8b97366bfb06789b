/*
 * Lends out audio sources from a stock that is cloned once in Awake and does not grow afterwards.
 * A source moves from the free list to the active list in GetAudioSource and back in
 * DestroyAudioSource, while _sources keeps the whole stock for volume changes. Execute has to be
 * called regularly, because it is what returns sources that have finished playing.
 */
#include "framework/audio/AudioSourcePool.h"

#include <algorithm>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"

using namespace engine;

Ref<AudioSourcePool> AudioSourcePool::_instance;

namespace {
template <class List>
auto FindIn(List& list, const AudioSource* source) {
    // A null `source` would match a reference whose object is gone, so callers rule out null
    // first.
    return std::find_if(list.begin(), list.end(), [source](const Ref<AudioSource>& r) { return r.get() == source; });
}
}  // namespace

// The copy is a template's copy, not a second owner of the original's sources.
AudioSourcePool::AudioSourcePool(const AudioSourcePool& other)
    : Component(other), _sourceTemplate(other._sourceTemplate), _sourcePoolSize(other._sourcePoolSize) {}

void AudioSourcePool::Awake() {
    _instance = this;
    if (!_sourceTemplate) {
        Transform* parent = transform()->parent();
        GameObject* pattern = GameObject::Create("PooledAudioSource", parent);
        // Kept only as a pattern: it must not sound itself.
        pattern->SetActive(false);
        auto* source = pattern->AddComponent<AudioSource>();
        source->playOnAwake = false;
        _sourceTemplate = source;
    }
    for (int i = 0; i < _sourcePoolSize; ++i) {
        AudioSource* copy = Instantiate(_sourceTemplate.get(), transform());
        if (!copy) break;
        copy->gameObject()->set_name("AudioSource " + std::to_string(i));
        // New copies take the same path as returned ones, so a free source starts out inactive at
        // the pool's position whatever state the template was in.
        ConfigAfterReturned(copy->gameObject());
        _sources.emplace_back(copy);
        _freeSources.emplace_back(copy);
    }
}

void AudioSourcePool::OnDestroy() {
    // A later pool may have taken over _instance; destroying the older one must not clear it.
    if (_instance.get() == this) _instance = nullptr;
}

AudioSource* AudioSourcePool::GetAudioSource() {
    // A source destroyed from outside reads as empty: drop it rather than hand it out.
    std::erase_if(_freeSources, [](const Ref<AudioSource>& r) { return !r; });
    if (_freeSources.empty()) {
        Log::Warning("AudioSourcePool: all " + std::to_string(_activeSources.size()) +
                     " audio sources are in use; the sound is not played");
        return nullptr;
    }
    // Taken from the front and returned to the back, so the source idle longest is used next: with
    // A, B, C free, A goes out and comes back as B, C, A.
    Ref<AudioSource> source = _freeSources.front();
    _freeSources.erase(_freeSources.begin());
    _activeSources.push_back(source);
    // Activated before it is handed over, since the caller plays on it straight away.
    ConfigBeforeGet(source->gameObject());
    return source.get();
}

void AudioSourcePool::DestroyAudioSource(AudioSource* source) {
    if (!source) return;
    auto it = FindIn(_activeSources, source);
    // A source that is not on loan is ignored, so returning one twice cannot list it as free twice
    // and lend it to two sounds.
    if (it == _activeSources.end()) return;
    // Copied first, because erasing invalidates the iterator.
    Ref<AudioSource> kept = *it;
    _activeSources.erase(it);
    _freeSources.push_back(kept);
    ConfigAfterReturned(source->gameObject());
}

void AudioSourcePool::Execute() {
    std::erase_if(_activeSources, [](const Ref<AudioSource>& r) { return !r; });
    auto active = _activeSources;   // DestroyAudioSource edits the list
    // Anything not playing counts as finished, so a borrower has to call Play before the next
    // Execute or it loses the source.
    for (const Ref<AudioSource>& source : active)
        if (AudioSource* s = source.get(); s && !s->isPlaying()) DestroyAudioSource(s);
}

void AudioSourcePool::SetVolume(float volume) {
    // Goes through the whole stock, free sources included, so one lent out later already has the
    // current volume.
    for (const Ref<AudioSource>& source : _sources)
        if (AudioSource* s = source.get()) s->set_volume(volume);
}

bool AudioSourcePool::IsActive(const AudioSource* source) const {
    return source && FindIn(_activeSources, source) != _activeSources.end();
}

void AudioSourcePool::ConfigAfterReturned(GameObject* sourceObject) {
    if (!sourceObject) return;
    sourceObject->SetActive(false);
    if (sourceObject->transform()->parent() != transform())
        sourceObject->transform()->SetParent(transform(), WorldPose::Reset);
    // Borrowers move the source to where the sound is, as AudioService::PlaySound does, so its
    // position is reset on return.
    sourceObject->transform()->set_localPosition(Vec3::zero);
}

void AudioSourcePool::ConfigBeforeGet(GameObject* sourceObject) {
    if (sourceObject) sourceObject->SetActive(true);
}
