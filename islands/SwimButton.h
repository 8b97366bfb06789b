#pragma once
// A button of the island choice panel: a click chooses island `id`; a negative id closes the
// panel. It binds its own button's click before its first frame.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class SwimButton : public engine::Component {
public:
    int id = 0;
    engine::Ref<engine::Button> button;

    void Start() override;
    void travelToIsland();
};
