#include "content/items/ItemContent.h"

#include <filesystem>

#include "content/player/AttributeAssets.h"
#include "engine/core/Prefab.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsBunch.h"
#include "items/UI_ItemsList.h"

using namespace engine;

namespace content {

namespace {
std::vector<ItemDefinition>& Definitions() {
    static std::vector<ItemDefinition> definitions;
    return definitions;
}
std::vector<BundleDefinition>& Bundles() {
    static std::vector<BundleDefinition> bundles;
    return bundles;
}

// Templates never wake; each copy does, with its records in place: it then adds 1000 to the
// designer id and draws its counts, as a designer-made bunch does.
GameObject* BuildBundleTemplate(const BundleDefinition& def) {
    GameObject* go = GameObject::Create(def.name);
    auto* bunch = go->AddComponent<UI_ItemsBunch>();
    bunch->id = def.id;
    bunch->bunches = def.bunches;
    // The hook, the raft's edges and the player's aim find it through a trigger volume.
    auto* box = go->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({0.6f, 0.4f, 0.6f});
    return go;
}

GameObject* BuildItemTemplate(const ItemDefinition& def) {
    GameObject* go = nullptr;
    if (!def.prefab.empty() && Prefabs::Has(def.prefab)) go = Instantiate(def.prefab);
    // Until the tool or block of an item exists, the item is a plain one: it can be held,
    // counted and crafted, and using it does nothing.
    if (!go) go = GameObject::Create(def.name);
    // Copies are named after the template ("BoatBuildingBlock(Clone)"), and other parts of the
    // game find them by that name: the designer's object name wins, then the prefab's own name
    // (only the "(Clone)" of the copy made here is taken off), and a plain item keeps its
    // display name.
    if (!def.objectName.empty())
        go->set_name(def.objectName);
    else if (const std::string& own = go->name(); own.ends_with("(Clone)"))
        go->set_name(own.substr(0, own.size() - 7));
    UI_Item* item = go->GetComponent<UI_Item>();
    if (!item) item = go->AddComponent<UI_Item>();
    def.ApplyTo(*item);
    return go;
}
}  // namespace

bool LoadItemCatalogueText(std::string_view json, std::string_view source, std::string& problem) {
    ItemCatalogueData data;
    std::string why;
    if (!ParseItemCatalogue(json, data, why)) {
        problem = std::string(source) + ": " + why;
        return false;
    }
    for (const ItemDefinition& def : data.items)
        Prefabs::Register("Item:" + def.name, [def] { return BuildItemTemplate(def); });
    for (const BundleDefinition& def : data.bundles)
        Prefabs::Register(BundleTemplateName(def), [def] { return BuildBundleTemplate(def); });
    Definitions() = std::move(data.items);
    Bundles() = std::move(data.bundles);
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

const std::vector<BundleDefinition>& BundleDefinitions() { return Bundles(); }

const BundleDefinition* FindBundle(std::string_view name) {
    for (const BundleDefinition& b : Bundles())
        if (b.name == name) return &b;
    return nullptr;
}

const BundleDefinition* FindBundle(int designerId) {
    for (const BundleDefinition& b : Bundles())
        if (b.id == designerId) return &b;
    return nullptr;
}

std::string BundleTemplateName(const BundleDefinition& bundle) { return "Bundle:" + bundle.name; }

GameObject* InstantiateBundle(const BundleDefinition* bundle, const std::string& name) {
    GameObject* go = bundle ? Instantiate(BundleTemplateName(*bundle)) : nullptr;
    if (!go) go = GameObject::Create(name);
    go->set_name(name);
    return go;
}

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
