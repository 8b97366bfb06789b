#pragma once
// The ingredient rows of the preview panel. Each row (UI_ResourceNeeded) shows an icon and
// "held/needed" in its second child's text: red while fewer are held than needed, else white.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/UI_Item.h"

class UI_Inventory;

class UI_ResourceNeeded : public engine::Component {
public:
    static inline const engine::Vector4 kEnough{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const engine::Vector4 kMissing{1.0f, 0.25f, 0.2f, 1.0f};

    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::Text> resourceCount;
    std::string transparent;   // sprite of an empty row

    // Shows `image` and "available/resourceCount", red when available is below the need.
    void Setup(const std::string& image, int resourceCount, int availableResource);
    // Empty row: the transparent sprite, "0", white.
    void Clear();

private:
    engine::Text* CountText() const;
};

class ResourceNeedController : public engine::Component {
public:
    engine::Ref<UI_Inventory> inv;
    std::vector<engine::Ref<UI_ResourceNeeded>> needs;   // the rows among the children, in order
    int current = 0;

    void Awake() override;
    // Clears every row, then fills one row per ingredient in order. Ingredients beyond the rows
    // are not shown (content checks keep recipes within the rows).
    void Setup(const std::vector<std::pair<engine::Ref<UI_Item>, int>>& required);
    int RowCount() const { return static_cast<int>(needs.size()); }
};
