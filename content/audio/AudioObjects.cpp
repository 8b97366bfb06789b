#include "content/audio/AudioObjects.h"

#include <optional>
#include <string>

#include "content/audio/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AmbienceLoader.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/audio/InventoryButtonAudio.h"
#include "framework/audio/MainThemeController.h"
#include "framework/services/ServiceManager.h"
#include "persistence/FileManager.h"
#include "platform/weather/WeatherSystem.h"

using namespace engine;

namespace content {

namespace {
// A registered clip, or empty without a log line (content may be built before sounds exist in
// tests that do not need them).
AudioClipPtr Clip(std::string_view name) { return AudioClips::Has(name) ? AudioClips::Get(name) : nullptr; }

AudioSource* AddLoopSource(GameObject* object) {
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    return source;
}
}  // namespace

void BuildAudioServices(Transform* serviceManager) {
    if (!serviceManager) return;

    GameObject* serviceObject = GameObject::Create("AudioService", serviceManager);
    serviceObject->SetActive(false);
    GameObject* musicObject = GameObject::Create("Music", serviceObject->transform());
    auto* music = musicObject->AddComponent<AudioSource>();
    // On when music is switched back on, the current music starts again by itself.
    music->playOnAwake = true;
    music->loop = true;
    auto* service = serviceObject->AddComponent<AudioService>();
    service->_menuTheme = Clip(SoundNames::MenuTheme);
    service->_soundTrack1 = Clip(SoundNames::SoundTrack1);
    service->_soundTrack2 = Clip(SoundNames::SoundTrack2);
    service->_musicSource = music;
    for (std::string_view name : SoundNames::All)
        if (AudioClipPtr clip = Clip(name)) service->_clips.push_back(clip);

    GameObject* poolObject = GameObject::Create("AudioSourcePool", serviceManager);
    poolObject->SetActive(false);
    poolObject->AddComponent<AudioSourcePool>();

    // The manager switches its children on when it is created; if it already was, do it here.
    ServiceManager* live = ServiceManager::GetInstance();
    if (live && live->transform() == serviceManager) {
        serviceObject->SetActive(true);
        poolObject->SetActive(true);
    }
}

namespace {
// The hour of the saved player record, which the game also starts the clock from; none when
// there is no record to read (a first play, or a damaged file that left a default).
std::optional<int> SavedHour() {
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    if (read.source != SaveSource::File && read.source != SaveSource::Backup) return std::nullopt;
    int hour = read.record.time[0] % WeatherSystem::HoursPerDay;
    return hour < 0 ? hour + WeatherSystem::HoursPerDay : hour;
}
}  // namespace

GameObject* BuildAmbience(Transform* parent) {
    AmbienceLoader::hourSource = SavedHour;
    GameObject* object = GameObject::Create("Ambience", parent);
    GameObject* dayObject = GameObject::Create("Day", object->transform());
    GameObject* nightObject = GameObject::Create("Night", object->transform());
    auto* loader = object->AddComponent<AmbienceLoader>();
    loader->DesertDay = Clip(SoundNames::DesertDay);
    loader->DesertNight = Clip(SoundNames::DesertNight);
    loader->SmallDay = Clip(SoundNames::SmallDay);
    loader->SmallNight = Clip(SoundNames::SmallNight);
    loader->RockyDay = Clip(SoundNames::RockyDay);
    loader->RockyNight = Clip(SoundNames::RockyNight);
    loader->BigDay = Clip(SoundNames::BigDay);
    loader->BigNight = Clip(SoundNames::BigNight);
    loader->Day = AddLoopSource(dayObject);
    loader->Night = AddLoopSource(nightObject);
    // The raft keeps the clips its sources have: the open sea sounds like a small island.
    loader->Day->clip = loader->SmallDay;
    loader->Night->clip = loader->SmallNight;
    return object;
}

void AddInventoryButtonAudio(GameObject* inventoryObject) {
    if (!inventoryObject) return;
    auto* source = inventoryObject->GetComponent<AudioSource>();
    if (!source) {
        source = inventoryObject->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    auto* audio = inventoryObject->AddComponent<InventoryButtonAudio>();
    audio->defaultCraft = Clip(SoundNames::DefaultCraft);
    audio->defaultGrab = Clip(SoundNames::DefaultGrab);
    audio->drop = Clip(SoundNames::Drop);
    audio->source = source;
}

GameObject* BuildMainTheme(Transform* parent) {
    GameObject* object = GameObject::Create("MainTheme", parent);
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Clip(SoundNames::MenuTheme);
    auto* theme = object->AddComponent<MainThemeController>();
    theme->source = source;
    return object;
}

}  // namespace content
