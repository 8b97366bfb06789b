/*
 * Moves settings between the preference store and the engine for both menus. Getters repair what
 * they read, so a missing or out-of-range preference still gives a usable value, and setters store
 * a value and then apply it. ApplyStoredSettings runs the getters' results into the window, frame
 * pacing, main camera and mixer when a scene starts. The music and sensitivity sliders have their
 * own path, which also writes the player record back. Volumes are stored on the slider's scale and
 * turned into the mixer's silence level only when sent.
 */
#include "menus/MenuSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "persistence/FileManager.h"
#include "platform/input/DesktopControls.h"

using engine::PlayerPrefs;

namespace menu_settings {

void SetVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value) {
    if (!mixer) return;
    // At the slider's end, -40 goes out as the mixer's minimum of -80; a value such as -39.5 is
    // sent unchanged.
    mixer->SetFloat("Volume", value == kSliderMinimum ? engine::AudioMixer::kMinDecibels : value);
}

void WriteBackPlayerRecord() {
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    if (read.source == SaveSource::DefaultUnreadable || read.source == SaveSource::DefaultInaccessible) {
        engine::Log::Warning("The player record could not be read, so the menu leaves its file as it is");
        return;
    }
    // A record that defaulted because its file was missing does reach this line, which is how the
    // file first comes to exist.
    FileManager::SavePlayerStats(read.record);
}

void ShowSettings(engine::Slider* sound, engine::Slider* sensitivity) {
    if (sound) sound->SetValueWithoutNotify(PlayerPrefs::GetFloat(kMusicValue));
    if (sensitivity) sensitivity->SetValueWithoutNotify(PlayerPrefs::GetFloat(kSwipeSensitivity));
}

// Without a slider nothing is stored. Without a mixer the value is still stored, and a later
// ApplyStoredSettings with a mixer picks it up.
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

namespace {
float Decibels(float value) { return value <= kSliderMinimum ? engine::AudioMixer::kMinDecibels : value; }
// The finite check has to come before the clamp, since std::clamp hands a NaN straight back. A
// stored 6 becomes 0, and a stored -55 becomes -40, which Decibels then sends as -80. A missing or
// non-finite value gives 0, the top of the range.
float VolumeValue(std::string_view key) {
    float v = PlayerPrefs::GetFloat(key, 0.0f);
    return std::isfinite(v) ? std::clamp(v, kSliderMinimum, 0.0f) : 0.0f;
}
}  // namespace

void PrepareMixer(const std::shared_ptr<engine::AudioMixer>& mixer) {
    if (!mixer) return;
    auto music = mixer->AddGroup("Music");
    auto effects = mixer->AddGroup("Effects");
    mixer->ExposeParameter("Volume", music);
    mixer->ExposeParameter("EffectsVolume", effects);
    mixer->ExposeParameter("MasterVolume", mixer->master());
    engine::AudioSource::set_defaultOutputGroup(effects);
}

void ApplyStoredSettings(const std::shared_ptr<engine::AudioMixer>& mixer) {
    WindowSize size = StoredWindowSize();
    engine::Screen::SetWindowedSize(size.width, size.height);
    engine::Screen::set_fullScreen(FullScreen());
    engine::QualitySettings::set_vSyncCount(VSync() ? 1 : 0);
    engine::Application::set_targetFrameRate(FrameRateCap());
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = FieldOfView();
    if (!mixer) return;
    // Exposes the three parameter names that the calls below set, so it has to run before them.
    PrepareMixer(mixer);
    SetVolume(mixer, PlayerPrefs::GetFloat(kMusicValue));
    mixer->SetFloat("MasterVolume", Decibels(MasterVolume()));
    mixer->SetFloat("EffectsVolume", Decibels(EffectsVolume()));
}

// The default counts only while the key is absent; once stored, 0 is off and any other number is
// on.
bool Switch(std::string_view key, bool defaultOn) { return PlayerPrefs::GetInt(key, defaultOn ? 1 : 0) != 0; }
void SetSwitch(std::string_view key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }

bool FullScreen() { return Switch(DesktopControls::kFullScreen, false); }
void SetFullScreen(bool on) {
    SetSwitch(DesktopControls::kFullScreen, on);
    engine::Screen::set_fullScreen(on);
}

WindowSize StoredWindowSize() {
    int w = PlayerPrefs::GetInt(DesktopControls::kWindowWidth, kWindowSizes[0].width);
    int h = PlayerPrefs::GetInt(DesktopControls::kWindowHeight, kWindowSizes[0].height);
    // A size the player dragged the window to comes back too, within reason.
    if (w < 320 || h < 240 || w > 16384 || h > 16384) return kWindowSizes[0];
    return {w, h};
}

void SetWindowSize(WindowSize size) {
    // Width and height must match the same entry, so 1280 by 900 is refused even though each
    // number appears in the list. A refused size is neither stored nor applied.
    bool offered = std::any_of(std::begin(kWindowSizes), std::end(kWindowSizes), [&](const WindowSize& s) {
        return s.width == size.width && s.height == size.height;
    });
    if (!offered) return;
    PlayerPrefs::SetInt(DesktopControls::kWindowWidth, size.width);
    PlayerPrefs::SetInt(DesktopControls::kWindowHeight, size.height);
    engine::Screen::SetWindowedSize(size.width, size.height);
}

bool VSync() { return Switch(DesktopControls::kVSync, true); }
void SetVSync(bool on) {
    SetSwitch(DesktopControls::kVSync, on);
    engine::QualitySettings::set_vSyncCount(on ? 1 : 0);
}

// Clamped on reading as well as on writing, because the store may hold anything: -5 reads as 0, no
// cap, and 5000 as 1000. Values between the offered caps, such as 75, are accepted.
int FrameRateCap() { return std::clamp(PlayerPrefs::GetInt(DesktopControls::kFrameRateCap, 0), 0, 1000); }
void SetFrameRateCap(int fps) {
    fps = std::clamp(fps, 0, 1000);
    PlayerPrefs::SetInt(DesktopControls::kFrameRateCap, fps);
    engine::Application::set_targetFrameRate(fps);
}

float FieldOfView() {
    float fov = PlayerPrefs::GetFloat(DesktopControls::kFieldOfView, kDefaultFieldOfView);
    // A stored 120 gives 100 degrees, while a NaN or infinity gives the default 60, not a limit.
    return std::isfinite(fov) ? std::clamp(fov, kMinFieldOfView, kMaxFieldOfView) : kDefaultFieldOfView;
}
void SetFieldOfView(float degrees) {
    // A non-finite value is dropped and the stored angle stays; there is no fallback to the
    // default as in the getter.
    if (!std::isfinite(degrees)) return;
    degrees = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
    PlayerPrefs::SetFloat(DesktopControls::kFieldOfView, degrees);
    // Reaches only the present main camera; a later scene's camera gets the angle from
    // ApplyStoredSettings.
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = degrees;
}

float MasterVolume() { return VolumeValue(DesktopControls::kMasterVolume); }
void SetMasterVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value) {
    if (!std::isfinite(value)) return;
    value = std::clamp(value, kSliderMinimum, 0.0f);
    // The slider's own value is stored, not the decibels sent: silence is kept as -40, so the
    // getter returns a position the slider can show.
    PlayerPrefs::SetFloat(DesktopControls::kMasterVolume, value);
    if (mixer) mixer->SetFloat("MasterVolume", Decibels(value));
}

float EffectsVolume() { return VolumeValue(DesktopControls::kEffectsVolume); }
void SetEffectsVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float value) {
    // Follows the same rules as SetMasterVolume: 3 is stored as 0, and -40 is stored as it is but
    // sent as -80.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, kSliderMinimum, 0.0f);
    PlayerPrefs::SetFloat(DesktopControls::kEffectsVolume, value);
    if (mixer) mixer->SetFloat("EffectsVolume", Decibels(value));
}

}  // namespace menu_settings
