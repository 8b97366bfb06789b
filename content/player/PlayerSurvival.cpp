#include "content/player/PlayerSurvival.h"

#include "content/player/AttributeAssets.h"
#include "engine/log/Log.h"
#include "player/AttributeController.h"

namespace content {

Unit* AddPlayerSurvival(engine::GameObject* player) {
    if (!player)
        return nullptr;
    const AttributeAssets* assets = ShippedAttributeAssets();
    if (!assets || !assets->HasSet(kPlayerAttributeSet)) {
        engine::Log::Error(std::string("The player gets no survival loop: no \"") + kPlayerAttributeSet +
                           "\" attribute set in the designer data");
        return nullptr;
    }
    auto* attributes = player->AddComponent<AttributeController>();
    attributes->SetAttributes(assets->Set(kPlayerAttributeSet));
    auto* unit = player->AddComponent<Unit>();
    unit->attributeController = attributes;
    return unit;
}

}  // namespace content
