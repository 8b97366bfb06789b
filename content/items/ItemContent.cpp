#include "content/items/ItemContent.h"

#include <filesystem>

#include "content/player/AttributeAssets.h"
#include "engine/core/Prefab.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsList.h"

using namespace engine;

namespace content {

namespace {
std::vector<ItemDefinition>& Definitions() {
    static std::vector<ItemDefinition> definitions;
    return definitions;
}

GameObject* BuildItemTemplate(const ItemDefinition& def) {
    GameObject* go = nullptr;
    if (!def.prefab.empty() && Prefabs::Has(def.prefab)) go = Instantiate(def.prefab);
    // Until the tool or block of an item exists, the item is a plain one: it can be held,
    // counted and crafted, and using it does nothing.
    if (!go) go = GameObject::Create(def.name);
    go->set_name(def.name);
    UI_Item* item = go->GetComponent<UI_Item>();
    if (!item) item = go->AddComponent<UI_Item>();
    def.ApplyTo(*item);
    return go;
}
}  // namespace

bool LoadItemCatalogueText(std::string_view json, std::string_view source, std::string& problem) {
    std::vector<ItemDefinition> items;
    std::string why;
    if (!ParseItemCatalogue(json, items, why)) {
        problem = std::string(source) + ": " + why;
        return false;
    }
    for (const ItemDefinition& def : items)
        Prefabs::Register("Item:" + def.name, [def] { return BuildItemTemplate(def); });
    Definitions() = std::move(items);
    return true;
}

bool LoadItemCatalogue(std::string& problem) {
    const std::filesystem::path path = ContentDataFolder() / "items.json";
    std::string error;
    auto text = ReadFile(path, &error, 16u * 1024u * 1024u);
    if (!text) {
        problem = path.string() + ": cannot be read (" + error + ")";
        return false;
    }
    return LoadItemCatalogueText(*text, path.string(), problem);
}

const std::vector<ItemDefinition>& ItemDefinitions() { return Definitions(); }

std::string ItemTemplateName(int id) {
    const auto& defs = Definitions();
    if (id < 0 || id >= static_cast<int>(defs.size())) return {};
    return "Item:" + defs[static_cast<size_t>(id)].name;
}

void FillItemsList(UI_ItemsList& list) {
    const auto& defs = Definitions();
    list.allItems.clear();
    std::string missing;
    for (const ItemDefinition& def : defs)
        if (!def.prefab.empty() && !Prefabs::Has(def.prefab)) missing += (missing.empty() ? "" : ", ") + def.prefab;
    if (!missing.empty()) Log::Warning("Items whose templates are not registered yet are plain items: " + missing);
    for (const ItemDefinition& def : defs) {
        GameObject* t = Prefabs::Get("Item:" + def.name);
        list.allItems.emplace_back(t ? t->GetComponent<UI_Item>() : nullptr);
    }
    for (const ItemDefinition& def : defs) {
        UI_Item* item = list.Get(def.itemID);
        if (item && def.Blueprint >= 0) item->Blueprint = list.Get(def.Blueprint);
    }
}

}  // namespace content
