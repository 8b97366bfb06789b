#pragma once
// Swaps the simple and the detailed water by graphics level (above 2: detailed).
#include "engine/core/GameObject.h"
#include "framework/services/PreferenceListeners.h"

class WaterQualityController : public engine::Component, public IOnGraphicPreferenceChanged {
public:
    engine::Ref<engine::GameObject> _waterLow;
    engine::Ref<engine::GameObject> _waterUltra;
    void OnGraphicPreferenceChanged(int level) override;
};
