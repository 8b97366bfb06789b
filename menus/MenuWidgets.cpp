/*
 * Small independent components, each acting through its own engine callbacks and sharing no state
 * with the others. Some write their value again every frame, so changes made elsewhere do not
 * last. The slider and scroll view pair instead reacts to change events in both directions.
 */
#include "menus/MenuWidgets.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void SafeClose::OnEnable() { StartCoroutine(CloseLater()); }
// Without this, a panel hidden after 1 second and shown again at once would be closed by the old
// timer 2 seconds later.
void SafeClose::OnDisable() { StopAllCoroutines(); }

engine::Routine SafeClose::CloseLater() {
    co_await engine::Wait(kSeconds);
    gameObject()->SetActive(false);
}

void HideMouse::Start() {
    MouseToggle = false;
    Apply();
}

void HideMouse::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    MouseToggle = !MouseToggle;
    Apply();
}

void HideMouse::Apply() {
    engine::Cursor::set_lockState(MouseToggle ? engine::CursorLockMode::None : engine::CursorLockMode::Confined);
    engine::Cursor::set_visible(MouseToggle);
}

void scroolFuckingFix::Update() {
    if (engine::Scrollbar* bar = scroll.get()) bar->set_size(0.0f);
}

void SliderLikeScrollbarBleat::Start() {
    if (engine::ScrollRect* rect = scrollRect.get())
        rect->onValueChanged.AddPersistentListener(this, &SliderLikeScrollbarBleat::OnScrolled);
}

void SliderLikeScrollbarBleat::ChangeScrollPos() {
    engine::Slider* s = slider.get();
    engine::ScrollRect* rect = scrollRect.get();
    if (!s || !rect) return;
    isHandled = true;
    // The sign flips both ways: a slider at -0.25 puts the scroll view at 0.25.
    rect->set_verticalNormalizedPosition(-s->value());
}

void SliderLikeScrollbarBleat::OnScrolled(engine::Vector2) {
    engine::Slider* s = slider.get();
    engine::ScrollRect* rect = scrollRect.get();
    if (!s || !rect) return;
    // Set without notifying, so the slider's handler does not move the scroll view again in
    // answer.
    s->SetValueWithoutNotify(-rect->verticalNormalizedPosition());
}

void mistanimatehelper::Update() {
    if (engine::ParticleSystem* particles = material.get()) particles->SetColor("_TintColor", color);
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    // Scaled by frame time: a 0.02 second frame adds 2 degrees. The sum is kept in angle, not read
    // back from the transform.
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform()->set_eulerAngles(angle);
}
