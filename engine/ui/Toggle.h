#pragma once
// A toggle: a click flips isOn (while active and interactable) and calls onValueChanged with the
// new value. `graphic` (a check mark) is shown while on and faded out while off.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the value and calls onValueChanged when it differs.
    void set_isOn(bool value);
    // Changes the value without calling onValueChanged.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
