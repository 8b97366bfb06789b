#pragma once
// The window's stand-in advertisement: a full-screen panel over everything, with a countdown and
// a close button. Closing it after the countdown has run out counts as watched to the end;
// closing it earlier counts as skipped, which grants no reward. While it shows, the pointer is
// free (the game may have it locked for looking around) so its close button can be clicked; it
// is handed back as it was on closing.
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdStandIn.h"

namespace content {

class AdPanel : public engine::Component {
public:
    static inline engine::Ref<AdPanel> instance;
    static constexpr float kSeconds = 5.0f;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    float remaining = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Shows an advertisement; `finished` is called once, when it is closed.
    void Open(platform::ads::AdKind kind, std::function<void(platform::ads::ShowOutcome)> finished);
    // The close button.
    void Close();
    bool IsOpen() const;

private:
    void Redraw();
    std::function<void(platform::ads::ShowOutcome)> finished_;
    engine::CursorLockMode lockBefore_ = engine::CursorLockMode::None;
    bool cursorShownBefore_ = true;
};

}  // namespace content
