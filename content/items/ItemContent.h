#pragma once
// The item catalogue as content: read from items.json in the data folder (ContentDataFolder,
// content/player/AttributeAssets.h), checked, and registered as one template per item ("Item:" +
// its name), built on first use from the item's prefab (when that template is registered) with a
// UI_Item carrying the designer fields; and one template per bundle ("Bundle:" + its name): an
// object with the bundle's UI_ItemsBunch and a trigger box, which the drifting resources, the
// island resources and the quest props dress with their looks.
#include <string>
#include <string_view>
#include <vector>

#include "items/ItemCatalogue.h"

class UI_ItemsList;

namespace engine {
class GameObject;
}

namespace content {

// Reads, checks and registers the catalogue. False with a reason naming the file and the entry
// when it is missing or broken (the game then refuses to start). The item templates are built
// when first used (FillItemsList), so the templates they name as prefabs must be registered by
// then; an item whose prefab is missing then is a plain item, and one warning lists them.
bool LoadItemCatalogue(std::string& problem);
// The same from a given text (tests, tools); `source` names it in problems.
bool LoadItemCatalogueText(std::string_view json, std::string_view source, std::string& problem);

// The definitions of the last successful load (empty before).
const std::vector<ItemDefinition>& ItemDefinitions();
const std::vector<BundleDefinition>& BundleDefinitions();
// The bundle of that name or designer id, or nullptr (an id shared by several: the first).
const BundleDefinition* FindBundle(std::string_view name);
const BundleDefinition* FindBundle(int designerId);
// The template name of a bundle ("Bundle:" + name).
std::string BundleTemplateName(const BundleDefinition& bundle);
// A new object named `name` from the bundle's template (its items and trigger box), or a bare
// one when there is no bundle or its template is not registered.
engine::GameObject* InstantiateBundle(const BundleDefinition* bundle, const std::string& name);
// The template name of item `id` ("Item:" + name), or empty outside the catalogue.
std::string ItemTemplateName(int id);
// Fills a catalogue component with the item templates in id order and links each recipe's
// Blueprint to its template.
void FillItemsList(UI_ItemsList& list);

}  // namespace content
