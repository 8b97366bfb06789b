/*
 * Links the settings panel's widgets to the stored settings and key bindings. The button handlers
 * read the current setting, write the changed one and call Refresh, which rereads everything into
 * the labels and sliders; the slider handlers only store the value, since the slider already shows
 * it. Rebinding spans frames: BeginRebind puts the cell's index into waiting_ and starts a
 * capture, Update polls until the capture ends and applies the key, and OnDisable or ResetBindings
 * can break it off.
 */
#include "menus/SettingsPanel.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/input/InputBindings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "menus/MenuSettings.h"
#include "platform/input/DesktopControls.h"

using engine::InputBindings;
using engine::PlayerPrefs;

namespace {
// Skips a label that is not there, so a panel can do without some of them.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}
std::string OnOff(bool on) { return on ? "On" : "Off"; }
}  // namespace

void SettingsPanel::OnEnable() {
    Refresh();
    ShowPage(0);
}

void SettingsPanel::OnDisable() {
    // Cancels only while this panel waits, so a capture it did not start is left alone.
    if (waiting_ >= 0) InputBindings::CancelCapture();
    waiting_ = -1;
}

void SettingsPanel::Update() {
    if (waiting_ < 0) return;
    // Nothing happens while the capture still runs; once it has ended, there is either a key to
    // take or none.
    if (!InputBindings::capturing()) {
        std::optional<engine::KeyCode> key = InputBindings::TakeCaptured();
        if (!key) {
            // The capture was cancelled elsewhere.
            waiting_ = -1;
            Refresh();
            return;
        }
        const KeyCell& cell = keyCells[size_t(waiting_)];
        // Cleared before the Refresh calls below, or the cell would go on showing "..." instead of
        // its key.
        waiting_ = -1;
        // Escape arrives as a captured key like the others, but ends the wait with the binding
        // unchanged.
        if (*key == engine::KeyCode::Escape) {
            SetText(hint, "");
            Refresh();
            return;
        }
        bool bound = InputBindings::Rebind(cell.action, cell.slot, *key);
        Refresh();
        // On success the empty text removes the waiting prompt, which Refresh does not touch.
        SetText(hint, bound ? "" : InputBindings::KeyName(*key) + " cannot be bound");
        PlayerPrefs::Save();
    }
}

void SettingsPanel::ShowPage(int index) {
    // An index outside the list matches no page and so hides them all.
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* page = pages[i].get()) page->SetActive(int(i) == index);
}

void SettingsPanel::Refresh() {
    using namespace menu_settings;
    SetText(fullScreenLabel, "Fullscreen: " + OnOff(FullScreen()));
    WindowSize size = StoredWindowSize();
    SetText(windowSizeLabel, "Window: " + std::to_string(size.width) + " x " + std::to_string(size.height));
    SetText(vSyncLabel, "VSync: " + OnOff(VSync()));
    int cap = FrameRateCap();
    SetText(frameCapLabel, "Frame cap: " + (cap > 0 ? std::to_string(cap) : std::string("none")));
    SetText(pauseAwayLabel, "Pause when away: " + OnOff(Switch(DesktopControls::kPauseOnFocusLoss, true)));
    SetText(muteAwayLabel, "Mute when away: " + OnOff(Switch(DesktopControls::kMuteOnFocusLoss, true)));
    SetText(invertMouseLabel, "Invert mouse Y: " + OnOff(Switch(DesktopControls::kInvertMouseY, false)));
    SetText(invertPadLabel, "Invert pad Y: " + OnOff(Switch(DesktopControls::kGamepadInvertY, false)));
    // The sliders are set without notifying, so showing a stored value does not run the handler
    // that stores it.
    if (auto* s = masterSlider.get()) s->SetValueWithoutNotify(MasterVolume());
    if (auto* s = effectsSlider.get()) s->SetValueWithoutNotify(EffectsVolume());
    if (auto* s = fieldOfViewSlider.get()) s->SetValueWithoutNotify(FieldOfView());
    if (auto* s = padLookSlider.get()) s->SetValueWithoutNotify(PlayerPrefs::GetFloat(DesktopControls::kGamepadLookSensitivity, 1.0f));
    for (size_t i = 0; i < keyCells.size(); ++i) {
        const KeyCell& cell = keyCells[i];
        std::string name = InputBindings::KeyName(InputBindings::Bound(cell.action, cell.slot));
        SetText(cell.label, int(i) == waiting_ ? "..." : name.empty() ? "-" : name);
    }
}

void SettingsPanel::ToggleFullScreen() {
    menu_settings::SetFullScreen(!menu_settings::FullScreen());
    Refresh();
}

void SettingsPanel::NextWindowSize() {
    using namespace menu_settings;
    WindowSize now = StoredWindowSize();
    // A stored size that is not in the table leaves next at 0, so the first entry follows. In a
    // table of four, index 3 gives (3 + 1) % 4 = 0 and wraps to the start.
    size_t next = 0;
    for (size_t i = 0; i < std::size(kWindowSizes); ++i)
        if (kWindowSizes[i].width == now.width && kWindowSizes[i].height == now.height) next = (i + 1) % std::size(kWindowSizes);
    SetWindowSize(kWindowSizes[next]);
    Refresh();
}

void SettingsPanel::ToggleVSync() {
    menu_settings::SetVSync(!menu_settings::VSync());
    Refresh();
}

void SettingsPanel::NextFrameCap() {
    using namespace menu_settings;
    int now = FrameRateCap();
    // Steps like NextWindowSize: a cap that is not in the list is followed by the first entry.
    size_t next = 0;
    for (size_t i = 0; i < std::size(kFrameRateCaps); ++i)
        if (kFrameRateCaps[i] == now) next = (i + 1) % std::size(kFrameRateCaps);
    SetFrameRateCap(kFrameRateCaps[next]);
    Refresh();
}

void SettingsPanel::TogglePauseAway() {
    // The fallback has to be the one Refresh passes for the same key, or label and toggle would
    // disagree about a switch that was never stored.
    menu_settings::SetSwitch(DesktopControls::kPauseOnFocusLoss, !menu_settings::Switch(DesktopControls::kPauseOnFocusLoss, true));
    Refresh();
}

void SettingsPanel::ToggleMuteAway() {
    menu_settings::SetSwitch(DesktopControls::kMuteOnFocusLoss, !menu_settings::Switch(DesktopControls::kMuteOnFocusLoss, true));
    Refresh();
}

void SettingsPanel::ToggleInvertMouse() {
    menu_settings::SetSwitch(DesktopControls::kInvertMouseY, !menu_settings::Switch(DesktopControls::kInvertMouseY, false));
    Refresh();
}

void SettingsPanel::ToggleInvertPad() {
    menu_settings::SetSwitch(DesktopControls::kGamepadInvertY, !menu_settings::Switch(DesktopControls::kGamepadInvertY, false));
    Refresh();
}

void SettingsPanel::OnMasterChanged() {
    if (auto* s = masterSlider.get()) menu_settings::SetMasterVolume(mixer, s->value());
}

void SettingsPanel::OnEffectsChanged() {
    if (auto* s = effectsSlider.get()) menu_settings::SetEffectsVolume(mixer, s->value());
}

void SettingsPanel::OnFieldOfViewChanged() {
    if (auto* s = fieldOfViewSlider.get()) menu_settings::SetFieldOfView(s->value());
}

void SettingsPanel::OnPadLookChanged() {
    // Stored directly under the key that Refresh reads back, where 1.0 stands in until a value
    // exists.
    if (auto* s = padLookSlider.get()) PlayerPrefs::SetFloat(DesktopControls::kGamepadLookSensitivity, s->value());
}

void SettingsPanel::BeginRebind(int cell) {
    // Checked while still signed, before the cast to size_t; a bad index changes nothing, not even
    // a wait already running.
    if (cell < 0 || cell >= int(keyCells.size())) return;
    const engine::InputAction* action = InputBindings::Find(keyCells[size_t(cell)].action);
    if (!action || !action->rebindable) return;
    waiting_ = cell;
    InputBindings::BeginCapture();
    SetText(hint, std::string(kWaitingText) + action->caption + " (Escape keeps the key)");
    // Comes after waiting_ is set, so that this cell turns to "...".
    Refresh();
}

void SettingsPanel::ResetBindings() {
    // Ends a running wait first, so that a key pressed later is not bound on top of the defaults.
    if (waiting_ >= 0) InputBindings::CancelCapture();
    waiting_ = -1;
    InputBindings::ResetToDefaults();
    PlayerPrefs::Save();
    SetText(hint, "");
    Refresh();
}
