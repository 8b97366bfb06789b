#pragma once
// The older bag's grid: one BagElement per bag entry, under this object, in the bag window (this
// object's grandparent). It follows the bag as one of its listeners and redraws only while the
// window is shown; an element past the last entry is cleared, so a used-up entry never lingers
// on screen. Opening and closing the window plays the "bag" sound through the audio service.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"

class BagElement : public engine::Component {
public:
    engine::Ref<engine::Text> _count;
    engine::Ref<engine::Image> _image;

    // Shows the entry: its count as text and its id's registry icon.
    void SetItem(const BagItem& item);
    // Hides the count and the icon.
    void Clear();
};

class BagUI : public engine::Component, public IOnBagChanged {
public:
    engine::Ref<Bag> _bag;
    engine::Ref<engine::GameObject> _element;   // the element template (carries a BagElement)
    engine::AudioClipPtr _audioBag;
    int _bagSize = 20;
    std::vector<engine::Ref<BagElement>> _bagItems;

    // Makes _bagSize elements.
    void Awake() override;
    // Registers with the bag (which redraws at once).
    void Start() override;
    void OnDestroy() override;

    // Adopts the bag's size (making the missing elements) and redraws.
    void OnBagChanged() override;
    // Makes `count` elements, each named "slot1", scale 1.
    void CreateSlots(int count);
    void AddSlots(int count);
    void ShowBag();
    void HideBag();
    void UpdateBag();

private:
    engine::GameObject* Window() const;
    void PlaySound();
};
