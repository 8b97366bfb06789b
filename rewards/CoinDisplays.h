#pragma once
// The two coin displays. Both show the player's coins without reading a file in any frame:
//   InGameCoins  starts from the player record and then follows the "Coins" attribute of the
//                watched controller, rewriting its text only when the count changes.
//   CoinsUpdate  shows the record's coins before its first frame and again on Coins() (a UI
//                event), from the record FileManager keeps in memory.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "persistence/SaveRecords.h"

class AttributeController;

class InGameCoins : public engine::Component {
public:
    static inline engine::Ref<InGameCoins> instance;
    engine::Ref<engine::Text> coins;
    engine::Ref<AttributeController> attributes;  // the player's; unset: found on the scene's Unit
    PlayerStats stats;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(int count);
    int shown_ = -1;
};

class CoinsUpdate : public engine::Component {
public:
    static inline engine::Ref<CoinsUpdate> instance;
    engine::Ref<engine::Text> coins;
    PlayerStats stats;

    void Start() override;
    void OnDestroy() override;
    void Coins();
};
