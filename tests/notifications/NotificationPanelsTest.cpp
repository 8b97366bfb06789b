// The notification panels' timing: loot lines one per second, the reward banner's show and hide,
// the needs queue (5 s each, a second between, no repeats) and the tutorial panel's retries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/notifications/NotificationPanels.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "notifications/LootItem.h"
#include "notifications/LootNotification.h"
#include "notifications/NeedsNotification.h"
#include "notifications/RewardNotification.h"
#include "notifications/TutorialNotification.h"
#include "tests/items/InventoryFixture.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {

Animator* AddAnimator(GameObject* go) {
    auto* a = go->AddComponent<Animator>();
    a->runtimeAnimatorController = content::NotificationAnimator();
    return a;
}

// A loot or reward panel with a hidden line template (icon and text, on the shared animator).
template <class Panel>
Panel* MakeListPanel(InventoryFixture& f, const char* name) {
    GameObject* panel = f.Create(name);
    GameObject* line = f.Create("LootItem", panel->transform());
    line->SetActive(false);
    AddAnimator(line);
    auto* item = line->AddComponent<LootItem>();
    item->lootItemImage = f.Create("Icon", line->transform())->AddComponent<Image>();
    item->lootItemText = f.Create("Text", line->transform())->AddComponent<Text>();
    if constexpr (std::is_same_v<Panel, RewardNotification>) {
        AddAnimator(panel);
        auto* sound = panel->AddComponent<AudioSource>();
        sound->clip = AudioClip::Create("fanfare", std::vector<float>(44100, 0.2f));
    }
    auto* p = panel->AddComponent<Panel>();
    p->lootItemsPanel = panel->transform();
    p->lootItem = item;
    p->invertory = f.inventory;
    return p;
}

// The lines a panel made (its children but the template), and how many of them are on screen.
std::vector<LootItem*> Lines(Component* panel) {
    std::vector<LootItem*> out;
    for (int i = 0; i < panel->transform()->childCount(); ++i) {
        GameObject* go = panel->transform()->GetChild(i)->gameObject();
        if (go->activeSelf() && !go->isBeingDestroyed()) out.push_back(go->GetComponent<LootItem>());
    }
    return out;
}
bool OnScreen(Animator* a) {
    const AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
    return s.IsName("Show") || s.IsName("Shown");
}
int Shown(Component* panel) {
    int n = 0;
    for (LootItem* line : Lines(panel)) n += OnScreen(line->animatorController.get()) ? 1 : 0;
    return n;
}

// A text panel on the shared animator, with its text.
template <class Panel>
Panel* MakeTextPanel(InventoryFixture& f) {
    GameObject* panel = f.Create("Panel");
    AddAnimator(panel);
    auto* p = panel->AddComponent<Panel>();
    p->notificationText = f.Create("Text", panel->transform())->AddComponent<Text>();
    return p;
}

// Plays timed requests to a text panel and notes what it put on screen, sampled every frame:
// each showing as its time and text. A showing begins when the panel's animator enters "Show".
template <class Panel>
std::vector<std::pair<double, std::string>> Play(InventoryFixture& f, Panel* panel,
                                                 const std::vector<std::pair<double, std::string>>& requests,
                                                 double tail) {
    std::vector<std::pair<double, std::string>> seen;
    Animator* a = panel->animatorController.get();
    bool wasShowing = false;
    int frame = 0;
    const double end = (requests.empty() ? 0 : requests.back().first) + tail;
    size_t next = 0;
    for (;;) {
        while (next < requests.size() && requests[next].first <= frame / 60.0 + 1e-9)
            panel->GetNotification(requests[next++].second);
        if (frame / 60.0 > end) break;
        f.StepFrames(1);
        ++frame;
        const bool showing = a->GetCurrentAnimatorStateInfo(0).IsName("Show");
        if (showing && !wasShowing) seen.emplace_back(frame / 60.0, panel->notificationText->text);
        wasShowing = showing;
    }
    return seen;
}

}  // namespace

TEST(LootPanel, ShowsOneLinePerSecondKeepsThemThreeSecondsAndRemovesThemASecondAfterHiding) {
    InventoryFixture f;
    auto* panel = MakeListPanel<LootNotification>(f, "LootPanel");
    f.StepFrames(1);
    panel->GetNotification(std::vector<LootParam>{{InventoryFixture::kWood, 2}, {InventoryFixture::kStone, 1}, {InventoryFixture::kRope, 3}});
    f.StepFrames(1);
    ASSERT_EQ(Lines(panel).size(), 3u);
    EXPECT_EQ(Lines(panel)[0]->lootItemText->text, "2x wood");
    EXPECT_EQ(Lines(panel)[1]->lootItemText->text, "1x stone");
    EXPECT_EQ(Lines(panel)[2]->lootItemText->text, "3x rope");
    EXPECT_EQ(Lines(panel)[0]->lootItemImage->sprite, f.inventory->GetItem(InventoryFixture::kWood)->itemPreview);
    // Lines come one per second, all stay until three seconds after the last one came.
    const struct {
        double at;
        int shown;
    } timeline[] = {{0.5, 1}, {1.5, 2}, {2.5, 3}, {5.9, 3}, {6.2, 0}};
    double now = 1.0 / 60;
    for (const auto& point : timeline) {
        f.StepSeconds(point.at - now);
        now = point.at;
        EXPECT_EQ(Shown(panel), point.shown) << "at " << point.at << " s";
    }
    f.StepSeconds(1.0);
    EXPECT_TRUE(Lines(panel).empty());
    EXPECT_EQ(panel->lootItems.size(), 3u);
}

TEST(LootPanel, TwoListsCloseTogetherRunSideBySide) {
    InventoryFixture f;
    auto* panel = MakeListPanel<LootNotification>(f, "LootPanel");
    f.StepFrames(1);
    panel->GetNotification(std::vector<LootParam>{{InventoryFixture::kWood, 1}});
    f.StepSeconds(0.5);
    panel->GetNotification(std::vector<LootParam>{{InventoryFixture::kStone, 4}});
    f.StepFrames(1);
    EXPECT_EQ(Shown(panel), 2);
    EXPECT_EQ(panel->lootItems, (std::vector<LootParam>{{InventoryFixture::kStone, 4}}));
}

TEST(RewardPanel, ShowsWithItsSoundAndHidesThreeSecondsLaterWhenItsListIsEmpty) {
    InventoryFixture f;
    auto* panel = MakeListPanel<RewardNotification>(f, "RewardPanel");
    f.StepFrames(1);
    panel->GetNotification(std::vector<LootParam>{});
    f.StepFrames(1);
    Animator* a = panel->animatorController.get();
    EXPECT_TRUE(OnScreen(a));
    EXPECT_TRUE(panel->GetComponent<AudioSource>()->isPlaying());
    f.StepSeconds(2.9);
    EXPECT_TRUE(OnScreen(a));
    f.StepSeconds(0.2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_TRUE(Lines(panel).empty());
}

TEST(NeedsPanel, ShowsQueuedTextsFiveSecondsEachWithASecondBetweenAndNeverTwiceWhileQueued) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, std::string>> requests;   // time, text
        std::vector<std::pair<double, std::string>> showings;
    };
    const Case cases[] = {
        {"two texts at once", {{0, "Thirsty"}, {0, "Hungry"}}, {{0, "Thirsty"}, {6, "Hungry"}}},
        {"the same text while queued", {{0, "Thirsty"}, {0, "Hungry"}, {0, "Hungry"}}, {{0, "Thirsty"}, {6, "Hungry"}}},
        {"the same text while on screen", {{0, "Thirsty"}, {2, "Thirsty"}}, {{0, "Thirsty"}}},
        // Once its time is up a text may come again, and then shows at once.
        {"the same text once it went", {{0, "Thirsty"}, {5.5, "Thirsty"}}, {{0, "Thirsty"}, {5.5, "Thirsty"}}},
        {"three texts", {{0, "A"}, {0, "B"}, {1, "C"}}, {{0, "A"}, {6, "B"}, {12, "C"}}},
    };
    for (const Case& c : cases) {
        InventoryFixture f;
        auto* panel = MakeTextPanel<NeedsNotification>(f);
        f.StepFrames(1);
        const auto seen = Play(f, panel, c.requests, 18);
        ASSERT_EQ(seen.size(), c.showings.size()) << c.what;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].second, c.showings[i].second) << c.what;
            // A showing starts in the frame after the request or after the wait ends.
            EXPECT_NEAR(seen[i].first, c.showings[i].first, 0.05) << c.what << ": " << seen[i].second;
        }
        EXPECT_TRUE(panel->notificationQueue.empty()) << c.what;
        EXPECT_FALSE(panel->isSending) << c.what;
    }
}

TEST(TutorialPanel, ARequestWhileBusyWaitsUntilASecondAfterTheHideAndShowsTheLatestText) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, std::string>> requests;
        std::vector<std::string> showings;
        double firstRetryShowsAfter;   // the busy period's end
    };
    const Case cases[] = {
        {"one text while busy", {{0, "A"}, {1, "B"}}, {"A", "B"}, 6},
        // Each waiting request shows in its turn, each with the latest text.
        {"three texts while busy", {{0, "Q"}, {1, "A"}, {1.2, "B"}, {1.4, "C"}}, {"Q", "C", "C", "C"}, 6},
        {"a text after the panel freed", {{0, "A"}, {7, "B"}}, {"A", "B"}, 7},
    };
    for (const Case& c : cases) {
        InventoryFixture f;
        auto* panel = MakeTextPanel<TutorialNotification>(f);
        f.StepFrames(1);
        const auto seen = Play(f, panel, c.requests, 30);
        ASSERT_EQ(seen.size(), c.showings.size()) << c.what;
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].second, c.showings[i]) << c.what << " #" << i;
        // Not at once, but within half a second after the panel is free again.
        EXPECT_GE(seen[1].first, c.firstRetryShowsAfter - 0.01) << c.what;
        EXPECT_LE(seen[1].first, c.firstRetryShowsAfter + 0.55) << c.what;
        for (size_t i = 2; i < seen.size(); ++i) EXPECT_GE(seen[i].first - seen[i - 1].first, 6.0 - 0.01) << c.what;
        EXPECT_FALSE(panel->isNotificationShow) << c.what;
    }
}
