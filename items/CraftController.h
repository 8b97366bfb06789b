#pragma once
// The older three-tab crafting panel that crafts from the bag: three category panels, each with
// one CraftElement per craftable item, an ItemPanel that shows the chosen item, and the
// RequiresPanel (RequiresPanel.h) that lists what it needs and crafts it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ContaineerManager.h"
#include "items/ItemTable.h"

class ItemPanel;
class RequiresPanel;

class CraftController : public engine::Component {
public:
    engine::Ref<engine::GameObject> _craft1, _craft2, _craft3;
    engine::Ref<ItemPanel> _itemPanel;

    // Hide everything, then show the chosen category.
    void OpenCraft1();
    void OpenCraft2();
    void OpenCraft3();
    // Hides the three panels and the item panel.
    void CloseAll();
    void ShowCraftItemPanle(const Item& item);
};

// One craftable item in a category panel; its icon shows in its first child.
class CraftElement : public engine::Component {
public:
    int _id = 0;
    std::optional<ItemsImage> _image;
    std::optional<Item> _item;

    // Takes the item from the table and its icon from the registry.
    void Start() override;
    // Shows the item in the item panel of the CraftController on its grandparent.
    void OnClick();
};

class ItemPanel : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _discription;
    engine::Ref<RequiresPanel> _requiresPanel;

    // Shows itself with the item's icon, name and description, and the item's requirements.
    void ShowItem(const Item& item);
};
