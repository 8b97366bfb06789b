#pragma once
// What both menus share: the preference keys, the volume rule, the settings sliders and the
// write-back of the player record; and the desktop's video and sound settings, each applied at
// once and kept in the preference store (keys in platform/input/DesktopControls.h).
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

// The window sizes and frame-rate caps the settings offer (a cap of 0 is none).
struct WindowSize {
    int width, height;
};
inline constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {1024, 576}};
inline constexpr int kFrameRateCaps[] = {0, 30, 60, 120, 144};
inline constexpr float kDefaultFieldOfView = 60.0f;
inline constexpr float kMinFieldOfView = 50.0f, kMaxFieldOfView = 100.0f;

// Gives the mixer its "Music" and "Effects" groups under the master, exposed as "Volume" (the
// music slider, as before), "EffectsVolume" and "MasterVolume"; sources without a group of their
// own play through "Effects". Calling it again changes nothing.
void PrepareMixer(const std::shared_ptr<engine::AudioMixer>& mixer);
// Applies every stored setting: the window's mode and size, vsync, the frame cap, the main
// camera's field of view and the three volumes (the mixer is prepared first; without one only
// the window's settings apply). Menus and game scenes call it when they start.
void ApplyStoredSettings(const std::shared_ptr<engine::AudioMixer>& mixer);

// Each setter stores its value and applies it at once. Out-of-range values are clamped; a window
// size that is not offered is refused.
bool FullScreen();
void SetFullScreen(bool on);
WindowSize StoredWindowSize();
void SetWindowSize(WindowSize size);
bool VSync();
void SetVSync(bool on);
int FrameRateCap();
void SetFrameRateCap(int fps);
float FieldOfView();
void SetFieldOfView(float degrees);
// Volumes in decibels with kSliderMinimum as silence, as the music slider has them.
float MasterVolume();
void SetMasterVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value);
float EffectsVolume();
void SetEffectsVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value);
// Switches stored as 0 or 1.
bool Switch(std::string_view key, bool defaultOn);
void SetSwitch(std::string_view key, bool on);

}  // namespace menu_settings
