#pragma once
// A small tool for tests: it counts its uses, can be made busy (then it refuses to be put away),
// asks for the action button at a chosen priority and can report the moment it is put away.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "equipment/IEquipmentItem.h"

class TestTool : public engine::Component, public IEquipmentItem {
public:
    EPriority priority = EPriority::Secondary;
    std::string buttonImage = "test_tool";
    engine::AudioClipPtr clip;
    float playDelay = 0.0f;
    bool busy = false;
    bool equipped = false;
    int interactions = 0;
    std::function<void()> onPutAway;   // called when the equipment puts it away


    engine::AudioClipPtr Audio() const override { return clip; }
    float PlayDelay() const override { return playDelay; }
    std::string ButtonImage() const override { return buttonImage; }
    bool isAbleToUnequip() const override { return !busy; }
    bool isEquiped() const override { return equipped; }
    void set_isEquiped(bool value) override {
        if (equipped && !value && onPutAway) onPutAway();
        equipped = value;
    }
    EPriority Priority() const override { return priority; }
    void Interact() override { ++interactions; }
};
