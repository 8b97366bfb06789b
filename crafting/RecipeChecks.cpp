/*
 * Goes through the catalogue in order and stops at the first craftable item that breaks a rule, so
 * `problem` describes one item at a time and is left untouched on success.
 */
#include "crafting/RecipeChecks.h"

#include <algorithm>

bool CheckRecipes(const std::vector<ItemDefinition>& items, int ingredientRows, std::string& problem) {
    for (const ItemDefinition& def : items) {
        if (!def.isCraftable) continue;
        const std::string where = "item " + std::to_string(def.itemID) + " (\"" + def.name + "\"): ";
        if (static_cast<int>(def.resourcesID.size()) > ingredientRows) {
            problem = where + "the recipe lists " + std::to_string(def.resourcesID.size()) +
                      " ingredients, but the crafting panel shows at most " + std::to_string(ingredientRows);
            return false;
        }
        // Counts only the entries before i. For ids 4, 7, 4 the first two pass, and i = 2 finds
        // one earlier 4.
        for (size_t i = 0; i < def.resourcesID.size(); ++i)
            if (std::count(def.resourcesID.begin(), def.resourcesID.begin() + static_cast<long>(i), def.resourcesID[i]) > 0) {
                problem = where + "ingredient " + std::to_string(def.resourcesID[i]) +
                          " is listed twice; give it once with the whole amount";
                return false;
            }
    }
    return true;
}
