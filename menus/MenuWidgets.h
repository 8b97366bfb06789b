#pragma once
// The small interface components of the menus and the intro.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

// A panel that closes itself 3 seconds after it is shown; hiding it earlier cancels the close.
class SafeClose : public engine::Component {
public:
    static constexpr float kSeconds = 3.0f;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CloseLater();
};

// Keeps the cursor confined to the window and hidden; each Escape toggles between that and a
// free, visible cursor.
class HideMouse : public engine::Component {
public:
    bool MouseToggle = false;   // true while the cursor is free
    void Start() override;
    void Update() override;

private:
    void Apply();
};

// Keeps its scrollbar's handle at size 0 every frame.
class scroolFuckingFix : public engine::Component {
public:
    engine::Ref<engine::Scrollbar> scroll;
    void Update() override;
};

// A slider that stands for a scroll view's vertical position, negated both ways.
class SliderLikeScrollbarBleat : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::ScrollRect> scrollRect;
    bool isHandled = false;
    // Listens to the scroll view's moves.
    void Start() override;
    // The slider's change handler: the scroll view follows the slider.
    void ChangeScrollPos();
    // The scroll view moved: the slider follows it.
    void OnScrolled(engine::Vector2 position);
};

// Tints its particle system's material ("_TintColor") with `color` every frame.
class mistanimatehelper : public engine::Component {
public:
    engine::Vector4 color{1, 1, 1, 1};
    engine::Ref<engine::ParticleSystem> material;
    void Update() override;
};

// A steady spin of 100 degrees per second about the vertical axis.
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;
    engine::Vector3 angle{0, 0, 0};
    void Start() override;
    void Update() override;
};
