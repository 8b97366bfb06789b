/*
 * Both components poll the last used device in every Update, so a change of device shows without
 * any event or subscription. One turns the answer into a canvas alpha, the other into label text.
 */
#include "platform/input/DesktopPrompts.h"

#include "engine/input/InputBindings.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/input/CrossPlatformInputManager.h"

bool TouchControlsAutoHide::Shown() {
    return !CrossPlatformInputManager::hardwareInput() || engine::Input::lastDevice() == engine::InputDevice::Touch;
}

void TouchControlsAutoHide::Update() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = Shown() ? 1.0f : 0.0f;
}

// The key is looked up on each call, so a rebound key appears at once. A key named "F" with mouse
// text "Click" gives "F / Click"; with no key name the mouse text stands alone.
std::string InputPrompt::Text() const {
    if (engine::Input::lastDevice() == engine::InputDevice::Gamepad) return gamepad;
    if (engine::Input::lastDevice() == engine::InputDevice::Touch) return "";
    std::string key = engine::InputBindings::KeyName(engine::InputBindings::KeyFor(gameKey));
    if (mouse.empty()) return key;
    return key.empty() ? mouse : key + " / " + mouse;
}

void InputPrompt::Update() {
    engine::Text* t = label.get();
    // A prompt without a live label does nothing.
    if (!t) return;
    std::string prompt = Text();
    if (caption.empty()) t->text = prompt;
    else t->text = prompt.empty() ? caption : caption + "  [" + prompt + "]";
}
