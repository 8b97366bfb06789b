#pragma once
// A button: a click with the left button (pointer released over the object it was pressed on)
// calls onClick while the button is active and interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
