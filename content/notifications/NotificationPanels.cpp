/*
 * Builds the loot, reward, needs and tutorial panels under a canvas, and a separate object whose
 * controllers point at them. Every body is made transparent and tied to an Animator that runs the
 * one shared controller. Each LateUpdate, a PanelSlide reads its animator's state and derives the
 * body's position and alpha from it, so whoever sets a trigger never touches the layout. The
 * reward clip has to be registered before the reward panel is built, because that panel looks it
 * up only once.
 */
#include "content/notifications/NotificationPanels.h"

#include <algorithm>
#include <memory>

#include "content/ui/UiParts.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/UI_Inventory.h"
#include "notifications/LootController.h"
#include "notifications/LootItem.h"
#include "notifications/LootNotification.h"
#include "notifications/NeedsNotification.h"
#include "notifications/NotificationController.h"
#include "notifications/RewardNotification.h"
#include "notifications/TutorialNotification.h"

using namespace engine;

namespace content {

namespace {

constexpr Vector4 kPanelColor{0.03f, 0.06f, 0.08f, 0.78f};
constexpr Vector4 kTextColor{1.0f, 0.96f, 0.85f, 1.0f};
constexpr Vector2 kLineSize{300, 46};

// The moving part of a panel or line: everything it shows, under a canvas group that fades it.
// The outer object keeps its place (a layout group may own it); the body slides inside it.
GameObject* AddBody(GameObject* holder, Vector2 hiddenOffset) {
    GameObject* body = FillParent("Body", holder->transform());
    auto* group = body->AddComponent<CanvasGroup>();
    // Transparent from the start, so that nothing flashes up before the first LateUpdate sets the
    // alpha.
    group->alpha = 0;
    group->blocksRaycasts = false;
    // The animator and the slide sit on the holder, which stays put; only the body's rectangle is
    // handed over to be moved.
    auto* animator = holder->AddComponent<Animator>();
    animator->runtimeAnimatorController = NotificationAnimator();
    auto* slide = holder->AddComponent<PanelSlide>();
    slide->animator = animator;
    slide->body = body->GetComponent<RectTransform>();
    slide->group = group;
    slide->hiddenOffset = hiddenOffset;
    AddImage(body, "inv/button", kPanelColor);
    return body;
}

// A text filling `parent` but for `inset`, its words set later.
Text* PanelText(GameObject* parent, int fontSize, TextAnchor alignment, float inset) {
    return AddText(FillParent("Text", parent->transform(), inset), "", fontSize, alignment, kTextColor);
}

// The loot panel and its hidden line template: the icon on the left, the text beside it.
GameObject* BuildLootPanel(Transform* canvas, UI_Inventory* inventory) {
    // The height holds six lines: each takes 46 plus the spacing of 6, so 6 * 52 = 312.
    GameObject* panel = UiObject("LootNotificationPanel", canvas, {0, 0.5f}, {0, 0.5f}, {kLineSize.x, 6 * 52.0f}, {12, 40});
    auto* layout = panel->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 6;
    // The lines keep their own kLineSize; the layout only places them.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;

    GameObject* line = UiObject("LootItem", panel->transform(), {0, 1}, {0, 1}, kLineSize, {0, 0});
    // 300 + 20 = 320 to the left, more than the line's width plus the panel's margin of 12, so a
    // hidden line is wholly past the edge.
    GameObject* body = AddBody(line, {-kLineSize.x - 20, 0});
    Image* icon = AddImage(UiObject("Icon", body->transform(), {0, 0.5f}, {0, 0.5f}, {38, 38}, {6, 0}), "inv/empty", {1, 1, 1, 1});
    // The icon covers 6 to 44, the label starts at 52 and is 244 wide, so it ends at 296, just
    // inside the line's 300.
    GameObject* label = UiObject("Label", body->transform(), {0, 0.5f}, {0, 0.5f}, {kLineSize.x - 56, kLineSize.y}, {52, 0});
    Text* text = PanelText(label, 18, TextAnchor::MiddleLeft, 0);
    auto* item = line->AddComponent<LootItem>();
    item->lootItemImage = icon;
    item->lootItemText = text;
    // The template is itself a child of the panel; left active it would show up as an empty line.
    line->SetActive(false);

    auto* loot = panel->AddComponent<LootNotification>();
    loot->lootItemsPanel = panel->transform();
    loot->lootItem = item;
    loot->invertory = inventory;
    return panel;
}

GameObject* BuildRewardPanel(Transform* canvas, UI_Inventory* inventory) {
    GameObject* panel = UiObject("RewardNotificationPanel", canvas, {0.5f, 1}, {0.5f, 1}, {380, 56}, {0, -52});
    GameObject* body = AddBody(panel, {0, 90});
    PanelText(body, 24, TextAnchor::MiddleCenter, 6)->text = "Quest reward received";
    auto* source = panel->AddComponent<AudioSource>();
    // Otherwise the fanfare could sound as soon as the panel is built.
    source->playOnAwake = false;
    // Without a registered sound the source simply has no clip; the panel is built all the same.
    source->clip = AudioClips::Has(kRewardSound) ? AudioClips::Get(kRewardSound) : nullptr;
    auto* reward = panel->AddComponent<RewardNotification>();
    reward->lootItemsPanel = body->transform();
    reward->invertory = inventory;
    return panel;
}

GameObject* BuildNeedsPanel(Transform* canvas) {
    GameObject* panel = UiObject("NeedsNotificationPanel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 48}, {0, 150});
    // This line stands mid-screen with no edge to slide behind, so it only drops 40 and the fade
    // does the hiding.
    GameObject* body = AddBody(panel, {0, 40});
    auto* needs = panel->AddComponent<NeedsNotification>();
    needs->notificationText = PanelText(body, 19, TextAnchor::MiddleCenter, 8);
    return panel;
}

GameObject* BuildTutorialPanel(Transform* canvas) {
    // Below the Menu button in the top-left corner, above the loot lines.
    GameObject* panel = UiObject("TutorialNotificationPanel", canvas, {0, 1}, {0, 1}, {440, 96}, {12, -66});
    // 460 is more than the width of 440 plus the margin of 12, so the hidden body clears the left
    // edge.
    GameObject* body = AddBody(panel, {-460, 0});
    auto* tutorial = panel->AddComponent<TutorialNotification>();
    tutorial->notificationText = PanelText(body, 18, TextAnchor::MiddleLeft, 12);
    return panel;
}

}  // namespace

std::shared_ptr<AnimatorController> NotificationAnimator() {
    // Made on the first call and kept for the whole run; the animators share these states but each
    // plays them on its own.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("NotificationPanel");
        c->AddTrigger("show");
        c->AddTrigger("hide");
        c->AddState("Hidden", 1.0f, AnimatorLoop::Loop);
        c->AddState("Show", kPanelSlideSeconds);
        c->AddState("Shown", 1.0f, AnimatorLoop::Loop);
        c->AddState("Hide", kPanelSlideSeconds);
        // The sliding states end by themselves: an exit time of 1 means one full pass, here
        // kPanelSlideSeconds.
        c->AddTransition("Show", "Shown").ExitTime(1.0f);
        c->AddTransition("Hide", "Hidden").ExitTime(1.0f);
        // Reachable from any state, but not from itself: a second "show" during the slide does not
        // start it over.
        c->AddAnyStateTransition("Show").When("show", AnimatorConditionMode::If).canTransitionToSelf = false;
        c->AddAnyStateTransition("Hide").When("hide", AnimatorConditionMode::If).canTransitionToSelf = false;
        return c;
    }();
    return controller;
}

void RegisterNotificationSounds() {
    using namespace engine::Synth;
    // Later scenes find the clip already there and skip the synthesis.
    if (AudioClips::Has(kRewardSound)) return;
    // A bright rising arpeggio over a soft bell: short enough not to cover the sea.
    Samples s = Melody({{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.5f}}, 0.12f, Waveform::Triangle,
                       Envelope{0.005f, 0.08f, 0.5f, 0.15f}, 0.5f);
    // Note 96 is one octave, twelve semitones, above the melody's last note, 84.
    Samples bell = Tone(Waveform::Sine, NoteFrequency(96), 0.5f, 0.15f);
    ApplyDecay(bell, 0.18f);
    MixAt(s, bell, 0.36f);
    // Comes after the mixing, so that the level holds for the sum of both sounds.
    Normalize(s, 0.45f);
    AudioClips::Register(ToClip(std::string(kRewardSound), std::move(s)));
}

void PanelSlide::Awake() {
    // The built position is the one to return to; if `body` is not set by now it stays at {0, 0}.
    if (RectTransform* rect = body.get()) shownPosition_ = rect->anchoredPosition();
}

float PanelSlide::Shown() {
    Animator* a = animator.get();
    // Without an animator the panel counts as shown rather than staying invisible for good.
    if (!a) return 1.0f;
    const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    // The looping states can run past 1, and the easing below is only meant for 0 to 1.
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    // Eased, so that a panel arrives softly instead of stopping dead.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, t = 0.5 gives 1 - 0.25 = 0.75 while showing and 0.25 while hiding.
    if (state.IsName("Show")) return eased;
    if (state.IsName("Shown")) return 1.0f;
    if (state.IsName("Hide")) return 1.0f - eased;
    return 0.0f;
}

void PanelSlide::LateUpdate() {
    const float shown = Shown();
    // For a loot line at 0.75 this is a quarter of the offset: -320 * 0.25 = -80.
    if (RectTransform* rect = body.get()) rect->set_anchoredPosition(shownPosition_ + hiddenOffset * (1.0f - shown));
    if (CanvasGroup* g = group.get()) g->alpha = shown;
}

GameObject* BuildNotifications(Transform* canvas, GameObject* inventoryRoot) {
    RegisterNotificationSounds();
    // Without a root, or without the component on it, the panels are still built and get a null
    // inventory.
    UI_Inventory* inventory = inventoryRoot ? inventoryRoot->GetComponent<UI_Inventory>() : nullptr;
    // The panels hang under the canvas, not under this object, which only carries the controllers.
    GameObject* root = GameObject::Create(kNotificationsObject);
    auto* controller = root->AddComponent<NotificationController>();
    controller->lootNotificationPanel = BuildLootPanel(canvas, inventory);
    controller->rewardNotificationPanel = BuildRewardPanel(canvas, inventory);
    controller->needsNotificationPanel = BuildNeedsPanel(canvas);
    controller->tutorialNotificationPanel = BuildTutorialPanel(canvas);
    auto* loot = root->AddComponent<LootController>();
    loot->inventory = inventory;
    return root;
}

}  // namespace content
