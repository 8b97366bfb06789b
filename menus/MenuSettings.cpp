#include "menus/MenuSettings.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/FileManager.h"

using engine::PlayerPrefs;

namespace menu_settings {

void SetVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value) {
    if (!mixer) return;
    mixer->SetFloat("Volume", value == kSliderMinimum ? engine::AudioMixer::kMinDecibels : value);
}

void WriteBackPlayerRecord() {
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    if (read.source == SaveSource::DefaultUnreadable || read.source == SaveSource::DefaultInaccessible) {
        engine::Log::Warning("The player record could not be read, so the menu leaves its file as it is");
        return;
    }
    FileManager::SavePlayerStats(read.record);
}

void ShowSettings(engine::Slider* sound, engine::Slider* sensitivity) {
    if (sound) sound->SetValueWithoutNotify(PlayerPrefs::GetFloat(kMusicValue));
    if (sensitivity) sensitivity->SetValueWithoutNotify(PlayerPrefs::GetFloat(kSwipeSensitivity));
}

void SetSound(const std::shared_ptr<engine::AudioMixer>& mixer, engine::Slider* sound) {
    if (!sound) return;
    PlayerPrefs::SetFloat(kMusicValue, sound->value());
    SetVolume(mixer, sound->value());
    WriteBackPlayerRecord();
}

void SetSensitivity(engine::Slider* sensitivity) {
    if (!sensitivity) return;
    PlayerPrefs::SetFloat(kSwipeSensitivity, sensitivity->value());
    WriteBackPlayerRecord();
}

}  // namespace menu_settings
