#pragma once
// What both menus share: the preference keys, the volume rule, the settings sliders and the
// write-back of the player record.
#include <memory>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

namespace menu_settings {

inline constexpr std::string_view kIsFirstPlay = "isFirstPlay";
inline constexpr std::string_view kSwipeSensitivity = "swipeSensitivity";
inline constexpr std::string_view kMusicValue = "musicValue";
inline constexpr std::string_view kConsentAnswered = "result_gdpr_sdk";
// The volume slider's lowest value, which means silence.
inline constexpr float kSliderMinimum = -40.0f;

// Sets the mixer's "Volume" to `value` decibels, sending the slider's lowest value as -80
// (silence). Nothing happens without a mixer.
void SetVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value);

// Re-reads the player record and writes it back, as the settings handlers do. A record that came
// back as a default because its file was damaged or could not be read is not written: a default
// written over the game's place would later read as a first play and reset the raft.
void WriteBackPlayerRecord();

// The settings panel's sliders show the stored values, without calling their handlers.
void ShowSettings(engine::Slider* sound, engine::Slider* sensitivity);
// SetSound and SetSensitivity of both menus.
void SetSound(const std::shared_ptr<engine::AudioMixer>& mixer, engine::Slider* sound);
void SetSensitivity(engine::Slider* sensitivity);

}  // namespace menu_settings
