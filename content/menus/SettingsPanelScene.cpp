/*
 * Builds the tabbed settings panel that both menus share, and adds key and gamepad prompts to HUD
 * controls. The builder creates a SettingsPanel component on the root, then fills four stacked
 * pages and stores each control in the component's fields. Clicks and slider moves call methods of
 * that component, which can rewrite captions through the stored labels. Music volume, sensitivity
 * and Back are left unbound and returned to the caller, because they belong to the menu's own
 * controller. The prompts are separate and need the HUD objects to exist first.
 */
#include "content/menus/SettingsPanelScene.h"

#include <string>

#include "content/ui/UiParts.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/MenuSettings.h"
#include "menus/SettingsPanel.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/DesktopPrompts.h"

using namespace engine;

namespace content {
namespace {

const Vector4 kDim{0.75f, 0.82f, 0.86f, 0.9f};

// Anchors at the parent's centre, so every position on a page is an offset from the middle of the
// box. Pages have the box's size and centre, which makes coordinates on a page and on the box the
// same.
Text* Label(Transform* parent, const std::string& name, const std::string& value, int size, Vector2 sizeDelta,
            Vector2 position, TextAnchor align = TextAnchor::MiddleCenter, const Vector4& color = kMenuText) {
    return AddText(UiObject(name.c_str(), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, sizeDelta, position), value, size, align, color);
}

// A button whose label is its caption, so scripted players find it by what it says; returns the
// label so that cycling buttons can rewrite it.
Text* PanelButton(Transform* parent, const std::string& name, const std::string& caption, Vector2 position, Vector2 size,
                  int fontSize, Button** made = nullptr) {
    // The object is named from `name`, not from the caption, because the caption can change while
    // the panel runs. `made` is optional and hands back the button for callers that need to attach
    // a listener.
    GameObject* go = UiObject((name + "Button").c_str(), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    Text* label = nullptr;
    Button* button = AddCaptionButton(go, "", kMenuButton, caption, fontSize, kMenuText, &label);
    if (made) *made = button;
    return label;
}

// `position` is the middle of the row, not of the track. The caption spans -320 to -80 around it
// and the track -60 to 260, so a gap of 20 stays between them. Only the range is set here; the
// starting value is not.
Slider* PanelSlider(Transform* parent, const std::string& caption, float minValue, float maxValue, Vector2 position) {
    Label(parent, caption + "Caption", caption, 22, {240, 40}, position + Vector2{-200, 0});
    GameObject* go = UiObject((caption + "Slider").c_str(), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {320, 28},
                              position + Vector2{100, 0});
    AddImage(go, "", {0.1f, 0.18f, 0.22f, 1}, Pointer::Catches);
    Slider* slider = go->AddComponent<Slider>();
    GameObject* fillArea = FillParent("Fill Area", go->transform(), 4);
    GameObject* fill = FillParent("Fill", fillArea->transform());
    AddImage(fill, "", kMenuButton);
    GameObject* handleArea = FillParent("Handle Slide Area", go->transform(), 4);
    GameObject* handle = UiObject("Handle", handleArea->transform(), {0, 0.5f}, {0.5f, 0.5f}, {20, 36}, {0, 0});
    AddImage(handle, "", kMenuAccent, Pointer::Catches);
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    return slider;
}

// The method pointer is copied into the listener, and the Ref is checked at each click, so a click
// after the panel is destroyed does nothing.
template <typename Method>
void OnClick(Button* button, SettingsPanel* panel, Method method) {
    button->onClick.AddPersistentListener([ref = Ref<SettingsPanel>(panel), method] {
        if (SettingsPanel* p = ref.get()) (p->*method)();
    });
}

// A button that calls a panel method and shows a setting in its caption.
Ref<Text> Cycle(Transform* page, const std::string& name, Vector2 position, SettingsPanel* panel, void (SettingsPanel::*method)()) {
    // `name` serves both as object name and as first caption. The returned label is what lets the
    // panel replace that caption with the current setting, so the result has to be stored in the
    // matching field.
    Button* button = nullptr;
    Text* label = PanelButton(page, name, name, position, {380, 50}, 22, &button);
    OnClick(button, panel, method);
    return Ref<Text>(label);
}

// Drops the slider's float, since the panel's handlers take no argument. That is why the slider
// itself must also be stored in a panel field.
void OnSlide(Slider* slider, SettingsPanel* panel, void (SettingsPanel::*method)()) {
    slider->onValueChanged.AddPersistentListener([ref = Ref<SettingsPanel>(panel), method](float) {
        if (SettingsPanel* p = ref.get()) (p->*method)();
    });
}

}  // namespace

SettingsPanelParts BuildSettingsPanel(Transform* canvas, const std::shared_ptr<AudioMixer>& mixer) {
    SettingsPanelParts parts;
    GameObject* root = FillParent("SettingPanel", canvas);
    AddImage(root, "", kMenuShade, Pointer::Catches);
    GameObject* boxObject = UiObject("Box", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1060, 640}, {0, 0});
    AddImage(boxObject, "", kMenuPanel, Pointer::Catches);
    Transform* box = boxObject->transform();
    // The component sits on the root, so it is switched on and off together with the panel.
    auto* panel = root->AddComponent<SettingsPanel>();
    panel->mixer = mixer;
    Label(box, "Heading", "Settings", 30, {600, 50}, {0, 285});

    const char* tabs[] = {"Sound", "Video", "Controls", "Keys"};
    // Tabs and pages are made in one loop so that a tab's number is also its page's index in
    // `pages`; `i` is captured by value to keep it. The centres fall at -330, -110, 110 and 330,
    // and at 200 wide the tabs are 20 apart.
    for (int i = 0; i < 4; ++i) {
        Button* tab = nullptr;
        PanelButton(box, std::string(tabs[i]) + "Tab", tabs[i], {-330.0f + 220.0f * float(i), 225}, {200, 44}, 22, &tab);
        tab->onClick.AddPersistentListener([ref = Ref<SettingsPanel>(panel), i] {
            if (SettingsPanel* p = ref.get()) p->ShowPage(i);
        });
        GameObject* page = UiObject((std::string(tabs[i]) + "Page").c_str(), box, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {1060, 640}, {0, 0});
        panel->pages.push_back(Ref<GameObject>(page));
    }
    // These indices follow the order of `tabs`. Reordering the names without changing them would
    // put the controls on the wrong page.
    Transform* sound = panel->pages[0]->transform();
    Transform* video = panel->pages[1]->transform();
    Transform* controls = panel->pages[2]->transform();
    Transform* keys = panel->pages[3]->transform();

    // The three volume sliders share one range. Master and Effects are bound to the panel here,
    // while Music goes into `parts` for the caller to bind.
    Slider* master = PanelSlider(sound, "Master", menu_settings::kSliderMinimum, 0.0f, {0, 140});
    parts.sound = PanelSlider(sound, "Music", menu_settings::kSliderMinimum, 0.0f, {0, 80});
    Slider* effects = PanelSlider(sound, "Effects", menu_settings::kSliderMinimum, 0.0f, {0, 20});
    panel->masterSlider = master;
    panel->effectsSlider = effects;
    OnSlide(master, panel, &SettingsPanel::OnMasterChanged);
    OnSlide(effects, panel, &SettingsPanel::OnEffectsChanged);
    panel->muteAwayLabel = Cycle(sound, "Mute when away", {0, -60}, panel, &SettingsPanel::ToggleMuteAway);

    panel->fullScreenLabel = Cycle(video, "Fullscreen", {-200, 150}, panel, &SettingsPanel::ToggleFullScreen);
    panel->windowSizeLabel = Cycle(video, "Window", {200, 150}, panel, &SettingsPanel::NextWindowSize);
    panel->vSyncLabel = Cycle(video, "VSync", {-200, 85}, panel, &SettingsPanel::ToggleVSync);
    panel->frameCapLabel = Cycle(video, "Frame cap", {200, 85}, panel, &SettingsPanel::NextFrameCap);
    Slider* fov = PanelSlider(video, "Field of view", menu_settings::kMinFieldOfView, menu_settings::kMaxFieldOfView, {0, 10});
    panel->fieldOfViewSlider = fov;
    OnSlide(fov, panel, &SettingsPanel::OnFieldOfViewChanged);
    panel->pauseAwayLabel = Cycle(video, "Pause when away", {0, -60}, panel, &SettingsPanel::TogglePauseAway);

    // Bound by the caller like Music; the gamepad slider below it is the panel's own.
    parts.sensitivity = PanelSlider(controls, "Sensitivity", 0.1f, 3.0f, {0, 140});
    Slider* padLook = PanelSlider(controls, "Gamepad look", 0.2f, 3.0f, {0, 80});
    panel->padLookSlider = padLook;
    OnSlide(padLook, panel, &SettingsPanel::OnPadLookChanged);
    panel->invertMouseLabel = Cycle(controls, "Invert mouse Y", {-200, 10}, panel, &SettingsPanel::ToggleInvertMouse);
    panel->invertPadLabel = Cycle(controls, "Invert pad Y", {200, 10}, panel, &SettingsPanel::ToggleInvertPad);

    // Two columns of actions: caption, two key cells and the gamepad button.
    if (InputBindings::actions().empty()) DesktopControls::Install();
    // Taken only after the list has had its chance to be filled. Rows are made once from this
    // list, so an action registered later gets no row.
    const auto& actions = InputBindings::actions();
    // Rounds up, so an odd action goes to the left column: 11 actions give (11 + 1) / 2 = 6 on the
    // left and 5 on the right.
    const size_t perColumn = (actions.size() + 1) / 2;
    for (size_t a = 0; a < actions.size(); ++a) {
        const InputAction& action = actions[a];
        // With 6 per column, action 7 goes to the right column in row 7 % 6 = 1, at y 165 - 34 =
        // 131. Nine rows fit: the ninth is centred at -107 and ends at -122, above the reset
        // button's top edge at -138.
        float cx = a < perColumn ? -262.0f : 262.0f;
        float y = 165.0f - 34.0f * float(a % perColumn);
        Label(keys, action.id + "Caption", action.caption, 18, {200, 30}, {cx - 150, y}, TextAnchor::MiddleLeft);
        for (int slot = 0; slot < InputAction::kSlots; ++slot) {
            Button* cell = nullptr;
            Text* label = PanelButton(keys, action.id + std::to_string(slot + 1), "-", {cx + 5 + 90.0f * float(slot), y},
                                      {84, 30}, 18, &cell);
            // A fixed action still shows its keys, but its cells cannot be pressed to start a
            // rebind.
            cell->interactable = action.rebindable;
            // Read before the push, so it equals the position the new cell is about to take. With
            // two slots per action, the second cell of the fourth action gets 3 * 2 + 1 = 7.
            // BeginRebind relies on this order, so cells must not be removed or sorted afterwards.
            int index = int(panel->keyCells.size());
            panel->keyCells.push_back({action.id, slot, Ref<Text>(label)});
            cell->onClick.AddPersistentListener([ref = Ref<SettingsPanel>(panel), index] {
                if (SettingsPanel* p = ref.get()) p->BeginRebind(index);
            });
        }
        Label(keys, action.id + "Pad", action.gamepad, 16, {130, 30}, {cx + 215, y}, TextAnchor::MiddleLeft, kDim);
    }
    Button* reset = nullptr;
    PanelButton(keys, "Reset", "Reset to defaults", {0, -160}, {300, 44}, 22, &reset);
    OnClick(reset, panel, &SettingsPanel::ResetBindings);

    // Placed on the box and not on a page, so it stays visible whichever tab is open. Back follows
    // the same rule.
    panel->hint = Ref<Text>(Label(box, "Hint", "", 20, {900, 30}, {0, -215}, TextAnchor::MiddleCenter, kMenuAccent));
    PanelButton(box, "Back", "Back", {0, -270}, {200, 50}, 24, &parts.back);
    // Hidden only after everything is built; the menu's controller shows it through the returned
    // root.
    root->SetActive(false);
    parts.root = root;
    return parts;
}

void AddDesktopPrompts() {
    // Every step here checks for its component before adding it, so calling this again for the
    // same scene adds nothing twice. Without a "TouchControls" object the step is skipped.
    if (GameObject* touch = GameObject::Find("TouchControls")) {
        if (!touch->GetComponent<CanvasGroup>()) touch->AddComponent<CanvasGroup>();
        if (!touch->GetComponent<TouchControlsAutoHide>()) touch->AddComponent<TouchControlsAutoHide>();
    }
    // The crafting button's caption names its key the same way.
    for (Text* text : FindObjectsOfType<Text>(true))
        if (text->text == "CRAFT  [C]" && !text->GetComponent<InputPrompt>()) {
            // The search goes by the exact caption, including its two spaces, so a change to that
            // text where the button is built must be repeated here.
            auto* prompt = text->gameObject()->AddComponent<InputPrompt>();
            prompt->gameKey = KeyCode::C;
            prompt->gamepad = "Back";
            prompt->caption = "CRAFT";
            prompt->label = text;
        }
    GameObject* action = GameObject::Find("ActionButton");
    // Stops when the scene has no action button or when it already carries a prompt.
    if (!action || action->GetComponent<InputPrompt>()) return;
    // Under the button, where a thumb would not cover it on a phone either.
    GameObject* labelObject = UiObject("KeyPrompt", action->transform(), {0.5f, 0}, {0.5f, 1}, {200, 26}, {0, -2});
    // The label's top edge is pinned 2 units below the button's bottom edge, and as a child it
    // moves and hides with the button. It starts without text and is handed to the prompt.
    Text* text = AddText(labelObject, "", 18, TextAnchor::MiddleCenter, kMenuText);
    // Added to the button and not to the label, because the check above looks on the button;
    // elsewhere each call would add another label.
    auto* prompt = action->AddComponent<InputPrompt>();
    prompt->gameKey = KeyCode::Z;
    prompt->mouse = "click";
    prompt->gamepad = "RT";
    prompt->label = text;
}

}  // namespace content
