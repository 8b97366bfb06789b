#pragma once
// The notification panels of a game scene, built over the HUD: the loot panel on the left (one
// line per received item, icon and "<count>x <name>", sliding in from the left edge), the reward
// banner at the top with its fanfare, the needs line above the middle and the tutorial panel at
// the top left. Each panel and each loot line runs the shared "show"/"hide" animator; a
// PanelSlide turns its state into a slide and a fade. The scene's NotificationController and
// LootController sit on the returned object.
#include <string_view>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace content {

inline constexpr std::string_view kRewardSound = "reward";
inline constexpr const char* kNotificationsObject = "Notifications";
// The states of the panels' animator: hidden, sliding in, shown, sliding out.
inline constexpr float kPanelSlideSeconds = 0.35f;

// Slides and fades `body` by the state of `animator`: hidden it sits `hiddenOffset` away from
// where it was built and is transparent; shown it is in place and opaque.
class PanelSlide : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RectTransform> body;
    engine::Ref<engine::CanvasGroup> group;
    engine::Vector2 hiddenOffset{0, 0};

    void Awake() override;
    void LateUpdate() override;
    // 0 hidden, 1 shown, in between while sliding.
    float Shown();

private:
    engine::Vector2 shownPosition_{0, 0};
};

// The animator every panel and loot line shares (triggers "show" and "hide").
std::shared_ptr<engine::AnimatorController> NotificationAnimator();
// Makes the reward fanfare and registers it under kRewardSound (once).
void RegisterNotificationSounds();

// Builds the four panels under `canvas`, reading names and icons through the inventory on
// `inventoryRoot` ("Tidewell"). Returns kNotificationsObject.
engine::GameObject* BuildNotifications(engine::Transform* canvas, engine::GameObject* inventoryRoot);

}  // namespace content
