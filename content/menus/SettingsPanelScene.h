#pragma once
// The settings panel both menus show: a modal panel named "SettingPanel" with the pages Sound,
// Video, Controls and Keys (menus/SettingsPanel.h) and a Back button.
#include <memory>

namespace engine {
class AudioMixer;
class Button;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace content {

struct SettingsPanelParts {
    engine::GameObject* root = nullptr;      // hidden until the menu shows it
    engine::Slider* sound = nullptr;         // the music volume, stored by the menu's controller
    engine::Slider* sensitivity = nullptr;   // the look sensitivity, stored by the menu's controller
    engine::Button* back = nullptr;
};

SettingsPanelParts BuildSettingsPanel(engine::Transform* canvas, const std::shared_ptr<engine::AudioMixer>& mixer);

}  // namespace content

namespace content {

// The desktop's stand-ins on a game scene's touch controls and action button: the touch
// controls hide while keys, mouse or a gamepad are used, and the action button names what
// presses it. Objects that are not there are skipped.
void AddDesktopPrompts();

}  // namespace content
