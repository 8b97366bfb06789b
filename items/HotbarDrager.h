#pragma once
// Moves the hotbar into the inventory panel while that panel is shown: enabled, the hotbar takes
// the position and scale of locateTo (and is drawn above the panel); disabled, those of
// locateBase.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HotbarDrager : public engine::Component {
public:
    engine::Ref<engine::GameObject> hotbar;
    engine::Ref<engine::Transform> locateTo;
    engine::Ref<engine::Transform> locateBase;

    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveTo(engine::Transform* marker);
};
