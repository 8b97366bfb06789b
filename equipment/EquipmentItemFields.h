#pragma once
// What every hand tool carries for the equipment controller, and the answers it gives from them:
// the action button's image, the tool's sound and its delay, and the equipped mark. A tool derives
// from this beside engine::Component and answers the rest of IEquipmentItem itself.
#include <string>

#include "equipment/IEquipmentItem.h"

class EquipmentItemFields : public IEquipmentItem {
public:
    std::string multButtonImage;        // the action button's image while the tool is in hand
    engine::AudioClipPtr clip;          // the tool's sound
    float playDelay = 0.0f;             // seconds between a use and its sound
    bool isEquipedFlag = false;         // value behind isEquiped

    engine::AudioClipPtr Audio() const override { return clip; }
    float PlayDelay() const override { return playDelay; }
    std::string ButtonImage() const override { return multButtonImage; }
    bool isEquiped() const override { return isEquipedFlag; }
    void set_isEquiped(bool value) override { isEquipedFlag = value; }
};
