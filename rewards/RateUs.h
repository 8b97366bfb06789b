#pragma once
// The rating prompt: offered at every sixth call of ShowRateUsWindow() while online, never while
// offline. Whether the game is online is checked once at start, in the background, against
// "RateUsCheckUrl"; any error counts as offline. Yes() opens the store's app-details page for this
// game through the application's URL opener (never a shell).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class WebRequest;
}  // namespace engine

class RateUs : public engine::Component {
public:
    engine::Ref<engine::GameObject> _rateUsWindow;
    int _count = 5;
    bool _internet = false;

    void Start() override;
    void OnDestroy() override;
    void Yes();
    void No();
    void ShowRateUsWindow();
    // The first 80 characters of the answer's body for statuses 200 to 298; empty otherwise.
    static std::string BodyStart(int status, const std::string& body, bool transferOk);
    // The store page's address for this game.
    static std::string StoreAddress();

private:
    engine::Routine GetHtmlFromUri(std::string resource);
    std::shared_ptr<engine::WebRequest> request_;
};
