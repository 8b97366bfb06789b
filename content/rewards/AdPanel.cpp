#include "content/rewards/AdPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;
using platform::ads::AdKind;
using platform::ads::ShowOutcome;

namespace content {

void AdPanel::Awake() {
    if (instance.get()) return;
    instance = this;
    // The panel's canvas goes along to later scenes, as the advertising wrappers do.
    DontDestroyOnLoad(gameObject());
}

void AdPanel::OnDestroy() {
    if (instance.get() != this) return;
    instance = nullptr;
    // A showing that nobody can close any more ends as skipped.
    if (finished_) std::exchange(finished_, nullptr)(ShowOutcome::Skipped);
}

bool AdPanel::IsOpen() const { return finished_ != nullptr; }

void AdPanel::Open(AdKind kind, std::function<void(ShowOutcome)> finished) {
    // One advertisement at a time: a second one ends at once, unseen.
    if (finished_) return finished(ShowOutcome::FailedToShow);
    finished_ = std::move(finished);
    remaining = kSeconds;
    lockBefore_ = Cursor::lockState();
    cursorShownBefore_ = Cursor::visible();
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
    if (Text* t = title.get())
        t->text = kind == AdKind::Rewarded ? "Advertisement - watch to the end for your reward" : "Advertisement";
    if (GameObject* p = panel.get()) {
        p->SetActive(true);
        p->transform()->SetAsLastSibling();
    }
    Redraw();
}

void AdPanel::Update() {
    if (!finished_) return;
    // A scene that starts behind the panel locks the pointer for looking round: it is the
    // game's wish for after the panel, and the pointer stays free meanwhile.
    if (Cursor::lockState() != CursorLockMode::None) {
        lockBefore_ = Cursor::lockState();
        cursorShownBefore_ = Cursor::visible();
        Cursor::set_lockState(CursorLockMode::None);
        Cursor::set_visible(true);
    }
    if (remaining <= 0) return;
    // Real time: the game may be paused behind the advertisement.
    remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime());
    Redraw();
}

void AdPanel::Close() {
    if (!finished_) return;
    const ShowOutcome outcome = remaining <= 0 ? ShowOutcome::Completed : ShowOutcome::Skipped;
    if (GameObject* p = panel.get()) p->SetActive(false);
    Cursor::set_lockState(lockBefore_);
    Cursor::set_visible(cursorShownBefore_);
    std::exchange(finished_, nullptr)(outcome);
}

void AdPanel::Redraw() {
    Text* t = countdown.get();
    if (!t) return;
    t->text = remaining > 0 ? "The advertisement ends in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s"
                            : "The advertisement has ended: close it";
}

}  // namespace content
