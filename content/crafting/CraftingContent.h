#pragma once
// The crafting designer data, read from crafting.json in the data folder: the boost table, the
// queues of the player's own tabs, how many ingredient rows the preview panel has and the
// full-inventory message. Loading also checks the catalogue's recipes against the panel
// (crafting/RecipeChecks.h), so a bad recipe or table stops the game at start with the reason.
//
// {"ingredientRows": n >= 1, "fullInventoryMessage": text,
//  "boosts": [{"timeLimit", "timeBoost"}, ...] by ascending timeLimit,
//  "queues": [{"group": one of CraftingGroups, "limit": >= 1, "type": "Default" | "Parallel"}]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/CraftBoostConfig.h"
#include "crafting/CraftingQueue.h"

namespace content {

struct CraftQueueSettings {
    std::string group;
    int limit = 1;
    QueueType type = QueueType::Default;
};

struct CraftingSettings {
    int ingredientRows = 4;
    std::string fullInventoryMessage;
    std::shared_ptr<const CraftBoostConfig> boosts = std::make_shared<CraftBoostConfig>();
    std::vector<CraftQueueSettings> queues;
};

// Reads and checks crafting.json and the loaded catalogue's recipes. False with a reason naming
// the file and the entry.
bool LoadCraftingContent(std::string& problem);
// The same from a given text, checking recipes against the loaded catalogue (tests).
bool LoadCraftingContentText(std::string_view json, std::string_view source, std::string& problem);
// The settings of the last successful load (the defaults before).
const CraftingSettings& Crafting();

}  // namespace content
