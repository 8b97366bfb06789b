#pragma once
// The settings panel's desktop pages: sound (master, music, effects, mute while the window is
// away), video (fullscreen, window size, vsync, frame cap, field of view, pause while away),
// controls (look sensitivities, inverted y) and keys (every action with its two keys and its
// gamepad button). Each control applies and stores its setting at once (menu_settings).
//
// Rebinding: clicking a key cell makes the panel wait for the next key press, which the front end
// hands over through InputBindings' capture instead of playing it; Escape cancels. A key bound
// elsewhere is swapped (InputBindings::Rebind). The music and look-sensitivity sliders stay the
// menus' own (their controllers store them).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SettingsPanel : public engine::Component {
public:
    // What the hint line says while the panel waits for a key; the action's caption follows.
    static constexpr const char* kWaitingText = "Press a key for ";

    struct KeyCell {
        std::string action;
        int slot = 0;
        engine::Ref<engine::Text> label;
    };

    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<engine::Ref<engine::GameObject>> pages;   // shown one at a time
    engine::Ref<engine::Slider> masterSlider, effectsSlider, fieldOfViewSlider, padLookSlider;
    engine::Ref<engine::Text> fullScreenLabel, windowSizeLabel, vSyncLabel, frameCapLabel;
    engine::Ref<engine::Text> pauseAwayLabel, muteAwayLabel, invertMouseLabel, invertPadLabel;
    engine::Ref<engine::Text> hint;
    std::vector<KeyCell> keyCells;

    // Shows the stored values and the first page.
    void OnEnable() override;
    // Stops waiting for a key.
    void OnDisable() override;
    // Takes the captured key while waiting for one.
    void Update() override;

    void ShowPage(int index);
    void ToggleFullScreen();
    void NextWindowSize();
    void ToggleVSync();
    void NextFrameCap();
    void TogglePauseAway();
    void ToggleMuteAway();
    void ToggleInvertMouse();
    void ToggleInvertPad();
    void OnMasterChanged();
    void OnEffectsChanged();
    void OnFieldOfViewChanged();
    void OnPadLookChanged();
    // Starts waiting for the key of a cell (an index into keyCells).
    void BeginRebind(int cell);
    void ResetBindings();
    // Writes every label from the stored settings and bindings.
    void Refresh();
    bool waiting() const { return waiting_ >= 0; }

private:
    int waiting_ = -1;
};
