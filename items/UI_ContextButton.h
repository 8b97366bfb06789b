#pragma once
// On the context-menu object: the slot the menu's actions (use, drop, split) act on.
#include "engine/core/Component.h"

class UI_ContextButton : public engine::Component {
public:
    int slotID = 0;
};
