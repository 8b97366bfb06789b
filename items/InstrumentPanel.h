#pragma once
// The older instrument strip: one cell (InstrumentElement) per usable entry of the older bag, in
// bag order; the cells past the last usable entry are shown empty. The strip is one of the bag's
// listeners. A cell's click reaches the strip, which does nothing with it yet.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"
#include "player/Unit.h"

class InstrumentPanel;

class InstrumentElement : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _count;
    engine::Ref<engine::Image> _active;   // marks the active cell
    BagItem _item;
    bool _isEmpty = true;

    const BagItem& Item() const { return _item; }
    // Stores the entry (empty when its count is 0 or less or its id is -1) and redraws.
    void SetItem(const BagItem& item);
    bool IsEmpty() const { return _isEmpty; }
    void SetElementActive(bool active);
    // Marks the cell empty (the entry is kept) and redraws.
    void Clear();
    // Empty: image and count hidden. Otherwise the id's registry icon and the count, which is
    // blank for a single unit.
    void DrawSelf();
    void OnElementClick();
};

class InstrumentPanel : public engine::Component, public IOnBagChanged {
public:
    engine::Ref<Bag> _bag;
    engine::Ref<Unit> _unit;   // not read
    std::vector<engine::Ref<InstrumentElement>> _elements;
    engine::Ref<InstrumentElement> _activeElement;

    // The cells under this object, in hierarchy order.
    void Awake() override;
    // Registers with the bag, which fills the cells at once.
    void Start() override;
    void OnDestroy() override;
    void OnBagChanged() override;
    // The active cell's entry, or nothing without an active cell.
    std::optional<BagItem> ActiveElement() const;
    void OnElementClick(InstrumentElement*) {}
};
