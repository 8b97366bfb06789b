#pragma once
// The hammer's small panel of build choices: each button shows the icon of its item and, when
// clicked, tells the panel, which hides itself. A button without an item (id -1) shows nothing
// and ignores clicks.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class HammerBuildElement : public engine::Component {
public:
    int _itemId = -1;
    engine::Ref<engine::Image> _image;
    std::string _sprite;   // the icon registered for the item

    // Takes the image beside it (only with an item).
    void Awake() override;
    // Shows the item's icon.
    void Start() override;
    // The button's click: tells the panel on the parent object.
    void OnClick();
};

class HammerBuildController : public engine::Component {
public:
    // A choice was made: the panel hides.
    void Choose(HammerBuildElement* element);
};
