#pragma once
// Checks of the recipes in the item catalogue that the crafting panel relies on, run when the
// content loads: an ingredient listed twice would be shown and counted as two rows of the same
// item, and a recipe with more ingredients than the preview panel has rows would hide the rest.
#include <string>
#include <vector>

#include "items/ItemCatalogue.h"

// False, naming the item, when a recipe lists an ingredient id twice or lists more than
// `ingredientRows` ingredients.
bool CheckRecipes(const std::vector<ItemDefinition>& items, int ingredientRows, std::string& problem);
