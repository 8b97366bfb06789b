#pragma once
// The hint beside the action button while the hammer is in hand: IsHammer shows or hides the
// helpful object. Before its first frame it takes its image and starts with the hint hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class ActionButtonController : public engine::Component {
public:
    std::string _takeButton, _attackButton, _buildButton, _hoockButton, _noneButton;   // sprites, not used
    engine::Ref<engine::GameObject> _helpful;   // the hint shown while the hammer is held
    bool _isHammer = false;
    engine::Ref<engine::Image> _image;

    void Start() override;

    bool IsHammer() const { return _isHammer; }
    // Stores the value and shows the hint for true, hides it for false (nothing without a hint).
    void set_IsHammer(bool value);
};
